// Fonts of the window designs, by design face and pixel height; the faces
// reach installed CJK fonts through the font substitutions.
#pragma once

#include <QFont>
#include <QString>
#include <thread>

#include "platform/font_substitutions.h"

class QTextEdit;

namespace kelmora::platform {

/// Reads the font configuration and the font caches on a thread of its own,
/// while the program opens its display connection, so that the window's
/// first text finds them read instead of reading them itself. Whoever reads
/// first does the work; the other finds it done. The thread is joined when
/// the returned object goes.
std::jthread readFontConfigurationAhead();

/// A font of the design: face name and height in pixels.
QFont designFont(const QString& family, int pixelHeight, bool bold = false);

/// A caption of the designs whose blanks space it out (the tabs' "  性  格   "):
/// each blank an en space, half a character wide as in the design's face,
/// where a Latin face's own blank would be a third as wide.
QString designCaption(const char* utf8);

/// Appends line as a paragraph of a read-only text pane, its blanks half a
/// character wide in the pane's design face (halfWidthBlanks).
void appendDesignText(QTextEdit* edit, const QString& line);

}  // namespace kelmora::platform
