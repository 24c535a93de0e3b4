/*
 * Builds the design's fonts and texts: a font by face and pixel height, captions whose blanks
 * become en spaces, and pane paragraphs whose blank runs take their format from halfWidthBlanks.
 */
#include "platform/ui/fonts.h"

#include <QStringList>
#include <QTextCursor>
#include <QTextEdit>
#include <fontconfig/fontconfig.h>

namespace kelmora::platform {

std::jthread readFontConfigurationAhead() {
    return std::jthread([] { FcInit(); });
}

QFont designFont(const QString& family, int pixelHeight, bool bold) {
    QFont font(family);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QString designCaption(const char* utf8) {
    return QString::fromUtf8(utf8).replace(QLatin1Char(' '), QChar(0x2002));
}

void appendDesignText(QTextEdit* edit, const QString& line) {
    QTextCursor cursor(edit->document());
    cursor.movePosition(QTextCursor::End);
    // A new paragraph is started only after existing text, so the first line does not follow an
    // empty one.
    if (!edit->document()->isEmpty()) cursor.insertBlock();
    qsizetype done = 0;
    // The loop relies on the ranges coming in order without overlap, since done only moves
    // forward; for "a  b" with one range at 1 of length 2, "a" goes in plain, then the two blanks
    // formatted, then "b" after the loop.
    for (const QTextLayout::FormatRange& blanks : halfWidthBlanks(line, edit->font())) {
        cursor.insertText(line.mid(done, blanks.start - done), QTextCharFormat());
        cursor.insertText(line.mid(blanks.start, blanks.length), blanks.format);
        done = blanks.start + blanks.length;
    }
    cursor.insertText(line.mid(done), QTextCharFormat());
}

}  // namespace kelmora::platform
