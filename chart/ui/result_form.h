// The result window: one calculated reading — the person's data in a header
// panel, the reading on five tabs, and the buttons "预览" and "返回". It owns
// everything the chart composition and the reading produce for it.
#pragma once

#include <QIcon>
#include <QList>
#include <QWidget>
#include <filesystem>
#include <string>
#include <vector>

#include "chart/chart_data.h"
#include "chart/reading.h"
#include "chart/result_settings.h"
#include "zelt/zelt.h"

class QAction;
class QFrame;
class QLabel;
class QTabWidget;
class QTextEdit;
class QToolButton;

namespace kelmora::chart {
class BoardView;
}

namespace kelmora::platform {
class ResourceModule;
}

namespace kelmora::chart {

using StringList = std::vector<std::string>;  ///< GBK texts

class TfmResult : public QWidget {
    Q_OBJECT
  public:
    /// Reads the section "Result" of the settings store at registry; where it
    /// has no value (or cannot be read), whenMissing's stands in.
    TfmResult(QWidget* owner, const std::filesystem::path& registry,
              const ResultSettings& whenMissing = ResultSettings{});

    // Components, by their design names.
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
    QToolButton* sbPrint = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QAction* Print = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QList<QIcon> ImageList1;  ///< the five 24 × 24 tab images, in tab order
    QTextEdit* VornRich = nullptr;
    QTextEdit* LoveRich = nullptr;
    QTextEdit* PowerRich = nullptr;
    QTextEdit* LuckRich = nullptr;
    QTextEdit* MapRich = nullptr;
    BoardView* board = nullptr;  ///< the palace board beside MapRich

    // The window's state, as values. The settings are read from the store
    // when the window is made (the design's FRowPerPage … FLuckEnd are the
    // members of FSettings by their store names: FSettings.RowPerPage …);
    // ComposeChart fills FData, ComposeHeader the header and palace-chart
    // lines, BuildReading FReading.
    ResultSettings FSettings;
    bool FShowMap = false;
    ChartData FData;
    StringList FHeaderLines;
    StringList FMapLines;
    Reading FReading;
    const platform::ResourceModule* FResLib = nullptr;  ///< borrowed from the main window
    std::filesystem::path FRegistry;  ///< the settings store, read again by each preview

    // The design's names for the parts of the reading that the page prints.
    const std::string& FVerse() const { return FReading.verse; }
    const StringList& FVornRaw() const { return FReading.sections[kSectionVorn].raw; }
    const StringList& FLoveRaw() const { return FReading.sections[kSectionLove].raw; }
    const StringList& FPowerRaw() const { return FReading.sections[kSectionPower].raw; }
    const StringList& FLuckThisRaw() const { return FReading.sections[kSectionLuckThis].raw; }
    const StringList& FLuckNextRaw() const { return FReading.sections[kSectionLuckNext].raw; }
    const StringList& FVornLines() const { return FReading.sections[kSectionVorn].lines; }
    const StringList& FLoveLines() const { return FReading.sections[kSectionLove].lines; }
    const StringList& FPowerLines() const { return FReading.sections[kSectionPower].lines; }
    const StringList& FLuckThisLines() const { return FReading.sections[kSectionLuckThis].lines; }
    const StringList& FLuckNextLines() const { return FReading.sections[kSectionLuckNext].lines; }
    int FVornRows() const { return FReading.sections[kSectionVorn].rows; }
    int FLoveRows() const { return FReading.sections[kSectionLove].rows; }
    int FPowerRows() const { return FReading.sections[kSectionPower].rows; }
    int FLuckThisRows() const { return FReading.sections[kSectionLuckThis].rows; }
    int FLuckNextRows() const { return FReading.sections[kSectionLuckNext].rows; }
    int FTotalRows() const { return FReading.totalRows; }

    void ComposeChart(const ChartInfo& info);
    void ComposeHeader();
    void BuildReading();

  public slots:
    void SpeedButton1Click();
    void PrintExecute();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void createDesign();
};

}  // namespace kelmora::chart
