// Colour keying: the framework's bitmap transparency, where every pixel of
// one colour is left out. One routine for the main window's foreground (its
// bottom-left pixel's colour), the white of the page's AND layer and the
// picture generator's previews.
#pragma once

#include <QImage>

namespace kelmora::platform {

/// image with every pixel of colour key (alpha ignored) made fully
/// transparent; the others keep their colour, opaque. The answer is
/// ARGB32_Premultiplied, a key pixel all zero. Null stays null. An image
/// handed over (moved) is keyed in its own memory.
QImage keyedOut(QImage image, QRgb key);

/// keyedOut by the colour of the bottom-left pixel.
QImage keyedByBottomLeft(QImage image);

}  // namespace kelmora::platform
