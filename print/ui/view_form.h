// The print preview: the reading as one page on a scrollable paper over the
// result window, with "打印" (the current printer, no dialog), "导出PDF" and
// "返回". It reads the page background and border from the settings store
// each time it opens, and keeps its own copy of the page content, so it
// never depends on the result window's lifetime.
#pragma once

#include <QString>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "print/page.h"
#include "print/preview_settings.h"
#include "zelt/day_number.h"

class QFrame;
class QScrollArea;
class QToolButton;

namespace kelmora::platform {
class ResourceModule;
}

namespace kelmora::print {

class TfmView : public QWidget {
    Q_OBJECT
  public:
    /// The window's components, by their design names; sbPdf ("导出PDF") is
    /// our own.
    struct Ui {
        QFrame* Panel1 = nullptr;
        QToolButton* sbPrint = nullptr;
        QToolButton* SpeedButton2 = nullptr;
        QToolButton* SpeedButton3 = nullptr;
        QToolButton* SpeedButton4 = nullptr;
        QToolButton* sbPdf = nullptr;
        QScrollArea* ScrollBox1 = nullptr;
        QWidget* myPaper = nullptr;
    };

    /// Builds the design and reads "BackGnd" and "Border" from the store at
    /// registry. The preview borrows library (the resource library) for its
    /// pictures; gbkName is the person's name, for the PDF's file name.
    /// FZoom starts at 1.
    TfmView(QWidget* owner, const std::filesystem::path& registry,
            const platform::ResourceModule* library, std::string gbkName);

    /// PrintExecute's steps: a preview of the reading over owner, which owns
    /// it, filled, scaled and shown, in the script of shown (the reading's).
    static TfmView* openOver(QWidget* owner, const std::filesystem::path& registry,
                             const platform::ResourceModule* library, std::string gbkName,
                             const chart::Reading& reading,
                             const std::vector<std::string>& headerLines,
                             const chart::ResultSettings& settings,
                             const script::Converter& shown = {});

    const Ui& widgets() const { return ui; }

    float FZoom() const { return zoom_; }
    /// The page: texts and row counts from the result window, pictures from
    /// the settings.
    const PageContent& FPage() const { return page_; }
    const std::string& FBackName() const { return page_.backName; }
    const std::string& FBorderHName() const { return page_.borderHName; }
    const std::string& FBorderVName() const { return page_.borderVName; }

    /// The page of a reading: rows raised to the section minimums; the page's
    /// words and the preview's own captions in the script of shown, which the
    /// reading and the header lines are in.
    void setPage(const chart::Reading& reading, const std::vector<std::string>& headerLines,
                 const chart::ResultSettings& settings, const script::Converter& shown = {});
    /// Scales the preview like every window, covers owner's client area from
    /// (0, 0) with it, sets the paper to 794 × 1123 and shows it.
    void showOver(QWidget* owner);

    /// Paints the paper: its size follows the zoom, then the tiled
    /// background and the page.
    void myPaperPaint();

    /// The file the PDF export writes: asks the user (with the usual
    /// question before replacing a file). Tests replace it; an empty result
    /// cancels.
    using SaveFileChooser = std::function<QString(QWidget* parent, const QString& suggested)>;
    static SaveFileChooser setSaveFileChooser(SaveFileChooser chooser);

    /// Where the page's pictures come from: the resource library unless a
    /// test gives its own loader (an empty one restores the library).
    void setPictureLoader(PictureLoader loader) { pictureLoader_ = std::move(loader); }

    /// The suggested file of this preview's export (suggestedPdfFile).
    QString suggestedPdfFile() const;

  public slots:
    void sbPrintClick();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void sbPdfClick();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void createDesign();
    void printPage();
    void exportPdf();
    /// Reports pictures the page could not show, each once per opening.
    void reportMissing(const PageReport& report);
    PictureLoader pictures() const;

    Ui ui;
    float zoom_ = 1.0f;
    PreviewSettings previewSettings_;
    PageContent page_;
    const platform::ResourceModule* library_;
    std::string name_;  ///< GBK
    PictureLoader pictureLoader_;
    std::set<std::string> reportedPictures_;
};

/// The file a PDF export suggests: the person's name (GBK; characters a
/// file name cannot hold become "_", no name gives "命运内容") and today's
/// date ("张三 2026-12-12.pdf"), in the user's documents folder, or in the
/// home folder when there is no documents folder.
QString suggestedPdfFile(std::string_view gbkName);

/// Today for the date line: KELMORA_TODAY when set, else the local date.
zelt::CivilDate pageToday();

}  // namespace kelmora::print
