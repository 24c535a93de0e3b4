// Font faces of the window designs mapped to installed CJK fonts: "宋体" to a
// Song face, "楷体_GB2312" to a Kai face and "MS Sans Serif" to a sans face
// whose Latin letters are half a Chinese character wide. Needs only QtGui, so
// pages drawn without windows use the same fonts as the windows.
#pragma once

namespace kelmora::platform {

/// Registers the substitutions with Qt; a second call changes nothing.
void installFontSubstitutions();

}  // namespace kelmora::platform
