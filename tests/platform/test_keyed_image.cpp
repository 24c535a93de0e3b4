// Colour keying, painted over a green scene and probed pixel by pixel: the
// key colour shows the scene, every other colour — a near neighbour of the
// key too — covers it.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <string>
#include <vector>

#include "platform/dib_image.h"
#include "platform/keyed_image.h"

namespace kelmora::platform {
namespace {

constexpr QRgb kScene = qRgb(10, 120, 10);

QImage over(const QImage& keyed) {
    QImage scene(keyed.size(), QImage::Format_RGB32);
    scene.fill(kScene);
    QPainter painter(&scene);
    painter.drawImage(0, 0, keyed);
    return scene;
}

TEST(KeyedImage, TheKeyColourShowsWhatLiesBelow) {
    QImage front(4, 3, QImage::Format_RGB32);
    front.fill(Qt::white);
    front.setPixel(1, 1, qRgb(200, 0, 0));
    front.setPixel(2, 1, qRgb(254, 255, 255));  // nearly white stays
    front.setPixel(3, 0, qRgb(0, 0, 0));
    front.setPixel(0, 2, qRgb(40, 50, 60));  // the bottom-left pixel names the key

    const QImage byCorner = over(keyedByBottomLeft(front));
    EXPECT_EQ(byCorner.pixel(0, 2), kScene);
    EXPECT_EQ(byCorner.pixel(0, 0), qRgb(255, 255, 255)) << "white is not the key here";
    EXPECT_EQ(byCorner.pixel(3, 0), qRgb(0, 0, 0));

    const QImage byWhite = over(keyedOut(front, qRgb(255, 255, 255)));
    EXPECT_EQ(byWhite.pixel(0, 0), kScene);
    EXPECT_EQ(byWhite.pixel(3, 2), kScene);
    EXPECT_EQ(byWhite.pixel(1, 1), qRgb(200, 0, 0));
    EXPECT_EQ(byWhite.pixel(2, 1), qRgb(254, 255, 255));
    EXPECT_EQ(byWhite.pixel(3, 0), qRgb(0, 0, 0));
    EXPECT_EQ(byWhite.pixel(0, 2), qRgb(40, 50, 60));

    EXPECT_TRUE(keyedOut(QImage(), 0).isNull());
}

// Keying as Qt's own calls do it: opaque, then with alpha, then the mask of
// the key colour set as the alpha channel.
QImage keyedByQtMask(const QImage& image, QRgb key) {
    const QImage opaque = image.convertToFormat(QImage::Format_RGB32);
    QImage keyed = opaque.convertToFormat(QImage::Format_ARGB32);
    keyed.setAlphaChannel(
        opaque.createMaskFromColor(qRgb(qRed(key), qGreen(key), qBlue(key)), Qt::MaskOutColor));
    return keyed;
}

// Keying works in the picture's own memory; the answer must be what Qt's
// mask gives, format, pixels and metadata, for any format a caller may hand
// in — and a picture the caller keeps must stay as it was.
TEST(KeyedImage, TheSameAsQtsMaskForEveryFormat) {
    QImage colours(7, 5, QImage::Format_ARGB32);
    for (int y = 0; y < colours.height(); ++y) {
        for (int x = 0; x < colours.width(); ++x) {
            colours.setPixel(x, y, qRgba(40 * x, 60 * y, 255 - 30 * x, 255 - 50 * ((x + y) % 4)));
        }
    }
    colours.setPixel(2, 2, qRgb(255, 255, 255));
    colours.setPixel(3, 4, qRgba(255, 255, 255, 0));  // the key's colour, transparent
    colours.setDotsPerMeterX(5000);
    QImage strayAlpha(3, 1, QImage::Format_RGB32);  // RGB32 words whose top byte is not 0xFF
    const QRgb words[] = {0x00FFFFFF, 0xFFFFFFFF, 0x12345678};
    std::copy(std::begin(words), std::end(words), reinterpret_cast<QRgb*>(strayAlpha.bits()));

    struct Case {
        std::string what;
        QImage image;
        QRgb key;
    };
    std::vector<Case> cases = {
        {"24-bit file", loadBitmapFile(KELMORA_TEST_DATA_DIR "/platform/pic24.bmp"), 0},
        {"8-bit file", loadBitmapFile(KELMORA_TEST_DATA_DIR "/platform/pic8.bmp"), 0},
        {"8-bit file, indexed", {}, 0},
        {"stray alpha", strayAlpha, 0xFFFFFFFF},
    };
    cases[2].image = QImage(QStringLiteral(KELMORA_TEST_DATA_DIR "/platform/pic8.bmp"), "BMP");
    for (const QImage::Format format :
         {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied,
          QImage::Format_RGB888, QImage::Format_RGB16, QImage::Format_Indexed8,
          QImage::Format_Grayscale8, QImage::Format_Mono}) {
        cases.push_back({"format " + std::to_string(format), colours.convertToFormat(format), 0});
    }
    for (Case& c : cases) {
        ASSERT_FALSE(c.image.isNull()) << c.what;
        const QRgb corner = c.image.pixel(0, c.image.height() - 1);
        for (const QRgb key : {c.key, corner, qRgb(255, 255, 255), c.image.pixel(1, 0)}) {
            const QImage kept = c.image.copy();
            const QImage expected = keyedByQtMask(c.image, key);
            const QImage keyed = keyedOut(c.image, key);
            EXPECT_EQ(keyed, expected) << c.what << " key " << std::hex << key;
            EXPECT_EQ(keyed.format(), expected.format()) << c.what;
            EXPECT_EQ(keyed.dotsPerMeterX(), expected.dotsPerMeterX()) << c.what;
            EXPECT_EQ(c.image, kept) << c.what << ": the caller's picture changed";
            EXPECT_EQ(keyedOut(c.image.copy(), key), expected) << c.what << ", handed over";
        }
        EXPECT_EQ(keyedByBottomLeft(c.image.copy()), keyedByQtMask(c.image, corner)) << c.what;
    }
}

}  // namespace
}  // namespace kelmora::platform
