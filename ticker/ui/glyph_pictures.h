// Large text drawn from pictures of its glyphs.
//
// Qt's raster engine keeps a picture of each glyph only up to 64 pixels;
// text in a larger face has every glyph's outline filled again each time it
// is drawn. The status text is drawn anew whenever it has moved a whole
// cell, five times a second, and from a screen 2560 pixels wide its face is
// larger than that: filling the outlines then cost more than everything
// else the running text does. GlyphPictures fills each glyph's outline once,
// with the same painter, into a picture of its own, and draws text by
// copying those pictures where its layout puts the glyphs.
#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPoint>
#include <QRawFont>
#include <vector>

class QPainter;
class QString;

namespace kelmora::ticker {

class GlyphPictures {
  public:
    /// Whether Qt fills the outlines of this face instead of keeping
    /// pictures of its glyphs (the same limit as Qt's, including its
    /// QT_MAX_CACHED_GLYPH_SIZE setting).
    static bool outlinesFilled(const QFont& font);

    /// Draws text in one line with its top left at topLeft, as
    /// QPainter::drawStaticText puts it, in the given font and colour. The
    /// pictures are kept while font and colour stay the same.
    void draw(QPainter& painter, QPoint topLeft, const QString& text, const QFont& font,
              const QColor& colour);

  private:
    struct Picture {
        QImage image;   ///< the glyph on transparency, premultiplied
        QPoint offset;  ///< of the picture's top left from the glyph's origin
    };
    /// The pictures of one face of the font: a text's glyphs may come from
    /// several (a Latin face and the Chinese face standing in for it), and
    /// a glyph's number means something only within its face.
    struct Face {
        QRawFont face;
        QHash<quint64, Picture> pictures;  ///< by glyph and the origin's fraction of a pixel
    };
    Face& faceOf(const QRawFont& face);

    QFont font_;
    QColor colour_;
    std::vector<Face> faces_;
};

}  // namespace kelmora::ticker
