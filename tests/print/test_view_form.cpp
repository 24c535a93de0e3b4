// The preview over a real result window, on the offscreen platform, with the
// program's own resource library and its pictures.
#include "print/ui/view_form.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPointer>
#include <QPrinterInfo>
#include <QScrollArea>
#include <QToolButton>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "app/ui/preview_opener.h"
#include "chart/ui/result_form.h"
#include "platform/atomic_file.h"
#include "platform/dib_image.h"
#include "platform/gbk.h"
#include "platform/resource_module.h"
#include "platform/ui/message_box.h"
#include "tests/app/registry_fixture.h"
#include "tests/support/pdf_render.h"
#include "tests/support/scoped_env.h"
#include "zelt/zelt.h"

namespace kelmora::print {
namespace {

using chart::TfmResult;
namespace fs = std::filesystem;

const fs::path kResources = KELMORA_BUILD_DATA_DIR "/kelmora.res";

class ViewForm : public kelmora::testing::TempStore {
  protected:
    // KELMORA_TODAY pins the date used in suggested file names. The message handler collects every
    // message box text into messages_ instead of showing it, and the previous handler is kept so
    // TearDown can restore it.
    void SetUp() override {
        TempStore::SetUp();
        today_.emplace("KELMORA_TODAY", "2026-12-12");
        library_ = platform::ResourceModule::load(kResources);
        ASSERT_TRUE(library_) << kResources;
        previous_ = platform::setMessageHandler(
            [this](QWidget*, platform::MessageKind, const QString& text) { messages_ << text; });
    }
    void TearDown() override {
        // result_ is a QPointer, so this deletes nothing when the window is already gone. The
        // preview, being its child, goes with it.
        delete result_;
        platform::setMessageHandler(previous_);
        // Clears any save-file chooser a test injected so the next test starts without it.
        TfmView::setSaveFileChooser({});
        today_.reset();
        TempStore::TearDown();
    }

    /// A result window of a known birth over an 800 × 600 screen's area,
    /// its "预览" wired as the main window wires it. Without a library its
    /// texts and pictures are missing.
    TfmResult* openResult(bool withLibrary = true) {
        // One result window at a time; the 800 × 560 geometry is what the preview is expected to
        // cover.
        delete result_;
        // Without a library the window has no texts or pictures, which the missing-picture test
        // relies on.
        result_ = new TfmResult(nullptr, registry(), withLibrary ? library_.get() : nullptr,
                                app::previewOpener());
        const std::string name = gbk::fromUtf8("张三");
        BirthData birth{name.c_str(), 1, 0, 1975, 8, 23, 5, 0};
        ChartInfo info{};
        GetInfo(&info, &birth);
        result_->Compose(info);
        result_->setGeometry(0, 0, 800, 560);
        result_->show();
        return result_;
    }

    /// "预览" on the open result window; the preview it opened.
    TfmView* preview() {
        // Triggers the same action the window's button uses. The newest direct TfmView child is
        // the preview just opened, and nullptr means none opened.
        result_->widgets().Print->trigger();
        const auto views = result_->findChildren<TfmView*>(QString(), Qt::FindDirectChildrenOnly);
        return views.isEmpty() ? nullptr : views.back();
    }

    static void settle() {
        // Delivers pending deleteLater calls first, so QPointers to closed previews become null
        // before the checks.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    std::optional<kelmora::testing::ScopedEnv> today_;
    QPointer<TfmResult> result_;
    std::unique_ptr<platform::ResourceModule> library_;
    QStringList messages_;
    platform::MessageHandler previous_;
};

TEST_F(ViewForm, OpensOverTheResultWithTheBorderOfTheSettings) {
    struct Case {
        std::string store;
        const char* h;
        const char* v;
    };
    const Case cases[] = {
        {"", "ln11", "ln12"},
        {"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vorn\\Vorn2.0\\PreView]\r\n\"Border\"=\"5\"\r\n", "ln61",
         "ln62"},
        {"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vorn\\Vorn2.0\\PreView]\r\n\"Border\"=\"9\"\r\n", "ln11",
         "ln12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.h);
        // A store of "" holds no PreView section, so the defaults apply; Border 9 lies beyond the
        // six choices.
        writeStore(c.store);
        openResult();
        TfmView* view = preview();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->FBackName(), "pageback");
        EXPECT_EQ(view->FBorderHName(), c.h);
        EXPECT_EQ(view->FBorderVName(), c.v);
        EXPECT_EQ(view->geometry(), QRect(0, 0, 800, 560)) << "covers the result window";
        EXPECT_TRUE(view->isVisible());
        EXPECT_EQ(view->widgets().myPaper->size(), QSize(794, 1123));
        EXPECT_EQ(view->FZoom(), 1.0f);
        // The two zoom buttons are hidden, while the PDF button shows.
        EXPECT_FALSE(view->widgets().SpeedButton3->isVisible());
        EXPECT_FALSE(view->widgets().SpeedButton4->isVisible());
        EXPECT_TRUE(view->widgets().sbPdf->isVisible());
        EXPECT_EQ(view->FPage().headerLines, result_->FHeaderLines());
        for (int s = 0; s < chart::kSectionCount; ++s) {
            // Every row count at least 2: these are the installed minimums, not the reading's own
            // counts.
            EXPECT_GE(view->FPage().rows[static_cast<std::size_t>(s)], 2) << "at least the minimum";
        }
    }
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ViewForm, BackFreesItAndReopeningReadsTheStoreAgain) {
    writeStore("");
    openResult();
    QPointer<TfmView> first = preview();
    ASSERT_TRUE(first);
    // Zooms once, 1.0 to 1.2, so the reopened preview can be shown to start again at 1.
    first->SpeedButton4Click();
    EXPECT_FLOAT_EQ(first->FZoom(), 1.2f);
    // 返回 button; after settle the preview object is gone.
    first->widgets().SpeedButton2->click();
    settle();
    EXPECT_TRUE(first.isNull()) << "返回 frees the preview";
    EXPECT_TRUE(result_->isVisible());

    // Rewritten while no preview is open; the next preview must read it, showing the store is read
    // on each opening.
    writeStore("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vorn\\Vorn2.0\\PreView]\r\n\"Border\"=\"3\"\r\n");
    TfmView* second = preview();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->FBorderHName(), "ln41");
    EXPECT_EQ(second->FZoom(), 1.0f) << "a new preview starts at zoom 1";

    QPointer<TfmView> owned(second);
    // Deleting the owner frees the preview child.
    delete result_;
    settle();
    EXPECT_TRUE(owned.isNull()) << "the preview goes with its result window";
}

// The paper on screen: the background tiles unscaled from the corner, the
// border ANDed onto them, the red title.
TEST_F(ViewForm, PaintsTheTiledPaperWithItsBorder) {
    writeStore("");
    openResult();
    TfmView* view = preview();
    ASSERT_NE(view, nullptr);
    const QImage paper =
        view->widgets().myPaper->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(paper.size(), QSize(794, 1123));
    const QImage tile = platform::dibToImage(library_->LoadBitmap("pageback"))
                            .convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(tile.isNull());
    // Margin points, outside the strips, must equal the tile at the same position modulo its size,
    // so the tiles start at the paper's corner unscaled.
    for (const QPoint p : {QPoint(5, 5), QPoint(300, 20), QPoint(20, 700), QPoint(780, 1110)}) {
        EXPECT_EQ(paper.pixel(p), tile.pixel(p.x() % tile.width(), p.y() % tile.height()))
            << "margin at " << p.x() << "," << p.y();
    }
    // Within the top strip the page is the tile ANDed with the strip: never
    // lighter, and somewhere darker.
    int darker = 0;
    // Row 45 lies inside the top strip, which runs from 40 to 52.
    for (int x = 60; x < 700; x += 7) {
        const QRgb page = paper.pixel(x, 45);
        const QRgb back = tile.pixel(x % tile.width(), 45 % tile.height());
        EXPECT_LE(qRed(page), qRed(back));
        EXPECT_LE(qGreen(page), qGreen(back));
        EXPECT_LE(qBlue(page), qBlue(back));
        // Counted as darker only when at least 20 grey levels below, so rounding noise does not
        // count.
        if (qGray(page) + 20 < qGray(back)) ++darker;
    }
    EXPECT_GT(darker, 20) << "the border darkens the paper";
    int red = 0;
    // Region around the title's top at 90, where a strongly red pixel can only come from the
    // title.
    for (int y = 90; y < 120; ++y) {
        for (int x = 300; x < 500; ++x) {
            const QRgb c = paper.pixel(x, y);
            if (qRed(c) > 180 && qGreen(c) < 90 && qBlue(c) < 90) ++red;
        }
    }
    EXPECT_GT(red, 30) << "the red title";
    EXPECT_TRUE(messages_.isEmpty());
}

TEST_F(ViewForm, MissingPicturesAreReportedOncePerOpening) {
    writeStore("");
    openResult(/*withLibrary=*/false);
    // Two openings, each with two paints; each opening must give exactly one message naming all
    // three missing pictures.
    for (int opening = 0; opening < 2; ++opening) {
        messages_.clear();
        QPointer<TfmView> view = preview();
        ASSERT_TRUE(view);
        view->widgets().myPaper->grab();
        view->widgets().myPaper->grab();
        settle();
        ASSERT_EQ(messages_.size(), 1) << "one message for the first paint only";
        for (const char* name : {"pageback", "ln11", "ln12"}) {
            EXPECT_TRUE(messages_.front().contains(QLatin1String(name))) << name;
        }
        const QImage paper = view->widgets().myPaper->grab().toImage();
        // With no back picture the paper stays white under the mask.
        EXPECT_EQ(paper.pixel(5, 5) & 0xFFFFFFu, 0xFFFFFFu) << "white paper without its picture";
        view->close();
        settle();
    }
}

std::string withoutBlanks(std::string text) {
    // PDF text extraction inserts blanks and line breaks wherever the layout puts them, so both
    // sides are compared without them.
    std::erase_if(text, [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\f'; });
    return text;
}

// Exported and printed pages: one page, with the border on white paper.
void expectPrintedPage(const fs::path& pdf) {
    EXPECT_EQ(kelmora::testing::pdfPageCount(pdf), 1);
    // At 96 per inch an A4 page is about 794 pixels wide, matching the screen paper.
    const QImage page = kelmora::testing::renderPdfPage(pdf, 96);
    ASSERT_FALSE(page.isNull()) << "pdftoppm (poppler-utils) is needed";
    ASSERT_NEAR(page.width(), 794, 2);
    // White, give or take the rounding of a colour conversion on the way.
    auto white = [&page](int x, int y) {
        const QRgb c = page.pixel(x, y);
        return qRed(c) >= 250 && qGreen(c) >= 250 && qBlue(c) >= 250;
    };
    // Printed pages carry no background tiles, only the border.
    EXPECT_TRUE(white(20, 20)) << "no background tiles";
    EXPECT_TRUE(white(400, 1000)) << "white paper inside";
    // The top strip, wherever the printable area puts it.
    int darker = 0;
    // Scans a band rather than one row because the printer's printable area can move the strip
    // down.
    for (int y = 20; y < 100; ++y) {
        for (int x = 60; x < 700; x += 7) {
            if (qGray(page.pixel(x, y)) < 200) ++darker;
        }
    }
    EXPECT_GT(darker, 100) << "the border";
}

void expectHeaderText(const fs::path& pdf, const std::string& headerUtf8) {
    EXPECT_NE(withoutBlanks(kelmora::testing::pdfText(pdf)).find(withoutBlanks(headerUtf8)),
              std::string::npos)
        << "the header line is text in the PDF: " << headerUtf8;
}

TEST_F(ViewForm, ExportPdfWritesThePageOrSaysWhyNot) {
    writeStore("");
    openResult();
    TfmView* view = preview();
    ASSERT_NE(view, nullptr);
    // The suggestion ends in the person's name and the pinned date.
    EXPECT_TRUE(view->suggestedPdfFile().endsWith(QStringLiteral("/张三 2026-12-12.pdf")))
        << view->suggestedPdfFile().toStdString();
    // Blanks around the name are trimmed, and path separators and colons become underscores; an
    // empty name falls back to 命运内容.
    EXPECT_TRUE(suggestedPdfFile(gbk::fromUtf8(" a/b:c "))
                    .endsWith(QStringLiteral("/a_b_c 2026-12-12.pdf")))
        << "a name is no path";
    EXPECT_TRUE(suggestedPdfFile("").endsWith(QStringLiteral("/命运内容 2026-12-12.pdf")));

    const fs::path folder = dataDir();
    const fs::path pdf = folder / "页面.pdf";
    QString suggested;
    // Replaces the file dialog: it records what it was offered and answers with the target path.
    TfmView::setSaveFileChooser([&](QWidget*, const QString& s) {
        suggested = s;
        return QString::fromStdString(pdf.string());
    });
    view->widgets().sbPdf->click();
    EXPECT_EQ(suggested, view->suggestedPdfFile());
    ASSERT_TRUE(fs::exists(pdf)) << messages_.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(messages_.isEmpty());
    expectPrintedPage(pdf);
    expectHeaderText(pdf, gbk::toUtf8(result_->FHeaderLines().front()));

    // A write that fails is reported; the old file stays and nothing is left beside it.
    writeFile(pdf, "old");
    {
        // Makes the write fail at the contents step for as long as this scope lasts.
        const platform::ScopedWriteFailure failure(platform::WriteStep::WriteContents);
        view->widgets().sbPdf->click();
    }
    ASSERT_EQ(messages_.size(), 1);
    EXPECT_TRUE(messages_.front().contains(QStringLiteral("无法写入文件")));
    EXPECT_EQ(readFile(pdf), "old");
    int files = 0;
    // Exactly one regular file, the old one, shows no temporary file was left in the folder.
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file()) ++files;
    }
    EXPECT_EQ(files, 1) << "no temporary file left behind";

    // An empty answer is a cancelled dialog.
    TfmView::setSaveFileChooser([](QWidget*, const QString&) { return QString(); });
    view->widgets().sbPdf->click();
    EXPECT_EQ(readFile(pdf), "old") << "cancelled: nothing written";
}

// Nothing is thrown through Qt: each handler reports its own error with the
// error's text, and the window stays as it was.
TEST_F(ViewForm, HandlersReportTheirErrorsThemselves) {
    // A dword where a string is expected; reading settings fails before any preview opens.
    writeStore(
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vorn\\Vorn2.0\\PreView]\r\n"
        "\"Border\"=dword:00000002\r\n");
    openResult();
    // The print button on the result window, not the preview's; it opens a preview and so reads
    // the store first.
    result_->widgets().sbPrint->click();
    ASSERT_EQ(messages_.size(), 1);
    EXPECT_TRUE(messages_.front().contains(QStringLiteral("\"Border\" 应为字符串值")))
        << messages_.front().toStdString();
    EXPECT_TRUE(result_->findChildren<TfmView*>().isEmpty()) << "no preview";

    writeStore("");
    TfmView* view = preview();
    ASSERT_NE(view, nullptr);
    // Every picture load throws a plain runtime_error. The handler reports its text as is and
    // writes no file.
    view->setPictureLoader([](std::string_view) -> platform::Picture {
        throw std::runtime_error("picture decoder failed");
    });
    const fs::path pdf = dataDir() / "page.pdf";
    TfmView::setSaveFileChooser(
        [&](QWidget*, const QString&) { return QString::fromStdString(pdf.string()); });
    messages_.clear();
    view->widgets().sbPdf->click();
    EXPECT_EQ(messages_, QStringList{QStringLiteral("picture decoder failed")});
    EXPECT_FALSE(fs::exists(pdf));
    EXPECT_TRUE(view->isVisible());
}

TEST_F(ViewForm, PrintingWithoutAPrinterPointsToThePdf) {
    if (!qEnvironmentVariableIsEmpty("KELMORA_CUPS_PDF_DIR")) GTEST_SKIP() << "a printer is set up";
    // Points CUPS at a socket that does not exist, so no printer is available.
    const kelmora::testing::ScopedEnv noCups("CUPS_SERVER", "/nonexistent/kelmora-no-cups.sock");
    writeStore("");
    openResult();
    TfmView* view = preview();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(QPrinterInfo::availablePrinters().isEmpty());
    view->widgets().sbPrint->click();
    ASSERT_EQ(messages_.size(), 1);
    // Without a printer, the message directs the user to PDF export.
    EXPECT_TRUE(messages_.front().contains(QStringLiteral("导出PDF")));
}

// Run by tests/print/cups_print_test.sh, which starts a CUPS server of its own
// with a CUPS-PDF queue as the default printer and names its output folder.
TEST_F(ViewForm, PrintsOnePageThroughCups) {
    const QString outDir = qEnvironmentVariable("KELMORA_CUPS_PDF_DIR");
    if (outDir.isEmpty()) GTEST_SKIP() << "run by cups_print_test.sh with a CUPS-PDF queue";
    writeStore("");
    openResult();
    TfmView* view = preview();
    ASSERT_NE(view, nullptr);
    ASSERT_FALSE(QPrinterInfo::availablePrinters().isEmpty());
    view->widgets().sbPrint->click();
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join(QLatin1Char('\n')).toStdString();

    // CUPS-PDF writes the job in its own time.
    fs::path pdf;
    // Polls every 100 ms, 600 times, giving up after 60 seconds.
    for (int i = 0; i < 600 && pdf.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        for (const auto& entry : fs::recursive_directory_iterator(outDir.toStdString())) {
            if (entry.path().extension() == ".pdf") pdf = entry.path();
        }
    }
    ASSERT_FALSE(pdf.empty()) << "no PDF from the CUPS-PDF queue";
    expectPrintedPage(pdf);
    // CUPS-PDF names the file after the job's title, its UTF-8 bytes written
    // as octal numbers.
    std::string octalTitle;
    for (const unsigned char c : std::string("命运内容")) {
        // Each byte becomes its three octal digits and an underscore; byte 229, for example,
        // becomes "345_".
        octalTitle +=
            std::to_string(c >> 6) + std::to_string((c >> 3) & 7) + std::to_string(c & 7) + "_";
    }
    EXPECT_TRUE(pdf.filename().string().starts_with(octalTitle)) << pdf;

    // The one document of the job, as CUPS received it, holds the page's text.
    std::vector<fs::path> documents;
    for (const auto& entry :
         fs::directory_iterator(qEnvironmentVariable("KELMORA_CUPS_SPOOL_DIR").toStdString())) {
        // CUPS keeps each job's documents in spool files whose names start with d.
        if (entry.path().filename().string().starts_with("d")) documents.push_back(entry.path());
    }
    ASSERT_EQ(documents.size(), 1u) << "one job of one document";
    expectHeaderText(documents.front(), gbk::toUtf8(result_->FHeaderLines().front()));

    // A page whose painting fails is not sent: the job is aborted, and the
    // preview reports the error.
    view->setPictureLoader([](std::string_view) -> platform::Picture {
        throw std::runtime_error("picture decoder failed");
    });
    view->widgets().sbPrint->click();
    EXPECT_EQ(messages_, QStringList{QStringLiteral("picture decoder failed")});
    // Leaves CUPS-PDF time to write anything it received, so the count of one below is meaningful.
    std::this_thread::sleep_for(std::chrono::seconds(5));
    int pdfs = 0;
    for (const auto& entry : fs::recursive_directory_iterator(outDir.toStdString())) {
        if (entry.path().extension() == ".pdf") ++pdfs;
    }
    EXPECT_EQ(pdfs, 1) << "no second job";
    int spooled = 0;
    for (const auto& entry :
         fs::directory_iterator(qEnvironmentVariable("KELMORA_CUPS_SPOOL_DIR").toStdString())) {
        if (entry.path().filename().string().starts_with("d")) ++spooled;
    }
    EXPECT_EQ(spooled, 1) << "CUPS received no second document";
}

}  // namespace
}  // namespace kelmora::print
