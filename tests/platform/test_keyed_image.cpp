// Colour keying, painted over a green scene and probed pixel by pixel: the
// key colour shows the scene, every other colour — a near neighbour of the
// key too — covers it.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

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

}  // namespace
}  // namespace kelmora::platform
