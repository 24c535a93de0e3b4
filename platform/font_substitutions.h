// Font faces of the window designs mapped to installed fonts. Each design
// face stands for a Chinese face whose own Latin letters are poor ("l" reads
// as "1" in the Kai face), so each substitution lists a Latin face first and
// the Chinese face after it: Qt draws every character with the first face
// that has it, so Latin text comes from the Latin face and Chinese text from
// the Chinese one. "宋体" → a serif, then a Song face; "楷体_GB2312" →
// another serif, then a Kai face; "MS Sans Serif" → a sans, then a sans
// Chinese face.
// Needs only QtGui, so pages drawn without windows use the same fonts as the
// windows.
//
// The designs lay texts out by their bytes: a one-byte blank is half a
// Chinese character wide (a paragraph's indent of four blanks is two
// characters). A Latin face's blank is narrower, so blanks are drawn in the
// design face's Chinese face (halfWidthBlanks); the text itself keeps its
// blanks, so a PDF's text and a copied paragraph are as they were.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTextLayout>

class QFont;

namespace kelmora::platform {

/// The installed faces that stand for a design face, in the order Qt tries
/// them; empty for a face that is not a design face.
QStringList substituteFaces(const QString& designFace);

/// Registers the substitutions with Qt; a second call changes nothing.
void installFontSubstitutions();

/// The Chinese face of a design face; empty for a face that is not a design
/// face. It draws the design face's blanks (half a character wide there),
/// and Chinese text laid out by the Chinese face's own metrics (the
/// emblem's characters, centred in their band).
QString chineseFace(const QString& designFace);

/// The ranges of text's blanks, formatted in the Chinese face of font's
/// face, for a QTextLayout (none for a face that is not a design face).
QList<QTextLayout::FormatRange> halfWidthBlanks(const QString& text, const QFont& font);

}  // namespace kelmora::platform
