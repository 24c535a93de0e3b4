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
    /// Builds the design and reads "BackGnd" and "Border" from the store at
    /// registry. FZoom starts at 1.
    TfmView(QWidget* owner, const std::filesystem::path& registry);

    // Components, by their design names; sbPdf ("导出PDF") is our own.
    QFrame* Panel1 = nullptr;
    QToolButton* sbPrint = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QToolButton* SpeedButton3 = nullptr;
    QToolButton* SpeedButton4 = nullptr;
    QToolButton* sbPdf = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    QWidget* myPaper = nullptr;

    float FZoom = 1.0f;
    /// The page: texts and row counts from the result window, pictures from
    /// the settings.
    PageContent FPage;
    const platform::ResourceModule* FResLib = nullptr;  ///< borrowed from the main window
    /// The person's name (GBK), for the PDF's default file name.
    std::string FName;

    const std::string& FBackName() const { return FPage.backName; }
    const std::string& FBorderHName() const { return FPage.borderHName; }
    const std::string& FBorderVName() const { return FPage.borderVName; }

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

    /// Where the page's pictures come from: the resource library FResLib
    /// unless a test gives its own loader (an empty one restores the library).
    void setPictureLoader(PictureLoader loader) { pictureLoader_ = std::move(loader); }

    /// The suggested file of the export: the person's name and today's date
    /// ("张三 2026-12-12.pdf") in the user's documents folder, or in the home
    /// folder when there is no documents folder.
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
    /// Reports pictures the page could not show, each once per opening.
    void reportMissing(const PageReport& report);
    PictureLoader pictures() const;

    PreviewSettings previewSettings_;
    PictureLoader pictureLoader_;
    std::set<std::string> reportedPictures_;
};

/// Today for the date line: KELMORA_TODAY when set, else the local date.
zelt::CivilDate pageToday();

}  // namespace kelmora::print
