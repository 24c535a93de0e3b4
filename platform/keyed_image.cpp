#include "platform/keyed_image.h"

namespace kelmora::platform {

QImage keyedOut(const QImage& image, QRgb key) {
    if (image.isNull()) return image;
    const QImage opaque = image.convertToFormat(QImage::Format_RGB32);
    QImage keyed = opaque.convertToFormat(QImage::Format_ARGB32);
    // Qt's own mask of one colour: 1 where a pixel is not the key.
    keyed.setAlphaChannel(
        opaque.createMaskFromColor(qRgb(qRed(key), qGreen(key), qBlue(key)), Qt::MaskOutColor));
    return keyed;
}

QImage keyedByBottomLeft(const QImage& image) {
    if (image.isNull()) return image;
    return keyedOut(image, image.pixel(0, image.height() - 1));
}

}  // namespace kelmora::platform
