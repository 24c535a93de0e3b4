// The main window's pictures: the tiling and the keyed foreground painted
// onto images and probed at a few pixels, and the window itself showing its
// pictures, falling back when one cannot be loaded and saying so once.
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QScrollEvent>

#include "app/ui/main_form.h"
#include "app/ui/main_pictures.h"
#include "platform/dib_image.h"
#include "platform/ui/message_box.h"
#include "tests/app/main_form_fixture.h"

namespace kelmora::app {
namespace {

/// A picture whose every pixel tells where it lies: red = x, green = y.
QPixmap numbered(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) image.setPixel(x, y, qRgb(x, y, 200));
    }
    return QPixmap::fromImage(image);
}

QImage canvas(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(qRgb(1, 2, 3));
    return image;
}

TEST(Tiling, TilesStartAtTheTopLeftUnscaledAndAreCutAtTheEdges) {
    struct Probe {
        QPoint at;
        QRgb expected;
    };
    struct Case {
        QSize tile;
        QSize client;
        std::vector<Probe> probes;
        const char* why;
    };
    const Case cases[] = {
        {{3, 2},
         {8, 5},
         {{{0, 0}, qRgb(0, 0, 200)},
          {{3, 0}, qRgb(0, 0, 200)},
          {{5, 3}, qRgb(2, 1, 200)},
          {{7, 4}, qRgb(1, 0, 200)}},
         "smaller than the window: last column and row cut"},
        {{10, 7},
         {4, 3},
         {{{0, 0}, qRgb(0, 0, 200)}, {{3, 2}, qRgb(3, 2, 200)}},
         "larger than the window: one tile, its top-left part"},
        {{4, 4},
         {8, 8},
         {{{4, 4}, qRgb(0, 0, 200)}, {{7, 7}, qRgb(3, 3, 200)}},
         "whole tiles only"},
    };
    for (const Case& c : cases) {
        QImage image = canvas(c.client);
        QPainter painter(&image);
        paintTiles(painter, numbered(c.tile.width(), c.tile.height()), image.rect());
        painter.end();
        for (const Probe& probe : c.probes) {
            EXPECT_EQ(image.pixel(probe.at), probe.expected)
                << c.why << " at " << probe.at.x() << "," << probe.at.y();
        }
    }
}

TEST(Tiling, APaintOfPartOfTheWindowMatchesTheWholeThere) {
    QImage whole = canvas({50, 40});
    QImage part = canvas({50, 40});
    {
        QPainter painter(&whole);
        paintTiles(painter, numbered(7, 6), whole.rect());
    }
    {
        QPainter painter(&part);
        painter.setClipRect(QRect(20, 13, 11, 9));
        paintTiles(painter, numbered(7, 6), part.rect());
    }
    EXPECT_EQ(part.copy(20, 13, 11, 9), whole.copy(20, 13, 11, 9));
    EXPECT_EQ(part.pixel(0, 0), qRgb(1, 2, 3)) << "outside the clip nothing is painted";
}

TEST(Tiling, APictureWithoutSizePaintsNothing) {
    QImage image = canvas({5, 5});
    QPainter painter(&image);
    paintTiles(painter, QPixmap(), image.rect());
    painter.end();
    EXPECT_EQ(image, canvas({5, 5}));
}

TEST(Foreground, TheBottomLeftColourShowsTheBackground) {
    QImage front(4, 3, QImage::Format_RGB32);
    front.fill(Qt::white);
    front.setPixel(1, 1, qRgb(200, 0, 0));
    front.setPixel(2, 1, qRgb(254, 255, 255));  // nearly white stays
    front.setPixel(3, 0, qRgb(0, 0, 0));
    QImage scene = canvas({4, 3});
    scene.fill(qRgb(10, 120, 10));
    QPainter painter(&scene);
    painter.drawImage(0, 0, keyedByBottomLeft(front));
    painter.end();
    EXPECT_EQ(scene.pixel(0, 2), qRgb(10, 120, 10));
    EXPECT_EQ(scene.pixel(0, 0), qRgb(10, 120, 10));
    EXPECT_EQ(scene.pixel(3, 2), qRgb(10, 120, 10));
    EXPECT_EQ(scene.pixel(1, 1), qRgb(200, 0, 0));
    EXPECT_EQ(scene.pixel(2, 1), qRgb(254, 255, 255));
    EXPECT_EQ(scene.pixel(3, 0), qRgb(0, 0, 0));
}

class MainPictures : public kelmora::testing::MainFormFixture {
  protected:
    void SetUp() override {
        MainFormFixture::SetUp();
        writeFile(dataDir() / "Music.set", "");
    }

    TMainForm& start(const std::string& resource, const std::string& frame = "") {
        writeStore("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vorn\\Vorn2.0]\r\n\"Resource\"=\"" + resource +
                   "\"\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vorn\\Vorn2.0\\Frame]\r\n"
                   "\"Init\"=\"1\"\r\n" +
                   frame);
        return MainFormFixture::start(environment());
    }

    /// Paints the window a few times and lets the reports come out.
    QImage paintSeveralTimes() {
        QImage shot;
        for (int i = 0; i < 3; ++i) {
            shot = form_->grab().toImage();
            QApplication::processEvents();
        }
        return shot;
    }

    QStringList pictureMessages() const { return messages_.filter(QStringLiteral("图片")); }

    void writeBitmap(const std::filesystem::path& file, QRgb colour) const {
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(QString::fromUtf8(file.string()), "BMP"));
    }

    /// The colour of the window's picture area where no foreground lies.
    QRgb pictureAreaCorner(const QImage& shot) const {
        return shot.pixel(2, form_->FrontImage->geometry().bottom() - 2);
    }

    const std::string library_ = std::string(KELMORA_BUILD_DATA_DIR) + "/kelmora.res";
};

TEST_F(MainPictures, TheLibraryPicturesAreTiledAndKeyed) {
    TMainForm& f = start(library_);
    EXPECT_TRUE(pictureMessages().isEmpty()) << messages_.join(QLatin1Char('\n')).toStdString();
    const QImage back = platform::dibToImage(f.FResLib->LoadBitmap("backbmp"));
    const QImage shot = paintSeveralTimes();
    const int x = 2, y = f.FrontImage->geometry().bottom() - 2;
    EXPECT_EQ(shot.pixel(x, y), back.pixel(x % back.width(), y % back.height()));

    const QPixmap front = f.FrontImage->pixmap();
    ASSERT_FALSE(front.isNull());
    const QImage keyed = front.toImage();
    EXPECT_EQ(qAlpha(keyed.pixel(0, keyed.height() - 1)), 0) << "key colour left out";
    EXPECT_EQ(qAlpha(keyed.pixel(keyed.width() / 2, keyed.height() / 2)), 255);
    EXPECT_TRUE(pictureMessages().isEmpty());
}

TEST_F(MainPictures, WithoutTheLibraryOneBoxNamesBothPicturesAndThePlainColourShows) {
    TMainForm& f = start("/nonexistent/kelmora.res");
    ASSERT_EQ(pictureMessages().size(), 1) << messages_.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(pictureMessages().front().contains(QStringLiteral("背景图片")));
    EXPECT_TRUE(pictureMessages().front().contains(QStringLiteral("前景图片")));
    EXPECT_TRUE(f.FrontImage->pixmap().isNull());
    const QImage shot = paintSeveralTimes();
    EXPECT_EQ(pictureAreaCorner(shot), f.palette().window().color().rgb());
    EXPECT_EQ(pictureMessages().size(), 1) << "repaints say nothing more";
}

TEST_F(MainPictures, AFileThatCannotBeShownIsReportedOnceAndAChangeShowsAtTheNextPaint) {
    TMainForm& f = start(library_);
    paintSeveralTimes();
    messages_.clear();

    const auto notBitmap = dataDir() / "picture.wmf";
    writeFile(notBitmap, "not a bitmap at all");
    f.FUseDefaultBack = false;
    f.FBackFile = notBitmap.string();
    QImage shot = paintSeveralTimes();
    ASSERT_EQ(pictureMessages().size(), 1);
    EXPECT_TRUE(pictureMessages().front().contains(QString::fromUtf8(notBitmap.string())));
    EXPECT_EQ(pictureAreaCorner(shot), f.palette().window().color().rgb());

    f.FBackFile = (dataDir() / "missing.bmp").string();
    paintSeveralTimes();
    EXPECT_EQ(pictureMessages().size(), 2) << "a second source has its own report";
    f.FBackFile = notBitmap.string();
    paintSeveralTimes();
    EXPECT_EQ(pictureMessages().size(), 2) << "the first source is not reported again";

    const auto good = dataDir() / "good.bmp";
    writeBitmap(good, qRgb(30, 160, 90));
    f.FBackFile = good.string();
    EXPECT_EQ(pictureAreaCorner(paintSeveralTimes()), qRgb(30, 160, 90));
    writeBitmap(good, qRgb(200, 40, 40));
    std::filesystem::last_write_time(
        good, std::filesystem::last_write_time(good) + std::chrono::seconds(2));
    EXPECT_EQ(pictureAreaCorner(paintSeveralTimes()), qRgb(200, 40, 40))
        << "an edited file is read again";
    EXPECT_EQ(pictureMessages().size(), 2);
}

TEST_F(MainPictures, AForegroundFileThatCannotBeShownLeavesTheAreaEmpty) {
    const auto missing = dataDir() / "front.bmp";
    TMainForm& f = start(library_, "\"Front\"=\"" + missing.string() + "\"\r\n");
    ASSERT_EQ(pictureMessages().size(), 1);
    EXPECT_TRUE(pictureMessages().front().contains(QStringLiteral("前景图片")));
    EXPECT_TRUE(f.FrontImage->pixmap().isNull());

    writeBitmap(missing, qRgb(255, 255, 255));
    f.ApplyFront();
    EXPECT_FALSE(f.FrontImage->pixmap().isNull()) << "the settings dialog's apply shows it";
    EXPECT_EQ(pictureMessages().size(), 1);
}

TEST_F(MainPictures, AScrollRepaintsTheWholeWindow) {
    TMainForm& f = start(library_);
    f.show();
    QApplication::processEvents();
    struct Watch : QObject {
        QRegion painted;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(e)->region();
            return false;
        }
    } watch;
    f.installEventFilter(&watch);
    QScrollEvent scroll(QPointF(0, 40), QPointF(0, 0), QScrollEvent::ScrollFinished);
    QApplication::sendEvent(&f, &scroll);
    QApplication::processEvents();
    // Opaque children paint themselves; every tile the window shows is repainted.
    EXPECT_TRUE(watch.painted.contains(f.FrontImage->geometry()));
    f.removeEventFilter(&watch);
}

}  // namespace
}  // namespace kelmora::app
