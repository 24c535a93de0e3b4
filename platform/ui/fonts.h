// Font faces of the window designs mapped to installed CJK fonts: "宋体" to a
// Song face, "楷体_GB2312" to a Kai face and "MS Sans Serif" to a sans face
// whose Latin letters are half a Chinese character wide.
#pragma once

#include <QFont>
#include <QString>

namespace kelmora::platform {

/// Registers the substitutions with Qt; called once at start.
void installFontSubstitutions();

/// A font of the design: face name and height in pixels.
QFont designFont(const QString& family, int pixelHeight, bool bold = false);

}  // namespace kelmora::platform
