// Draws the pictures of the resource library: the main window's background
// tile and emblem, the preview's paper tile and the six page borders. The
// BMPs it writes are committed beside the .rc that names them, so a build
// needs no fonts of its own; run it again after changing a picture:
//
//   kelmora-draw-pictures resources/pictures [--preview DIR]
//
// --preview also writes PNGs that show the pictures in place: the tile over
// whole screens, the emblem over the tile, and each border laid on a page the
// way the page painter lays it (stretched, ANDed onto the paper).
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QtMath>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "platform/keyed_image.h"
#include "platform/painter_canvas.h"
#include "platform/recording_canvas.h"
#include "platform/ui/fonts.h"
#include "platform/ui/glyphs.h"
#include "print/page.h"

namespace {

namespace platform = kelmora::platform;
namespace print = kelmora::print;

// ---------------------------------------------------------------- the files

bool saveBmp(const QImage& image, const QString& path) {
    // A bitmap resource is a 24-bit DIB: no alpha, no palette.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    if (!rgb.save(path, "BMP")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

/// Every picture is drawn with the same deterministic random numbers, so a
/// second run writes the same files.
QRandomGenerator seeded(quint32 seed) {
    return QRandomGenerator(seed);
}

// ------------------------------------------------------ background: backbmp

constexpr int kTile = 64;
const QColor kSilk(180, 186, 212);

/// Draws paint once for each of the nine copies of the tile around it, so
/// whatever crosses an edge comes back in on the other side: no seams.
void wrapped(QPainter& p, int w, int h, const std::function<void(QPainter&)>& paint) {
    for (int dy = -h; dy <= h; dy += h) {
        for (int dx = -w; dx <= w; dx += w) {
            p.save();
            p.translate(dx, dy);
            paint(p);
            p.restore();
        }
    }
}

void drawFlower(QPainter& p, QPointF c, double r, const QColor& petal, const QColor& heart) {
    p.setPen(Qt::NoPen);
    p.setBrush(petal);
    for (int i = 0; i < 4; ++i) {
        p.save();
        p.translate(c);
        p.rotate(i * 90.0);
        QPainterPath leaf;
        leaf.moveTo(0, 0);
        leaf.cubicTo(r * 0.55, -r * 0.35, r * 0.45, -r, 0, -r);
        leaf.cubicTo(-r * 0.45, -r, -r * 0.55, -r * 0.35, 0, 0);
        p.drawPath(leaf);
        p.restore();
    }
    p.setBrush(heart);
    p.drawEllipse(c, r * 0.28, r * 0.28);
}

/// A quiet brocade ground (锦地): a diamond lattice of double threads with a
/// four-petal flower where the threads cross and a seed in every diamond.
QImage drawBackTile() {
    QImage tile(kTile, kTile, QImage::Format_RGB32);
    tile.fill(kSilk);
    QPainter p(&tile);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor light(197, 202, 225);
    const QColor dark(162, 168, 198);
    wrapped(p, kTile, kTile, [&](QPainter& q) {
        for (const auto& [pen, shift] :
             {std::pair{QPen(light, 1.1), 0.8}, std::pair{QPen(dark, 1.1), -0.4}}) {
            q.setPen(pen);
            q.drawLine(QPointF(0, shift), QPointF(kTile, kTile + shift));
            q.drawLine(QPointF(0, kTile + shift), QPointF(kTile, shift));
        }
    });
    wrapped(p, kTile, kTile, [&](QPainter& q) {
        drawFlower(q, QPointF(0, 0), 7.5, QColor(156, 162, 194), QColor(206, 210, 230));
        drawFlower(q, QPointF(kTile / 2.0, kTile / 2.0), 7.5, QColor(156, 162, 194),
                   QColor(206, 210, 230));
        q.setPen(Qt::NoPen);
        q.setBrush(QColor(166, 172, 202));
        q.drawEllipse(QPointF(kTile / 2.0, 0), 1.8, 1.8);
        q.drawEllipse(QPointF(0, kTile / 2.0), 1.8, 1.8);
    });
    return tile;
}

QColor meanColour(const QImage& image) {
    double r = 0, g = 0, b = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            r += c.red();
            g += c.green();
            b += c.blue();
        }
    }
    const double n = double(image.width()) * image.height();
    return QColor(qRound(r / n), qRound(g / n), qRound(b / n));
}

// ----------------------------------------------------- foreground: frontbmp

constexpr int kEmblem = 420;

const QColor kBronze(112, 68, 28);
const QColor kGoldLine(214, 172, 84);
const QColor kIvory(245, 234, 200);
const QColor kCinnabar(160, 32, 30);
const QColor kInk(36, 30, 28);
const QColor kTrigramGold(242, 206, 112);

/// The yin-yang, south at the top: the light half rises on the left (east)
/// to its head at the top, the dark half on the right to its head below.
void drawTaiji(QPainter& p, QPointF c, double r) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 246, 232));
    p.drawEllipse(c, r, r);
    const QPainterPath dark = kelmora::platform::yinYangDarkHalf(c, r);
    p.setBrush(kInk);
    p.drawPath(dark);
    p.drawEllipse(QPointF(c.x(), c.y() - r / 2), r * 0.14, r * 0.14);
    p.setBrush(QColor(250, 246, 232));
    p.drawEllipse(QPointF(c.x(), c.y() + r / 2), r * 0.14, r * 0.14);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kInk, 1.6));
    p.drawEllipse(c, r, r);
}

/// One trigram: three bars read from the centre outwards (the first line is
/// the innermost); lines[i] true for a whole (yang) line.
void drawTrigram(QPainter& p, QPointF c, double angle, double innerRadius,
                 const std::array<bool, 3>& lines) {
    p.save();
    p.translate(c);
    p.rotate(angle);
    p.setPen(Qt::NoPen);
    p.setBrush(kTrigramGold);
    const double length = 40, thick = 6, pitch = 11, gap = 8;
    for (int i = 0; i < 3; ++i) {
        const double y = -(innerRadius + i * pitch) - thick;
        if (lines[static_cast<std::size_t>(i)]) {
            p.drawRoundedRect(QRectF(-length / 2, y, length, thick), 1.2, 1.2);
        } else {
            const double half = (length - gap) / 2;
            p.drawRoundedRect(QRectF(-length / 2, y, half, thick), 1.2, 1.2);
            p.drawRoundedRect(QRectF(gap / 2, y, half, thick), 1.2, 1.2);
        }
    }
    p.restore();
}

/// 太极 within the eight trigrams in their earlier-heaven order, within a ring
/// of the twelve branches with their animals, on a bronze plate; south at
/// the top, as the old charts draw it. Everything outside the plate is the
/// key colour, which the window leaves out.
QImage drawEmblem(const QColor& key) {
    QImage art(kEmblem, kEmblem, QImage::Format_ARGB32_Premultiplied);
    art.fill(Qt::transparent);
    QPainter p(&art);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QPointF c(kEmblem / 2.0, kEmblem / 2.0);

    // The plate: bronze rim with a gold thread, the ivory band of the
    // branches, the cinnabar band of the trigrams, the inner rim.
    p.setPen(Qt::NoPen);
    p.setBrush(kBronze);
    p.drawEllipse(c, 206, 206);
    p.setBrush(kIvory);
    p.drawEllipse(c, 194, 194);
    p.setBrush(kBronze);
    p.drawEllipse(c, 146, 146);
    p.setBrush(kCinnabar);
    p.drawEllipse(c, 141, 141);
    p.setBrush(kBronze);
    p.drawEllipse(c, 96, 96);
    p.setBrush(kIvory);
    p.drawEllipse(c, 91, 91);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kGoldLine, 1.5));
    p.drawEllipse(c, 200, 200);
    p.drawEllipse(c, 143.5, 143.5);
    p.drawEllipse(c, 93.5, 93.5);

    // Twelve branches (子 at the bottom, the north) with their animals; the
    // lower half is turned so that it reads upright from inside the ring.
    static const char* const kBranches[12] = {"子鼠", "丑牛", "寅虎", "卯兔", "辰龙", "巳蛇",
                                              "午马", "未羊", "申猴", "酉鸡", "戌狗", "亥猪"};
    // Only Chinese here: centred by the Kai face's own line, not by the
    // Latin face that leads the design face.
    QFont kai(platform::chineseFace(QStringLiteral("楷体_GB2312")));
    kai.setPixelSize(27);
    kai.setBold(true);
    p.setFont(kai);
    for (int k = 0; k < 12; ++k) {
        const double angle = 180.0 + 30.0 * k;  // screen degrees clockwise from the top
        p.save();
        p.translate(c);
        p.rotate(angle);
        p.setPen(QPen(QColor(150, 96, 48), 1.2));
        p.save();
        p.rotate(15.0);
        p.drawLine(QPointF(0, -146), QPointF(0, -194));
        p.restore();
        const double normal = std::fmod(angle, 360.0);
        const bool lowerHalf = normal > 90.0 && normal < 270.0;
        p.translate(0, -170);
        if (lowerHalf) p.rotate(180.0);
        p.setPen(kCinnabar);
        p.drawText(QRectF(-40, -18, 80, 36), Qt::AlignCenter, QString::fromUtf8(kBranches[k]));
        p.restore();
    }

    // Earlier-heaven order, screen degrees clockwise from the top (south):
    // 乾 S, 巽 SW, 坎 W, 艮 NW, 坤 N, 震 NE, 离 E, 兑 SE.
    struct Trigram {
        double angle;
        std::array<bool, 3> lines;
    };
    const Trigram trigrams[8] = {
        {0, {true, true, true}},     {45, {false, true, true}},    {90, {false, true, false}},
        {135, {false, false, true}}, {180, {false, false, false}}, {225, {true, false, false}},
        {270, {true, false, true}},  {315, {true, true, false}},
    };
    for (const Trigram& t : trigrams) drawTrigram(p, c, t.angle, 103, t.lines);
    p.setPen(Qt::NoPen);
    p.setBrush(kTrigramGold);
    for (int i = 0; i < 8; ++i) {
        const double a = qDegreesToRadians(22.5 + 45.0 * i - 90.0);
        p.drawEllipse(c + QPointF(std::cos(a), std::sin(a)) * 122.0, 3.0, 3.0);
    }

    drawTaiji(p, c, 80);
    p.end();

    // Flatten onto the key colour. A plate pixel that happens to come out as
    // the key exactly would vanish, so it is moved by one step of blue.
    QImage flat(kEmblem, kEmblem, QImage::Format_RGB32);
    for (int y = 0; y < kEmblem; ++y) {
        for (int x = 0; x < kEmblem; ++x) {
            const QRgb a = art.pixel(x, y);
            const int alpha = qAlpha(a);
            QRgb out = key.rgb();
            if (alpha > 0) {
                const auto blend = [&](int src, int dst) {
                    return std::clamp(src + dst * (255 - alpha) / 255, 0, 255);
                };
                out = qRgb(blend(qRed(a), key.red()), blend(qGreen(a), key.green()),
                           blend(qBlue(a), key.blue()));
                if (out == key.rgb()) out = qRgb(key.red(), key.green(), key.blue() ^ 1);
            }
            flat.setPixel(x, y, out);
        }
    }
    return flat;
}

// ----------------------------------------------------- paper tile: pageback

constexpr int kPaper = 128;

/// Light rice paper: an even warm ground, a faint grain and a few fibres.
QImage drawPaperTile() {
    QImage tile(kPaper, kPaper, QImage::Format_RGB32);
    QRandomGenerator random = seeded(936);
    for (int y = 0; y < kPaper; ++y) {
        for (int x = 0; x < kPaper; ++x) {
            const int grain = random.bounded(5) - 2;
            tile.setPixel(x, y, qRgb(251 + std::min(grain, 4), 247 + grain, 235 + grain));
        }
    }
    QPainter p(&tile);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 26; ++i) {
        const QPointF a(random.bounded(double(kPaper)), random.bounded(double(kPaper)));
        const double angle = random.bounded(2 * M_PI);
        const double length = 6 + random.bounded(16.0);
        const QPointF b = a + QPointF(std::cos(angle), std::sin(angle)) * length;
        const QPointF bend =
            (a + b) / 2 + QPointF(random.bounded(6.0) - 3, random.bounded(6.0) - 3);
        const bool darker = random.bounded(3) != 0;
        const QColor colour = darker ? QColor(232, 224, 204, 150) : QColor(255, 253, 246, 200);
        wrapped(p, kPaper, kPaper, [&](QPainter& q) {
            QPainterPath fibre;
            fibre.moveTo(a);
            fibre.quadTo(bend, b);
            q.setPen(QPen(colour, 0.8));
            q.setBrush(Qt::NoBrush);
            q.drawPath(fibre);
        });
    }
    return tile;
}

// ------------------------------------------------------------- page borders

// A border strip is a band kThick thick between two rails, drawn here lying
// down (its length along x); the vertical strip is the same band turned.
// The page stretches a strip whole over the page edge plus one character
// and overlaps the strips at the corners, so the band is laid out for that:
// it starts with a cap across the band at the inner rail of the crossing
// strip, and ends with a cap where the crossing strip's inner rail falls
// when the strip is stretched; nothing is drawn beyond either cap. Each
// corner thus shows the same cut-in square, the rails of both strips running
// into it, whichever strip lies on top.
constexpr int kThick = 24;
constexpr int kHorizontalLength = 720;
constexpr int kVerticalLength = 1050;
constexpr double kRailA = 2.0;  // centre of the outer rail
constexpr double kRailB = 22.0;
constexpr double kRailWidth = 2.0;
constexpr double kMotifTop = 5.0;  // the motifs keep to y in [5, 19]
constexpr double kMotifBottom = 19.0;

using Motif = std::function<void(QPainter&, double from, double to)>;

QImage drawBand(int length, double farCap, const QColor& ink, const Motif& motif) {
    QImage band(length, kThick, QImage::Format_RGB32);
    band.fill(Qt::white);
    QPainter p(&band);
    p.setRenderHint(QPainter::Antialiasing);
    const double startCap = kRailB;
    const QPen rail(ink, kRailWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    p.setPen(rail);
    p.drawLine(QPointF(startCap, kRailA), QPointF(farCap, kRailA));
    p.drawLine(QPointF(startCap, kRailB), QPointF(farCap, kRailB));
    p.drawLine(QPointF(startCap, kRailA), QPointF(startCap, kRailB));
    p.drawLine(QPointF(farCap, kRailA), QPointF(farCap, kRailB));
    const double inset = kRailWidth / 2 + 3;
    p.save();
    p.setClipRect(QRectF(startCap + inset, 0, farCap - startCap - 2 * inset, kThick));
    motif(p, startCap + inset, farCap - inset);
    p.restore();
    return band;
}

/// Splits [from, to] into whole units of about the given width, centred.
struct Units {
    double start;
    double width;
    int count;
};
Units units(double from, double to, double aboutWidth) {
    const int n = std::max(1, static_cast<int>(std::lround((to - from) / aboutWidth)));
    return Units{from, (to - from) / n, n};
}

/// 回纹: a running square spiral on a base line, each key turning inwards.
Motif fretMotif(const QColor& ink) {
    return [ink](QPainter& p, double from, double to) {
        const Units u = units(from, to, 16.0);
        const double top = kMotifTop + 0.5, bottom = kMotifBottom - 0.5;
        const double h = bottom - top;
        p.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        for (int i = 0; i < u.count; ++i) {
            const double x = u.start + i * u.width;
            const double w = u.width;
            QPainterPath key;
            key.moveTo(x, bottom);
            key.lineTo(x + w * 0.25, bottom);
            key.lineTo(x + w * 0.25, top);
            key.lineTo(x + w * 0.9, top);
            key.lineTo(x + w * 0.9, top + h * 0.72);
            key.lineTo(x + w * 0.5, top + h * 0.72);
            key.lineTo(x + w * 0.5, top + h * 0.36);
            key.lineTo(x + w * 0.68, top + h * 0.36);
            p.drawPath(key);
            p.drawLine(QPointF(x + w * 0.25, bottom), QPointF(x + w, bottom));
        }
    };
}

/// 云纹: rolling cloud scrolls, each a pair of curls joined by a wave.
Motif cloudMotif(const QColor& ink) {
    return [ink](QPainter& p, double from, double to) {
        const Units u = units(from, to, 28.0);
        const double mid = (kMotifTop + kMotifBottom) / 2;
        p.setPen(QPen(ink, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        for (int i = 0; i < u.count; ++i) {
            const double x = u.start + i * u.width;
            const double w = u.width;
            QPainterPath cloud;
            // The wave from the lower curl of this unit to the upper curl.
            cloud.moveTo(x + w * 0.22, mid + 2.5);
            cloud.cubicTo(x + w * 0.45, mid + 7.5, x + w * 0.55, mid - 7.5, x + w * 0.78,
                          mid - 2.5);
            p.drawPath(cloud);
            // Curls: an outer turn and an inner turn of a spiral.
            const auto curl = [&](QPointF c, double r, bool clockwise) {
                QPainterPath s;
                const double sweep = clockwise ? -300 : 300;
                s.arcMoveTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), clockwise ? 270 : 90);
                s.arcTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), clockwise ? 270 : 90, sweep);
                const double r2 = r * 0.5;
                s.arcTo(
                    QRectF(c.x() - r2, c.y() - r2 + (clockwise ? -r2 : r2) * 0.0, 2 * r2, 2 * r2),
                    clockwise ? 330 : 30, clockwise ? -240 : 240);
                p.drawPath(s);
            };
            curl(QPointF(x + w * 0.2, mid - 1.0), 5.2, false);
            curl(QPointF(x + w * 0.8, mid + 1.0), 5.2, true);
            p.drawPoint(QPointF(x + w * 0.5, kMotifTop + 1.0));
            p.drawPoint(QPointF(x + w * 0.5, kMotifBottom - 1.0));
        }
    };
}

/// 万字: swastika keys linked into an endless band (万字不到头).
Motif wanMotif(const QColor& ink) {
    return [ink](QPainter& p, double from, double to) {
        const Units u = units(from, to, 20.0);
        const double mid = (kMotifTop + kMotifBottom) / 2;
        const double arm = 6.0;
        p.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        for (int i = 0; i < u.count; ++i) {
            const QPointF c(u.start + (i + 0.5) * u.width, mid);
            QPainterPath wan;
            // The cross and its four hooks, turning the same way.
            wan.moveTo(c + QPointF(-arm, 0));
            wan.lineTo(c + QPointF(arm, 0));
            wan.moveTo(c + QPointF(0, -arm));
            wan.lineTo(c + QPointF(0, arm));
            wan.moveTo(c + QPointF(0, -arm));
            wan.lineTo(c + QPointF(arm, -arm));
            wan.moveTo(c + QPointF(arm, 0));
            wan.lineTo(c + QPointF(arm, arm));
            wan.moveTo(c + QPointF(0, arm));
            wan.lineTo(c + QPointF(-arm, arm));
            wan.moveTo(c + QPointF(-arm, 0));
            wan.lineTo(c + QPointF(-arm, -arm));
            p.drawPath(wan);
            // The link to the next key runs along the middle.
            if (i + 1 < u.count) {
                p.drawLine(c + QPointF(arm, 0), c + QPointF(u.width - arm, 0));
            }
        }
    };
}

/// 如意: the heads of the ruyi sceptre, a heart of two curled lobes, on a
/// middle thread; neighbours turn to each other, tip to tip and back to back.
Motif ruyiMotif(const QColor& ink) {
    return [ink](QPainter& p, double from, double to) {
        const Units u = units(from, to, 18.0);
        const double mid = (kMotifTop + kMotifBottom) / 2;
        p.setPen(QPen(ink, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(u.start, mid), QPointF(u.start + u.count * u.width, mid));
        for (int i = 0; i < u.count; ++i) {
            p.save();
            p.translate(u.start + (i + 0.5) * u.width, mid);
            // Drawn with the tip down the local y axis, then laid along the band.
            p.rotate(i % 2 == 0 ? -90.0 : 90.0);
            QPainterPath head;
            head.moveTo(0, 5.5);
            head.cubicTo(-2.5, 3.0, -6.8, 1.5, -6.8, -1.8);
            head.arcTo(QRectF(-6.8, -5.3, 7.0, 7.0), 180, -180);
            head.arcTo(QRectF(-0.2, -5.3, 7.0, 7.0), 180, -180);
            head.cubicTo(6.8, 1.5, 2.5, 3.0, 0, 5.5);
            // An opaque light fill hides the thread behind the head.
            const auto light = [](int c) { return 255 - (255 - c) / 4; };
            p.setBrush(QColor(light(ink.red()), light(ink.green()), light(ink.blue())));
            p.drawPath(head);
            p.setBrush(Qt::NoBrush);
            p.drawArc(QRectF(-4.8, -3.4, 3.0, 3.0), 90 * 16, -270 * 16);
            p.drawArc(QRectF(1.8, -3.4, 3.0, 3.0), 90 * 16, 270 * 16);
            p.restore();
        }
    };
}

/// 龟背: a chain of hexagons, the turtle's shell, each with a seed.
Motif shellMotif(const QColor& ink) {
    return [ink](QPainter& p, double from, double to) {
        const Units u = units(from, to, 16.0);
        const double mid = (kMotifTop + kMotifBottom) / 2;
        const double h = (kMotifBottom - kMotifTop) / 2;
        p.setPen(QPen(ink, 1.4, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        for (int i = 0; i < u.count; ++i) {
            const double x = u.start + i * u.width;
            const double w = u.width;
            QPolygonF hex;
            hex << QPointF(x, mid) << QPointF(x + w * 0.25, mid - h)
                << QPointF(x + w * 0.75, mid - h) << QPointF(x + w, mid)
                << QPointF(x + w * 0.75, mid + h) << QPointF(x + w * 0.25, mid + h);
            p.setBrush(Qt::NoBrush);
            p.drawPolygon(hex);
            p.setBrush(ink);
            p.setPen(Qt::NoPen);
            p.drawEllipse(QPointF(x + w / 2, mid), 1.6, 1.6);
            p.setPen(QPen(ink, 1.4, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        }
    };
}

/// 缠枝: a winding stem with a leaf and a small flower in every bay.
Motif vineMotif(const QColor& ink) {
    return [ink](QPainter& p, double from, double to) {
        const Units u = units(from, to, 30.0);
        const double mid = (kMotifTop + kMotifBottom) / 2;
        const double amp = 4.2;
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(ink, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath stem;
        stem.moveTo(u.start, mid);
        for (int i = 0; i < u.count; ++i) {
            const double x = u.start + i * u.width;
            const double w = u.width;
            stem.cubicTo(x + w * 0.18, mid - amp * 1.35, x + w * 0.32, mid - amp * 1.35,
                         x + w * 0.5, mid);
            stem.cubicTo(x + w * 0.68, mid + amp * 1.35, x + w * 0.82, mid + amp * 1.35, x + w,
                         mid);
        }
        p.drawPath(stem);
        for (int i = 0; i < u.count; ++i) {
            const double x = u.start + i * u.width;
            const double w = u.width;
            for (int side = 0; side < 2; ++side) {
                const double dir = side == 0 ? 1.0 : -1.0;  // below the crest, then above
                const double bx = x + w * (side == 0 ? 0.25 : 0.75);
                // A flower in the bay the stem leaves open.
                const QPointF f(bx, mid + dir * 3.6);
                p.setPen(Qt::NoPen);
                p.setBrush(ink);
                for (int k = 0; k < 5; ++k) {
                    const double a = qDegreesToRadians(72.0 * k - 90.0);
                    p.drawEllipse(f + QPointF(std::cos(a), std::sin(a)) * 1.9, 1.15, 1.15);
                }
                p.setBrush(Qt::white);
                p.drawEllipse(f, 0.8, 0.8);
                // A leaf off the stem, pointing along the band.
                p.setBrush(QColor(ink.red(), ink.green(), ink.blue(), 150));
                QPainterPath leaf;
                const QPointF root(x + w * (side == 0 ? 0.5 : 1.0), mid);
                const double lx = root.x() - w * 0.13;
                leaf.moveTo(root);
                leaf.quadTo(QPointF(lx + 1.5, mid + dir * 5.5), QPointF(lx - 3, mid + dir * 5.0));
                leaf.quadTo(QPointF(lx + 1.0, mid + dir * 2.0), root);
                p.drawPath(leaf);
            }
        }
    };
}

struct Border {
    const char* name;
    QColor ink;
    Motif (*motif)(const QColor&);
};

const Border kBorders[6] = {
    {"回纹", QColor(128, 28, 24), fretMotif}, {"云纹", QColor(30, 50, 110), cloudMotif},
    {"万字", QColor(96, 52, 20), wanMotif},   {"如意", QColor(24, 84, 60), ruyiMotif},
    {"龟背", QColor(34, 30, 30), shellMotif}, {"缠枝", QColor(120, 26, 48), vineMotif},
};

/// Where the page lays the strips on its paper at zoom 1, its character cell
/// measured as the page measures it: the page's own geometry.
print::BorderPlaces pageBorder() {
    platform::RecordingCanvas canvas(platform::painterMeasurer(96.0));
    const platform::TextExtent cell = print::pageCharacterCell(canvas, 1.0f);
    return print::borderPlaces(1.0f, print::kPaperWidth, print::kPaperHeight, cell, kThick, kThick);
}

/// The far cap, in strip units: where the crossing strip's inner rail lands
/// once the page has stretched the strip's length over stretched paper
/// units, the crossing strip starting crossing units from this one's start.
double farCap(int length, int crossing, int stretched) {
    return (crossing + kRailA) * length / double(stretched);
}

QImage horizontalStrip(const Border& b, const print::BorderPlaces& places) {
    const int crossing = places.right.left - places.top.left;
    return drawBand(kHorizontalLength, farCap(kHorizontalLength, crossing, places.top.width), b.ink,
                    b.motif(b.ink));
}

QImage verticalStrip(const Border& b, const print::BorderPlaces& places) {
    const int crossing = places.bottom.top - places.left.top;
    const QImage lying =
        drawBand(kVerticalLength, farCap(kVerticalLength, crossing, places.left.height), b.ink,
                 b.motif(b.ink));
    // Turned a quarter clockwise: its start stays at the top-left corner.
    return lying.transformed(QTransform().rotate(90)).copy(0, 0, kThick, kVerticalLength);
}

// ------------------------------------------------------------------ preview

QImage tiled(const QImage& tile, QSize size) {
    QImage out(size, QImage::Format_RGB32);
    QPainter p(&out);
    p.drawTiledPixmap(QRect(QPoint(0, 0), size), QPixmap::fromImage(tile));
    return out;
}

QRect toQRect(const platform::Rect& r) {
    return QRect(r.left, r.top, r.width, r.height);
}

/// The page as the page painter lays it at zoom 1: paper tiles, then each
/// strip stretched whole over its place and ANDed on.
QImage page(const QImage& paper, const QImage& h, const QImage& v,
            const print::BorderPlaces& places) {
    QImage out = tiled(paper, QSize(print::kPaperWidth, print::kPaperHeight));
    QPainter p(&out);
    p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    for (const platform::Rect& r : {places.top, places.bottom}) p.drawImage(toQRect(r), h);
    for (const platform::Rect& r : {places.left, places.right}) p.drawImage(toQRect(r), v);
    return out;
}

QImage enlarged(const QImage& image, int factor) {
    return image.scaled(image.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

bool writePreview(const QString& dir, const QImage& back, const QImage& front, const QImage& paper,
                  const std::vector<std::pair<QImage, QImage>>& borders,
                  const print::BorderPlaces& places) {
    QDir().mkpath(dir);
    bool ok = true;
    const auto save = [&](const QImage& image, const QString& name) {
        ok = image.save(dir + QLatin1Char('/') + name) && ok;
    };
    save(enlarged(back, 2), QStringLiteral("backbmp-200.png"));
    save(front, QStringLiteral("frontbmp-100.png"));
    save(enlarged(front, 2), QStringLiteral("frontbmp-200.png"));
    save(enlarged(paper, 2), QStringLiteral("pageback-200.png"));
    for (const QSize screen : {QSize(800, 600), QSize(1920, 1080)}) {
        QImage scene = tiled(back, screen);
        QPainter p(&scene);
        const QImage k = platform::keyedByBottomLeft(front);
        p.drawImage((screen.width() - k.width()) / 2, (screen.height() - k.height()) / 2, k);
        p.end();
        save(scene,
             QStringLiteral("emblem-on-tiles-%1x%2.png").arg(screen.width()).arg(screen.height()));
    }
    for (std::size_t n = 0; n < borders.size(); ++n) {
        const QImage sheet = page(paper, borders[n].first, borders[n].second, places);
        save(sheet, QStringLiteral("page-ln%1.png").arg(n + 1));
        // The printed page: white paper.
        QImage white(1, 1, QImage::Format_RGB32);
        white.fill(Qt::white);
        save(page(white, borders[n].first, borders[n].second, places),
             QStringLiteral("print-ln%1.png").arg(n + 1));
        // The four corners at four times their size.
        QImage corners(2 * 4 * 60 + 16, 2 * 4 * 60 + 16, QImage::Format_RGB32);
        corners.fill(Qt::darkGray);
        QPainter p(&corners);
        const QPoint at[4] = {{20, 20}, {734, 20}, {20, 1063}, {734, 1063}};
        for (int i = 0; i < 4; ++i) {
            const QImage cut = sheet.copy(QRect(at[i], QSize(60, 60)));
            p.drawImage((i % 2) * 256, (i / 2) * 256, enlarged(cut, 4));
        }
        p.end();
        save(corners, QStringLiteral("page-ln%1-corners-400.png").arg(n + 1));
        save(enlarged(borders[n].first.copy(0, 0, 240, kThick), 2),
             QStringLiteral("ln%1%2-start-200.png").arg(n + 1).arg(1));
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    kelmora::platform::installFontSubstitutions();
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: kelmora-draw-pictures OUTDIR [--preview DIR]\n");
        return 2;
    }
    const QString out = args.at(1);
    QDir().mkpath(out);

    const QImage back = drawBackTile();
    const QImage front = drawEmblem(meanColour(back));
    const QImage paper = drawPaperTile();
    const print::BorderPlaces places = pageBorder();

    bool ok = saveBmp(back, out + QStringLiteral("/backbmp.bmp"));
    ok = saveBmp(front, out + QStringLiteral("/frontbmp.bmp")) && ok;
    ok = saveBmp(paper, out + QStringLiteral("/pageback.bmp")) && ok;
    std::vector<std::pair<QImage, QImage>> borders;
    for (int n = 1; n <= 6; ++n) {
        const Border& b = kBorders[n - 1];
        const QImage h = horizontalStrip(b, places);
        const QImage v = verticalStrip(b, places);
        ok = saveBmp(h, out + QStringLiteral("/ln%1%2.bmp").arg(n).arg(1)) && ok;
        ok = saveBmp(v, out + QStringLiteral("/ln%1%2.bmp").arg(n).arg(2)) && ok;
        borders.emplace_back(h, v);
    }
    const int preview = args.indexOf(QStringLiteral("--preview"));
    if (preview > 0 && preview + 1 < args.size()) {
        ok = writePreview(args.at(preview + 1), back, front, paper, borders, places) && ok;
    }
    return ok ? 0 : 1;
}
