// The main window's pictures, probed at a few pixels of the painted window:
// the tiles and the keyed foreground, the fall-back when one cannot be
// loaded (said once), a change shown at the next paint.
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QScrollEvent>

#include "app/ui/main_form.h"
#include "platform/dib_image.h"
#include "platform/ui/message_box.h"
#include "tests/app/main_form_fixture.h"

namespace kelmora::app {
namespace {

// messages_ and form_ belong to MainFormFixture; each test here starts one window and reads the
// message-box texts it produced.
class MainPictures : public kelmora::testing::MainFormFixture {
  protected:
    void SetUp() override {
        MainFormFixture::SetUp();
        // The base SetUp runs first so that dataDir() exists before the empty Music.set is written
        // into it.
        writeFile(dataDir() / "Music.set", "");
    }

    // frame must be zero or more complete value lines, each ending in CRLF, for example
    // "\"Back\"=\"/p.bmp\"\r\n"; they land in the Frame section after Init.
    TMainForm& start(const std::string& resource, const std::string& frame = "") {
        writeStore("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vorn\\Vorn2.0]\r\n\"Resource\"=\"" + resource +
                   "\"\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vorn\\Vorn2.0\\Frame]\r\n"
                   "\"Init\"=\"1\"\r\n" +
                   frame);
        return MainFormFixture::start(environment());
    }

    /// Paints the window a few times and lets the reports come out.
    QImage paintSeveralTimes() {
        // grab() renders the window off screen; processing events after each grab lets anything
        // the paint queued reach the message handler before the next pass.
        QImage shot;
        for (int i = 0; i < 3; ++i) {
            shot = form_->grab().toImage();
            QApplication::processEvents();
        }
        return shot;
    }

    // Only texts containing 图片 count, so any other message the window raises does not affect the
    // counts below.
    QStringList pictureMessages() const { return messages_.filter(QStringLiteral("图片")); }

    void writeBitmap(const std::filesystem::path& file, QRgb colour) const {
        // A 16x16 single-colour bitmap is enough, because pictureAreaCorner samples a single
        // pixel.
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(QString::fromUtf8(file.string()), "BMP"));
    }

    /// The colour of the window's picture area where no foreground lies.
    QRgb pictureAreaCorner(const QImage& shot) const {
        // Two pixels in from the left edge and two above the bottom of FrontImage's rectangle, a
        // spot the tests treat as showing only background.
        return shot.pixel(2, form_->widgets().FrontImage->geometry().bottom() - 2);
    }

    // The picture library built with the project; the window loads "backbmp" from it, and the
    // store can point Resource elsewhere.
    const std::string library_ = std::string(KELMORA_BUILD_DATA_DIR) + "/kelmora.res";
};

TEST_F(MainPictures, TheLibraryPicturesAreTiledAndKeyed) {
    TMainForm& f = start(library_);
    // Printing every collected message on failure shows what was reported instead.
    EXPECT_TRUE(pictureMessages().isEmpty()) << messages_.join(QLatin1Char('\n')).toStdString();
    const QImage back = platform::dibToImage(f.resourceLibrary()->LoadBitmap("backbmp"));
    const QImage shot = paintSeveralTimes();
    const int x = 2, y = f.widgets().FrontImage->geometry().bottom() - 2;
    // Tiles start at the window's origin, so window pixel (x, y) must equal back pixel (x mod
    // width, y mod height); with a 30-pixel-wide back, x=2 reads column 2.
    EXPECT_EQ(shot.pixel(x, y), back.pixel(x % back.width(), y % back.height()));

    const QPixmap front = f.widgets().FrontImage->pixmap();
    ASSERT_FALSE(front.isNull());
    const QImage keyed = front.toImage();
    // The bottom-left pixel of the foreground holds the key colour and must come out fully
    // transparent, while the centre stays opaque.
    EXPECT_EQ(qAlpha(keyed.pixel(0, keyed.height() - 1)), 0) << "key colour left out";
    EXPECT_EQ(qAlpha(keyed.pixel(keyed.width() / 2, keyed.height() / 2)), 255);
    EXPECT_TRUE(pictureMessages().isEmpty());
}

// The background hangs from the window's top-left corner, unscaled; the last
// column and row of tiles are cut at the window's edges.
TEST_F(MainPictures, ATileSmallerThanTheWindowRepeatsFromTheTopLeftCorner) {
    // Every pixel encodes its own position, so a window pixel shows which source pixel was tiled
    // onto it.
    QImage numbered(30, 20, QImage::Format_RGB32);  // red = x, green = y
    for (int y = 0; y < numbered.height(); ++y) {
        for (int x = 0; x < numbered.width(); ++x) numbered.setPixel(x, y, qRgb(x, y, 200));
    }
    const auto back = dataDir() / "numbered.bmp";
    ASSERT_TRUE(numbered.save(QString::fromUtf8(back.string()), "BMP"));
    // Back in the Frame section replaces the library background with this file.
    TMainForm& f = start(library_, "\"Back\"=\"" + back.string() + "\"\r\n");
    const QImage shot = paintSeveralTimes();
    const QRect area = f.widgets().FrontImage->geometry();
    // The four probes are the left inner corners of the picture area and the rightmost window
    // column at its top and bottom, where the last tile is cut.
    for (const QPoint at :
         {area.topLeft() + QPoint(1, 1), area.bottomLeft() + QPoint(1, -1),
          QPoint(f.width() - 1, area.top() + 1), QPoint(f.width() - 1, area.bottom() - 1)}) {
        // Unscaled tiling from (0, 0) means window point (61, 45) must read qRgb(1, 5, 200): 61
        // mod 30 = 1 and 45 mod 20 = 5.
        EXPECT_EQ(shot.pixel(at), qRgb(at.x() % 30, at.y() % 20, 200)) << at.x() << "," << at.y();
    }
}

TEST_F(MainPictures, WithoutTheLibraryOneBoxNamesBothPicturesAndThePlainColourShows) {
    // With the library missing, both the background and the foreground fail; the test expects one
    // combined box, not two.
    TMainForm& f = start("/nonexistent/kelmora.res");
    ASSERT_EQ(pictureMessages().size(), 1) << messages_.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(pictureMessages().front().contains(QStringLiteral("背景图片")));
    EXPECT_TRUE(pictureMessages().front().contains(QStringLiteral("前景图片")));
    EXPECT_TRUE(f.widgets().FrontImage->pixmap().isNull());
    const QImage shot = paintSeveralTimes();
    // With no background picture, the picture area shows the palette's window colour.
    EXPECT_EQ(pictureAreaCorner(shot), f.palette().window().color().rgb());
    EXPECT_EQ(pictureMessages().size(), 1) << "repaints say nothing more";
}

TEST_F(MainPictures, AFileThatCannotBeShownIsReportedOnceAndAChangeShowsAtTheNextPaint) {
    TMainForm& f = start(library_);
    paintSeveralTimes();
    // Clearing after the first paints leaves only the reports caused by the changes below.
    messages_.clear();

    const auto notBitmap = dataDir() / "picture.wmf";
    writeFile(notBitmap, "not a bitmap at all");
    const auto showBack = [&f](const std::filesystem::path& file) {
        // This calls the same entry point the settings dialog uses to change the background, so
        // the test needs no dialog.
        f.applyPicture(settings::Picture::Back, platform::PictureSource{false, {}, file.string()});
    };
    showBack(notBitmap);
    QImage shot = paintSeveralTimes();
    ASSERT_EQ(pictureMessages().size(), 1);
    // The report names the file that could not be shown.
    EXPECT_TRUE(pictureMessages().front().contains(QString::fromUtf8(notBitmap.string())));
    EXPECT_EQ(pictureAreaCorner(shot), f.palette().window().color().rgb());

    // Reports are kept per source: a missing file is a new source and gets its own box, while the
    // earlier source does not get a second one.
    showBack(dataDir() / "missing.bmp");
    paintSeveralTimes();
    EXPECT_EQ(pictureMessages().size(), 2) << "a second source has its own report";
    showBack(notBitmap);
    paintSeveralTimes();
    EXPECT_EQ(pictureMessages().size(), 2) << "the first source is not reported again";

    const auto good = dataDir() / "good.bmp";
    writeBitmap(good, qRgb(30, 160, 90));
    showBack(good);
    EXPECT_EQ(pictureAreaCorner(paintSeveralTimes()), qRgb(30, 160, 90));
    writeBitmap(good, qRgb(200, 40, 40));
    // The modification time moves forward two seconds so the rewrite carries a newer time than the
    // first write, even where timestamps are coarse; the same path must then be read again.
    std::filesystem::last_write_time(
        good, std::filesystem::last_write_time(good) + std::chrono::seconds(2));
    EXPECT_EQ(pictureAreaCorner(paintSeveralTimes()), qRgb(200, 40, 40))
        << "an edited file is read again";
    // Neither good file adds a report.
    EXPECT_EQ(pictureMessages().size(), 2);
}

TEST_F(MainPictures, AForegroundFileThatCannotBeShownLeavesTheAreaEmpty) {
    const auto missing = dataDir() / "front.bmp";
    TMainForm& f = start(library_, "\"Front\"=\"" + missing.string() + "\"\r\n");
    // A missing Front file at start gives exactly one box naming the foreground and leaves
    // FrontImage with no pixmap.
    ASSERT_EQ(pictureMessages().size(), 1);
    EXPECT_TRUE(pictureMessages().front().contains(QStringLiteral("前景图片")));
    EXPECT_TRUE(f.widgets().FrontImage->pixmap().isNull());

    writeBitmap(missing, qRgb(255, 255, 255));
    // Re-applying the unchanged source after the file appears must show it with no new report.
    f.applyPicture(settings::Picture::Front, f.picture(settings::Picture::Front));
    EXPECT_FALSE(f.widgets().FrontImage->pixmap().isNull())
        << "the settings dialog's apply shows it";
    EXPECT_EQ(pictureMessages().size(), 1);
}

TEST_F(MainPictures, AScrollRepaintsTheWholeWindow) {
    TMainForm& f = start(library_);
    f.show();
    QApplication::processEvents();
    // The filter adds up every region the window is asked to paint and never consumes the event.
    struct Watch : QObject {
        QRegion painted;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(e)->region();
            return false;
        }
    } watch;
    f.installEventFilter(&watch);
    // Sending ScrollFinished synchronously, then processing events, flushes the repaint the scroll
    // schedules.
    QScrollEvent scroll(QPointF(0, 40), QPointF(0, 0), QScrollEvent::ScrollFinished);
    QApplication::sendEvent(&f, &scroll);
    QApplication::processEvents();
    // Opaque children paint themselves; every tile the window shows is repainted.
    EXPECT_TRUE(watch.painted.contains(f.widgets().FrontImage->geometry()));
    f.removeEventFilter(&watch);
}

}  // namespace
}  // namespace kelmora::app
