// What every window and standard dialog shares: Qt's own Chinese texts for
// standard buttons and dialogs (确定, 取消, the file dialog), and the
// application font at the windows' scale, which message boxes and standard
// dialogs use.
#pragma once

#include "platform/script.h"

namespace kelmora::platform {

/// Loads Qt's Chinese translations (Debian's qt6-translations-l10n) for a
/// script, in place of those loaded before: zh_CN for 简体, zh_TW for both
/// traditional scripts (Qt has no catalogue of Hong Kong's own). False when
/// they are not installed, and the standard texts stay as they were.
bool installQtChineseTranslations(script::Script script = script::Script::Hans);

/// The application font, the designs' "MS Sans Serif" at 13 pixels, and the
/// margins, spacings and icons of message boxes and standard dialogs, all
/// times factor (screen width ÷ 640), like the scaled windows. Dialog buttons
/// carry their caption only.
void setApplicationScale(double factor);

}  // namespace kelmora::platform
