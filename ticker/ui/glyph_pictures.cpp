/*
 * Draws a line of text by laying it out with QTextLayout and, for each glyph, copying a picture of
 * it instead of filling its outline. Pictures are kept per raw face, keyed by glyph index and the
 * origin's fraction of a pixel, and rendered once on first use. A change of font or colour drops
 * them all, since the colour is baked into each picture. outlinesFilled tells the caller when this
 * is worth using.
 */
#include "ticker/ui/glyph_pictures.h"

#include <QGlyphRun>
#include <QPainter>
#include <QTextLayout>
#include <QtGlobal>
#include <cmath>

namespace kelmora::ticker {

namespace {

// Qt's own limit for keeping pictures of glyphs, in pixels.
constexpr int kQtCachedGlyphLimit = 64;
// Room around a glyph's outline for the pixels its edges partly cover.
constexpr int kEdge = 2;
// An origin's fraction of a pixel is kept to a 64th, as outlines are.
constexpr int kFractions = 64;

}  // namespace

bool GlyphPictures::outlinesFilled(const QFont& font) {
    // Read once per process, so a later change to the variable has no effect.
    static const int limit = [] {
        const int set = qEnvironmentVariableIntValue("QT_MAX_CACHED_GLYPH_SIZE");
        return set > 0 ? set : kQtCachedGlyphLimit;
    }();
    // Pixel size when set, else points at 96 per inch: 48 points gives 64 pixels, which reaches
    // the default limit.
    const qreal size = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96 / 72;
    return size >= limit;
}

GlyphPictures::Face& GlyphPictures::faceOf(const QRawFont& face) {
    for (Face& known : faces_) {
        if (known.face == face) return known;
    }
    // Callers use the reference only within one glyph run, since a later append may move the
    // vector's elements.
    return faces_.emplace_back(Face{face, {}});
}

void GlyphPictures::draw(QPainter& painter, QPoint topLeft, const QString& text, const QFont& font,
                         const QColor& colour) {
    if (font != font_ || colour != colour_) {
        faces_.clear();
        font_ = font;
        colour_ = colour;
    }
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid()) return;
    // Glyph positions stand on the baseline; the layout's line starts at 0.
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        QHash<quint64, Picture>& pictures = faceOf(raw).pictures;
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i) {
            const QPointF at = QPointF(topLeft) + positions[i];
            const QPoint whole(static_cast<int>(std::floor(at.x())),
                               static_cast<int>(std::floor(at.y())));
            // Fractions run from 0 to 64 (64 when lround rounds up), so each fits in the 8 bits
            // the key gives it. Glyph 37 at x fraction 0.5 and y 0 gives (37<<16)|(32<<8) =
            // 2433024.
            const int fractionX = static_cast<int>(std::lround((at.x() - whole.x()) * kFractions));
            const int fractionY = static_cast<int>(std::lround((at.y() - whole.y()) * kFractions));
            const quint64 key =
                (quint64(glyphs[i]) << 16) | quint64(fractionX << 8) | quint64(fractionY);
            auto found = pictures.find(key);
            if (found == pictures.end()) {
                const QRectF box = raw.boundingRect(glyphs[i]);
                // The box's left edge at -1.3 gives floor -2, minus the edge room: offset -4.
                const QPoint offset(static_cast<int>(std::floor(box.left())) - kEdge,
                                    static_cast<int>(std::floor(box.top())) - kEdge);
                const QSize size(
                    static_cast<int>(std::ceil(box.right())) + kEdge + 1 - offset.x(),
                    static_cast<int>(std::ceil(box.bottom())) + kEdge + 1 - offset.y());
                Picture picture{
                    QImage(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied),
                    offset};
                picture.image.fill(Qt::transparent);
                QGlyphRun one;
                one.setRawFont(raw);
                one.setGlyphIndexes({glyphs[i]});
                // The glyph's origin lands at -offset plus the same fraction, so the copy at
                // whole+offset reproduces the exact placement.
                one.setPositions({QPointF(-offset.x() + qreal(fractionX) / kFractions,
                                          -offset.y() + qreal(fractionY) / kFractions)});
                QPainter glyphPainter(&picture.image);
                glyphPainter.setPen(colour);
                glyphPainter.drawGlyphRun(QPointF(0, 0), one);
                glyphPainter.end();
                found = pictures.insert(key, std::move(picture));
            }
            painter.drawImage(whole + found->offset, found->image);
        }
    }
}

}  // namespace kelmora::ticker
