/*
 * Draws every button and tab picture with QPainter in design units, 32 square for buttons and 24
 * for tabs. glyphPixmap makes a transparent pixmap of the design size times factor and scales the
 * painter to it. It then calls the glyph's draw function, which paints in design units.
 * GlyphIconEngine calls glyphPixmap afresh for each size a widget asks for and fades the result
 * for disabled icons. yinYangDarkHalf is exported so the same figure can be drawn elsewhere.
 */
#include "platform/ui/glyphs.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <cmath>

namespace kelmora::platform {
namespace {

// The five tab glyphs use a 24-unit design and all others use 32. glyphPixmap and the icon engine
// both divide by this, so a new tab glyph must be listed here or it fills only three quarters of
// its square.
int designSize(Glyph glyph) {
    switch (glyph) {
        case Glyph::Character:
        case Glyph::Love:
        case Glyph::Career:
        case Glyph::Luck:
        case Glyph::Map:
            return 24;
        default:
            return 32;
    }
}

// The shared palette of the glyphs; most outlines use kInk.
const QColor kInk(60, 40, 30);
const QColor kRed(190, 30, 30);
const QColor kGold(222, 170, 40);
const QColor kJade(40, 130, 100);
const QColor kBlue(40, 70, 160);

void drawGear(QPainter& p) {
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(QColor(150, 150, 165));
    QPainterPath teeth;
    // Each tooth is a 6 × 7 rectangle reaching 15 units out from the centre (16, 16), turned in
    // 45° steps; the body of radius 10 drawn afterwards hides their inner ends at 8.
    for (int i = 0; i < 8; ++i) {
        // save and restore keep each tooth's translate and rotate from piling onto the next.
        p.save();
        p.translate(16, 16);
        p.rotate(i * 45.0);
        p.drawRect(QRectF(-3, -15, 6, 7));
        p.restore();
    }
    p.drawEllipse(QPointF(16, 16), 10, 10);
    p.setBrush(QColor(230, 230, 235));
    p.drawEllipse(QPointF(16, 16), 4, 4);
}

void drawHelp(QPainter& p) {
    p.setPen(QPen(kRed.darker(120), 2));
    p.setBrush(QColor(250, 236, 200));
    // The seal ring and the text share one 26-unit rectangle, so AlignCenter puts the mark in the
    // ring's middle.
    p.drawEllipse(QRectF(3, 3, 26, 26));
    QFont f;
    f.setPixelSize(22);
    f.setBold(true);
    p.setFont(f);
    p.setPen(kRed);
    p.drawText(QRectF(3, 3, 26, 26), Qt::AlignCenter, QStringLiteral("?"));
}

void drawExit(QPainter& p) {
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(QColor(160, 100, 60));
    p.drawRect(QRectF(4, 3, 14, 26));
    p.setBrush(kGold);
    p.drawEllipse(QPointF(15, 17), 1.5, 1.5);
    // The arrow starts at the door's right edge, x 18, and points out to x 29.
    p.setPen(QPen(kRed, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(18, 16), QPointF(29, 16));
    p.drawLine(QPointF(24, 11), QPointF(29, 16));
    p.drawLine(QPointF(24, 21), QPointF(29, 16));
}

}  // namespace

QPainterPath yinYangDarkHalf(QPointF c, double r) {
    QPainterPath dark;
    // The outline runs from the top of the circle down its right side to the bottom (sweep −180
    // from 90°). It then goes back up through the left half of the small circle below the centre,
    // and through the right half of the small circle above it to the top. So the dark half bulges
    // left into its head below, and the light head bites into it above. Each arc starts where the
    // last ended, so no joining lines appear.
    dark.moveTo(c.x(), c.y() - r);
    dark.arcTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 90, -180);
    // A rect of side r at (c.x − r/2, c.y) is the circle of radius r/2 centred at (c.x, c.y +
    // r/2), whose 270° point is the big circle's bottom.
    dark.arcTo(QRectF(c.x() - r / 2, c.y(), r, r), 270, -180);
    dark.arcTo(QRectF(c.x() - r / 2, c.y() - r, r, r), 270, 180);
    dark.closeSubpath();
    return dark;
}

namespace {

// South at the top, as on the main window's emblem: the light half rises on
// the left to its head at the top, the dark half on the right.
void drawYinYang(QPainter& p, QPointF c, double r) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(Qt::white);
    // The white disc goes first and the dark half is painted over it.
    p.drawEllipse(c, r, r);
    const QPainterPath dark = yinYangDarkHalf(c, r);
    p.setBrush(kInk);
    p.drawPath(dark);
    p.setPen(Qt::NoPen);
    // Each dot sits at a head's centre, r/2 from c, in the opposite colour: ink in the light head
    // above, white in the dark head below. With r = 8.5 their radius is about 1.21.
    p.drawEllipse(QPointF(c.x(), c.y() - r / 2), r / 7, r / 7);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(c.x(), c.y() + r / 2), r / 7, r / 7);
}

void drawCalculate(QPainter& p) {
    // The eight trigrams in their earlier-heaven order round the yin-yang,
    // each read from the centre outwards (乾 at the top, 坤 at the bottom).
    static constexpr bool kLines[8][3] = {
        {true, true, true},    {false, true, true},  {false, true, false}, {false, false, true},
        {false, false, false}, {true, false, false}, {true, false, true},  {true, true, false},
    };
    // FlatCap keeps the bars' ends and the 1.4-unit gaps of broken bars exactly where given.
    p.setPen(QPen(kRed, 1.3, Qt::SolidLine, Qt::FlatCap));
    for (int i = 0; i < 8; ++i) {
        p.save();
        p.translate(16, 16);
        // Row i of kLines is drawn at i × 45° clockwise from the top, as the y axis points down.
        p.rotate(i * 45.0);
        for (int k = 0; k < 3; ++k) {
            // k = 0 is the innermost bar, 11 units from the centre, and k = 2 the outermost at
            // 14.8, all clear of the yin-yang's radius of 8.5.
            const double y = -11.0 - k * 1.9;
            if (kLines[i][k]) {
                p.drawLine(QPointF(-3.2, y), QPointF(3.2, y));
            } else {
                // A false entry is a broken bar: two 2.5-unit pieces either side of the centre
                // line.
                p.drawLine(QPointF(-3.2, y), QPointF(-0.7, y));
                p.drawLine(QPointF(0.7, y), QPointF(3.2, y));
            }
        }
        p.restore();
    }
    drawYinYang(p, QPointF(16, 16), 8.5);
}

void drawPreview(QPainter& p) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(252, 248, 235));
    // The page is 18 × 24, ruled every 4 units at y 7, 11, 15, 19 and 23.
    p.drawRect(QRectF(4, 2, 18, 24));
    p.setPen(QPen(QColor(120, 110, 100), 1));
    for (int y = 7; y < 24; y += 4) p.drawLine(QPointF(7, y), QPointF(19, y));
    p.setPen(QPen(kBlue, 2.5));
    // The lens is half transparent (alpha 160), so the rules behind it show through.
    p.setBrush(QColor(200, 225, 250, 160));
    p.drawEllipse(QPointF(20, 18), 6, 6);
    p.drawLine(QPointF(24.5, 22.5), QPointF(30, 28));
}

void drawBack(QPainter& p) {
    p.setPen(QPen(kJade, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath path;
    path.moveTo(27, 26);
    // The curve leaves the bottom right going up and bends left to end at (8, 10), where both head
    // strokes meet.
    path.cubicTo(27, 12, 20, 10, 8, 10);
    p.drawPath(path);
    p.drawLine(QPointF(8, 10), QPointF(14, 4));
    p.drawLine(QPointF(8, 10), QPointF(14, 16));
}

void drawPrint(QPainter& p) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(252, 248, 235));
    // Paper behind, then the body, then the output sheet in front of the body, ruled at y 22, 25
    // and 28.
    p.drawRect(QRectF(9, 3, 14, 12));
    p.setBrush(QColor(150, 150, 165));
    p.drawRoundedRect(QRectF(3, 12, 26, 11), 2, 2);
    p.setBrush(QColor(252, 248, 235));
    p.drawRect(QRectF(8, 19, 16, 10));
    p.setPen(QPen(QColor(120, 110, 100), 1));
    for (int y = 22; y < 29; y += 3) p.drawLine(QPointF(11, y), QPointF(21, y));
    p.setPen(Qt::NoPen);
    p.setBrush(kJade);
    p.drawEllipse(QPointF(25, 15.5), 1.3, 1.3);
}

void drawLens(QPainter& p, bool plus) {
    p.setPen(QPen(kBlue, 2.5));
    p.setBrush(QColor(200, 225, 250, 160));
    p.drawEllipse(QPointF(13, 13), 9, 9);
    p.drawLine(QPointF(19.5, 19.5), QPointF(29, 29));
    p.setPen(QPen(kInk, 2.5));
    p.drawLine(QPointF(8, 13), QPointF(18, 13));
    // Only ZoomIn adds the vertical bar that turns the minus into a plus.
    if (plus) p.drawLine(QPointF(13, 8), QPointF(13, 18));
}

void drawExportPdf(QPainter& p) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(252, 248, 235));
    p.drawRect(QRectF(4, 2, 18, 26));
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    // The red band has no pen, so it lies across the sheet without an outline of its own.
    p.drawRect(QRectF(4, 17, 18, 7));
    p.setPen(QPen(kJade, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(17, 10), QPointF(29, 10));
    p.drawLine(QPointF(29, 10), QPointF(24, 5));
    p.drawLine(QPointF(29, 10), QPointF(24, 15));
}

void drawRegister(QPainter& p) {
    // A thread-bound book lying slightly open: cover, pages, the binding's
    // stitches on the left and a tassel hanging from the spine.
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(252, 248, 235));
    // The page block sits 3 units right and 2 down from the cover painted over it, so its edge
    // shows to the right and below.
    p.drawRect(QRectF(9, 5, 18, 22));
    p.setBrush(QColor(40, 90, 150));
    p.drawRect(QRectF(6, 3, 18, 23));
    p.setBrush(QColor(252, 248, 235));
    // A label on the cover, ruled at y 9, 12 and 15.
    p.drawRect(QRectF(12, 6, 8, 12));
    p.setPen(QPen(kInk, 0.8));
    for (int y = 9; y <= 15; y += 3) p.drawLine(QPointF(14, y), QPointF(18, y));
    p.setPen(QPen(QColor(235, 225, 200), 1.2));
    // Stitches along the binding at y 6, 11, 16 and 21.
    for (int y = 6; y <= 23; y += 5) p.drawLine(QPointF(7, y), QPointF(10, y));
    p.setPen(QPen(kRed, 1.4));
    p.drawLine(QPointF(6, 24), QPointF(4, 29));
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    p.drawEllipse(QPointF(4, 29.5), 1.8, 1.8);
}

void drawSave(QPainter& p) {
    // A sheet with lines going down into an open box.
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(252, 248, 235));
    p.drawRect(QRectF(10, 2, 12, 15));
    p.setPen(QPen(QColor(120, 110, 100), 1));
    for (int y = 6; y < 15; y += 3) p.drawLine(QPointF(12.5, y), QPointF(19.5, y));
    p.setPen(QPen(kJade, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(16, 12), QPointF(16, 21));
    p.drawLine(QPointF(16, 21), QPointF(12, 17));
    p.drawLine(QPointF(16, 21), QPointF(20, 17));
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(QColor(200, 150, 90));
    QPainterPath box;
    // The rim dips from y 18 to 23 between x 9 and 23. This opening leaves the arrow tip at y 21
    // visible, though the box is painted after it.
    box.moveTo(3, 18);
    box.lineTo(9, 18);
    box.lineTo(11, 23);
    box.lineTo(21, 23);
    box.lineTo(23, 18);
    box.lineTo(29, 18);
    box.lineTo(29, 30);
    box.lineTo(3, 30);
    box.closeSubpath();
    p.drawPath(box);
}

void drawFace(QPainter& p) {
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(QColor(250, 215, 160));
    p.drawEllipse(QRectF(3, 3, 18, 18));
    p.setBrush(kInk);
    p.drawEllipse(QPointF(9, 10), 1.3, 1.3);
    p.drawEllipse(QPointF(15, 10), 1.3, 1.3);
    p.setBrush(Qt::NoBrush);
    // drawArc counts in sixteenths of a degree: from 200° sweeping 140° to 340° is the lower part
    // of the circle.
    p.drawArc(QRectF(8, 11, 8, 6), 200 * 16, 140 * 16);
}

void drawHeart(QPainter& p, QPointF at, double s, const QColor& color) {
    QPainterPath heart;
    // The point lies 0.35 s below at and the notch 0.4 s above it; the two curves mirror each
    // other about x = at.x.
    heart.moveTo(at.x(), at.y() + s * 0.35);
    heart.cubicTo(at.x() - s, at.y() - s * 0.35, at.x() - s * 0.35, at.y() - s, at.x(),
                  at.y() - s * 0.4);
    heart.cubicTo(at.x() + s * 0.35, at.y() - s, at.x() + s, at.y() - s * 0.35, at.x(),
                  at.y() + s * 0.35);
    p.setPen(QPen(color.darker(140), 1));
    p.setBrush(color);
    p.drawPath(heart);
}

void drawLove(QPainter& p) {
    drawHeart(p, QPointF(9, 13), 9, QColor(230, 90, 120));
    // The second heart overlaps the first and is drawn over it.
    drawHeart(p, QPointF(15, 17), 8, kRed);
}

void drawCareer(QPainter& p) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(kGold);
    // Bar i is 5 wide at x 2 + 5i, with its top at 20 − 5i and height 2 + 5i, so all four end at y
    // 22; bar 3 runs from 5 to 22.
    for (int i = 0; i < 4; ++i) p.drawRect(QRectF(2 + i * 5, 20 - i * 5, 5, 2 + i * 5));
    p.setPen(QPen(kRed, 2, Qt::SolidLine, Qt::RoundCap));
    // The arrow rises from (4, 12) to the tip (14, 3), with head strokes 4 units left of and below
    // the tip.
    p.drawLine(QPointF(4, 12), QPointF(14, 3));
    p.drawLine(QPointF(14, 3), QPointF(10, 3));
    p.drawLine(QPointF(14, 3), QPointF(14, 7));
}

void drawStar(QPainter& p) {
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        // The points alternate between radius 10.5 and 4.5 every 36°, starting straight up at −90°
        // because y grows downwards, which gives five tips.
        const double r = (i % 2 == 0) ? 10.5 : 4.5;
        const double a = qDegreesToRadians(-90.0 + i * 36.0);
        star << QPointF(12 + r * std::cos(a), 12.5 + r * std::sin(a));
    }
    p.setPen(QPen(kRed.darker(130), 1));
    p.setBrush(kGold);
    p.drawPolygon(star);
}

void drawMap(QPainter& p) {
    // The twelve palaces round the edge of a four-by-four grid.
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(250, 240, 215));
    p.drawRect(QRectF(2, 2, 20, 20));
    p.setBrush(QColor(200, 60, 50));
    p.drawRect(QRectF(7, 7, 10, 10));
    for (int i = 1; i < 4; ++i) {
        // Lines at 7, 12 and 17 across each 5-unit border strip split it into four cells per side;
        // with the corners shared, that makes twelve cells round the red centre.
        p.drawLine(QPointF(2 + i * 5, 2), QPointF(2 + i * 5, 7));
        p.drawLine(QPointF(2 + i * 5, 17), QPointF(2 + i * 5, 22));
        p.drawLine(QPointF(2, 2 + i * 5), QPointF(7, 2 + i * 5));
        p.drawLine(QPointF(17, 2 + i * 5), QPointF(22, 2 + i * 5));
    }
}

// Paints the glyph at the size asked for; a disabled button gets it faded.
class GlyphIconEngine : public QIconEngine {
  public:
    explicit GlyphIconEngine(Glyph glyph) : glyph_(glyph) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const int side = std::min(rect.width(), rect.height());
        if (side <= 0) return;
        // The square keeps the glyph's proportions and is centred: a 40 × 32 rect gives side 32
        // placed at x + 4.
        const QRect square(rect.x() + (rect.width() - side) / 2,
                           rect.y() + (rect.height() - side) / 2, side, side);
        painter->drawPixmap(square, pixmap(square.size(), mode, state));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        const int side = std::max(1, std::min(size.width(), size.height()));
        // The glyph is drawn to fill side: a 48-pixel request for a 32-unit button glyph uses
        // factor 1.5.
        QPixmap picture = glyphPixmap(glyph_, static_cast<double>(side) / designSize(glyph_));
        if (mode != QIcon::Disabled) return picture;
        QImage faded = picture.toImage().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < faded.height(); ++y) {
            for (int x = 0; x < faded.width(); ++x) {
                const QRgb c = faded.pixel(x, y);
                // 128 + gray/2 lifts every pixel into 128..255, a washed-out copy, and halving
                // alpha makes it faint; the non-premultiplied ARGB32 format lets qRgba set colour
                // and alpha independently.
                const int grey = 128 + qGray(c) / 2;
                faded.setPixel(x, y, qRgba(grey, grey, grey, qAlpha(c) / 2));
            }
        }
        return QPixmap::fromImage(faded);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = std::min(size.width(), size.height());
        // A square is reported, matching how paint fits the picture.
        return QSize(side, side);
    }

    QIconEngine* clone() const override { return new GlyphIconEngine(glyph_); }

  private:
    Glyph glyph_;
};

}  // namespace

QIcon glyphIcon(Glyph glyph) {
    return QIcon(new GlyphIconEngine(glyph));
}

QPixmap glyphPixmap(Glyph glyph, double factor) {
    const int size = designSize(glyph);
    // Design size times factor, rounded, at least one pixel: a 24-unit tab glyph at factor 1.5
    // becomes 36 pixels, and the painter is scaled by 36 / 24.
    const int pixels = std::max(1, static_cast<int>(std::lround(size * factor)));
    QPixmap pixmap(pixels, pixels);
    // The pixmap starts transparent, so whatever lies outside the drawn shapes lets the button
    // show through.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Scaling by pixels / size rather than by factor fills the rounded pixel size exactly.
    p.scale(static_cast<double>(pixels) / size, static_cast<double>(pixels) / size);
    // There is no default case: a value not listed leaves the pixmap transparent.
    switch (glyph) {
        case Glyph::Settings:
            drawGear(p);
            break;
        case Glyph::Help:
            drawHelp(p);
            break;
        case Glyph::Exit:
            drawExit(p);
            break;
        case Glyph::Calculate:
            drawCalculate(p);
            break;
        case Glyph::Preview:
            drawPreview(p);
            break;
        case Glyph::Back:
            drawBack(p);
            break;
        case Glyph::Print:
            drawPrint(p);
            break;
        case Glyph::ZoomOut:
            drawLens(p, false);
            break;
        case Glyph::ZoomIn:
            drawLens(p, true);
            break;
        case Glyph::ExportPdf:
            drawExportPdf(p);
            break;
        case Glyph::Character:
            drawFace(p);
            break;
        case Glyph::Love:
            drawLove(p);
            break;
        case Glyph::Career:
            drawCareer(p);
            break;
        case Glyph::Luck:
            drawStar(p);
            break;
        case Glyph::Map:
            drawMap(p);
            break;
        case Glyph::People:
            drawRegister(p);
            break;
        case Glyph::Save:
            drawSave(p);
            break;
    }
    return pixmap;
}

}  // namespace kelmora::platform
