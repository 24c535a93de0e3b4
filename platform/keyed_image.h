// Colour keying: the framework's bitmap transparency, where every pixel of
// one colour is left out. One routine for the main window's foreground (its
// bottom-left pixel's colour), the white of the page's AND layer and the
// picture generator's previews.
#pragma once

#include <QImage>

namespace kelmora::platform {

/// image with every pixel of colour key (alpha ignored) made fully
/// transparent; the others keep their colour, opaque. Null stays null.
QImage keyedOut(const QImage& image, QRgb key);

/// keyedOut by the colour of the bottom-left pixel.
QImage keyedByBottomLeft(const QImage& image);

}  // namespace kelmora::platform
