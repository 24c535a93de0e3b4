// The result window: one calculated reading — the person's data in a header
// panel, the reading on five tabs, and the buttons "预览", "返回" and "保存". It owns
// everything the chart composition and the reading produce for it; what it
// holds is read through its accessors and changed by nothing but Compose.
//
// "预览" asks for the preview through the opener handed in when the window is
// made: the preview's window lives in a layer above this one, which wires
// the two together. "保存" likewise runs the keeper its owner hands in (the
// people kept are not this window's layer); without one it is disabled.
#pragma once

#include <QIcon>
#include <QList>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "chart/compose_result.h"
#include "chart/result_settings.h"
#include "platform/script.h"
#include "zelt/zelt.h"

class QAction;
class QFrame;
class QLabel;
class QTabWidget;
class QTextEdit;
class QToolButton;

namespace kelmora::platform {
class ResourceModule;
}

namespace kelmora::chart {

class BoardView;

using StringList = std::vector<std::string>;  ///< GBK texts

class TfmResult : public QWidget {
    Q_OBJECT
  public:
    /// Opens the preview of a result window over it.
    using PreviewOpener = std::function<void(TfmResult& result)>;
    /// Keeps the person shown ("保存"), telling the user what came of it.
    using Keeper = std::function<void(TfmResult& result)>;

    /// The window's components, by their design names.
    struct Ui {
        QFrame* Panel2 = nullptr;
        QFrame* Bevel1 = nullptr;
        QLabel* lbName = nullptr;
        QLabel* lbSex = nullptr;
        QLabel* lbStar = nullptr;
        QLabel* lbAnimal = nullptr;
        QLabel* lbWeigh = nullptr;
        QLabel* lbSolar = nullptr;
        QLabel* lbLunar = nullptr;
        QLabel* lbYearSymb = nullptr;
        QLabel* lbMonthSymb = nullptr;
        QLabel* lbDateSymb = nullptr;
        QLabel* lbHourSymb = nullptr;
        QToolButton* sbPrint = nullptr;       ///< 预览
        QToolButton* SpeedButton1 = nullptr;  ///< 返回
        QToolButton* sbSave = nullptr;        ///< 保存
        QAction* Print = nullptr;
        QTabWidget* PageControl1 = nullptr;
        QList<QIcon> ImageList1;  ///< the five 24 × 24 tab images, in tab order
        QTextEdit* VornRich = nullptr;
        QTextEdit* LoveRich = nullptr;
        QTextEdit* PowerRich = nullptr;
        QTextEdit* LuckRich = nullptr;
        QTextEdit* MapRich = nullptr;
        BoardView* board = nullptr;  ///< the palace board beside MapRich
    };

    /// Reads the section "Result" of the settings store at registry; where it
    /// has no value (or cannot be read), whenMissing's stands in. The window
    /// borrows library (the main window's resource library) for its texts;
    /// openPreview, when given, answers "预览". It shows its texts in the
    /// script of shown for as long as it lives: a later change of the main
    /// window's script leaves it as it is.
    TfmResult(QWidget* owner, const std::filesystem::path& registry,
              const platform::ResourceModule* library, PreviewOpener openPreview = {},
              const ResultSettings& whenMissing = ResultSettings{}, script::Converter shown = {});

    const Ui& widgets() const { return ui; }

    /// Composes the chart record (composeResult) and shows it.
    void Compose(const ChartInfo& info);

    /// "保存" runs keep from now on; an empty one disables the button.
    void setKeeper(Keeper keep);
    /// "保存" cannot be used in this run: the button is disabled and why is
    /// its tool tip.
    void setKeepUnavailable(const QString& why);

    // The window's state, read only. The design's FRowPerPage … FLuckEnd are
    // the members of FSettings() by their store names.
    const ResultSettings& FSettings() const { return settings_; }
    bool FShowMap() const { return settings_.showMap(); }
    const ChartData& FData() const { return result_.data; }
    const StringList& FHeaderLines() const { return result_.header.headerLines; }
    const Reading& FReading() const { return result_.reading; }
    const platform::ResourceModule* FResLib() const { return library_; }
    /// The settings store, read again by each preview.
    const std::filesystem::path& registry() const { return registry_; }
    /// The script of the window's texts, and of its preview.
    const script::Converter& shownScript() const { return shown_; }

    // The design's names for the parts of the reading that the page prints.
    const std::string& FVerse() const { return FReading().verse; }
    const StringList& FVornLines() const { return FReading().sections[kSectionVorn].lines; }
    const StringList& FLoveLines() const { return FReading().sections[kSectionLove].lines; }
    const StringList& FPowerLines() const { return FReading().sections[kSectionPower].lines; }
    const StringList& FLuckThisLines() const { return FReading().sections[kSectionLuckThis].lines; }
    const StringList& FLuckNextLines() const { return FReading().sections[kSectionLuckNext].lines; }
    int FTotalRows() const { return FReading().totalRows; }

  public slots:
    void SpeedButton1Click();
    void PrintExecute();
    void sbSaveClick();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void createDesign();

    Ui ui;
    ResultSettings settings_;
    ComposedResult result_;
    const platform::ResourceModule* library_;
    std::filesystem::path registry_;
    PreviewOpener openPreview_;
    script::Converter shown_;
    Keeper keep_;
};

}  // namespace kelmora::chart
