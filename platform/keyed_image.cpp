#include "platform/keyed_image.h"

namespace kelmora::platform {

// The colours are made opaque first (RGB32), as the key names a colour only.
// An opaque pixel is the same word premultiplied, so the pixels become the
// keyed picture's where they lie (copied only when the caller keeps the
// image too), and one pass clears the key colour to transparent black.
QImage keyedOut(QImage image, QRgb key) {
    if (image.isNull()) return image;
    if (image.format() != QImage::Format_RGB32) {
        image = image.convertToFormat(QImage::Format_RGB32);
    }
    if (!image.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied)) return {};
    const QRgb opaqueKey = qRgb(qRed(key), qGreen(key), qBlue(key));
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        auto* const line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // An RGB32 word's top byte is meant to be 0xFF; one that is not
            // still counts as another colour than the key.
            line[x] = line[x] == opaqueKey ? 0 : line[x] | 0xFF000000u;
        }
    }
    return image;
}

QImage keyedByBottomLeft(QImage image) {
    if (image.isNull()) return image;
    const QRgb key = image.pixel(0, image.height() - 1);
    return keyedOut(std::move(image), key);
}

}  // namespace kelmora::platform
