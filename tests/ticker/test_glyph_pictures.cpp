// Large text drawn from pictures of its glyphs must look as Qt draws it by
// filling the outlines: the same strokes in the same places, the pixels the
// edges partly cover within a few levels of each other.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QRawFont>
#include <QStaticText>
#include <QTextLayout>
#include <algorithm>
#include <cstdlib>

#include "platform/gbk_qt.h"
#include "ticker/ui/glyph_pictures.h"

namespace kelmora::ticker {
namespace {

const QColor kBack(196, 200, 221);
const QColor kBlue(0, 0, 255);

QImage drawn(const QString& text, const QFont& font, GlyphPictures* pictures) {
    const QFontMetrics metrics(font);
    QImage image(metrics.horizontalAdvance(text) + 40, metrics.height() + 20, QImage::Format_RGB32);
    image.fill(kBack);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(kBlue);
    if (pictures) {
        pictures->draw(painter, QPoint(16, 6), text, font, kBlue);
    } else {
        painter.drawStaticText(16, 6, QStaticText(text));
    }
    return image;
}

struct Comparison {
    int ink = 0;    ///< pixels of the reference off the background
    int apart = 0;  ///< pixels more than 3 levels apart in any channel
};

Comparison compare(const QImage& reference, const QImage& other) {
    Comparison result;
    for (int y = 0; y < reference.height(); ++y) {
        for (int x = 0; x < reference.width(); ++x) {
            const QColor a = reference.pixelColor(x, y);
            const QColor b = other.pixelColor(x, y);
            if (a != kBack) ++result.ink;
            const int difference =
                std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                          std::abs(a.blue() - b.blue())});
            if (difference > 3) ++result.apart;
        }
    }
    return result;
}

TEST(GlyphPictures, LargeTextLooksAsQtFillsItsOutlines) {
    // 欢迎使用 Kelmora 2.0 and 推算, with glyphs met twice.
    const QString text = gbk::toQString(
        "\xBB\xB6\xD3\xAD\xCA\xB9\xD3\xC3 Kelmora 2.0 "
        "\xCD\xC6\xCB\xE3\xCD\xC6\xCB\xE3");
    GlyphPictures pictures;
    for (const int pixels : {75, 112}) {
        QFont font = QApplication::font();
        font.setPixelSize(pixels);
        ASSERT_TRUE(GlyphPictures::outlinesFilled(font)) << pixels;
        const QImage filled = drawn(text, font, nullptr);
        const QImage fromPictures = drawn(text, font, &pictures);
        const QImage again = drawn(text, font, &pictures);  // from the kept pictures
        EXPECT_EQ(again, fromPictures) << pixels;
        const Comparison c = compare(filled, fromPictures);
        EXPECT_GT(c.ink, 1000) << pixels;
        EXPECT_EQ(c.apart, 0) << pixels << " px: " << c.apart << " of " << c.ink
                              << " inked pixels differ";
    }
    QFont small = QApplication::font();
    small.setPixelSize(37);
    EXPECT_FALSE(GlyphPictures::outlinesFilled(small)) << "Qt keeps these glyphs itself";
}

// A glyph's number means something only within its face: a Chinese glyph
// taken from the face that stands in for the Latin one must not be drawn
// from the picture of the Latin glyph with the same number.
TEST(GlyphPictures, GlyphsOfTwoFacesWithTheSameNumberStayApart) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(80);
    const auto glyphsOf = [&font](const QString& text) {
        QTextLayout layout(text, font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        return layout.glyphRuns();
    };
    // The glyph numbers of the Latin face, and of each face standing in for
    // it for Chinese punctuation, full-width forms and ideographs.
    const QRawFont latinFace = QRawFont::fromFont(font);
    QHash<quint32, QChar> latinByGlyph;
    for (char16_t c = u'!'; c < 0x2000; ++c) {
        const QList<quint32> glyph = latinFace.glyphIndexesForString(QString(QChar(c)));
        if (latinFace.supportsCharacter(QChar(c)) && glyph.size() == 1 && glyph[0] != 0)
            latinByGlyph.insert(glyph[0], QChar(c));
    }
    QString chinese;
    for (char16_t c = 0x3000; c < 0x3100; ++c) chinese += QChar(c);
    for (char16_t c = 0xFF01; c < 0xFF5F; ++c) chinese += QChar(c);
    for (char16_t c = 0x4E00; c < 0x9FA5; ++c) chinese += QChar(c);
    QList<QRawFont> standIns;
    for (const QGlyphRun& run : glyphsOf(chinese)) {
        if (run.rawFont().familyName() != latinFace.familyName() &&
            !standIns.contains(run.rawFont()))
            standIns.append(run.rawFont());
    }
    // A pair whose two glyphs, as laid out together, come from two faces
    // under the same number.
    QString pair;
    for (qsizetype i = 0; i < chinese.size() && pair.isEmpty(); ++i) {
        for (const QRawFont& face : standIns) {
            if (!face.supportsCharacter(chinese[i])) continue;
            const QList<quint32> glyph = face.glyphIndexesForString(QString(chinese[i]));
            if (glyph.size() != 1 || !latinByGlyph.contains(glyph[0])) continue;
            const QString candidate = QString(latinByGlyph[glyph[0]]) + chinese[i];
            const QList<QGlyphRun> runs = glyphsOf(candidate);
            if (runs.size() == 2 && runs[0].glyphIndexes() == runs[1].glyphIndexes())
                pair = candidate;
            break;
        }
    }
    if (pair.isEmpty()) GTEST_SKIP() << "no Chinese glyph shares a number with a Latin one here";
    GlyphPictures pictures;
    const QImage filled = drawn(pair, font, nullptr);
    EXPECT_EQ(drawn(pair, font, &pictures), drawn(pair, font, &pictures));
    EXPECT_EQ(compare(filled, drawn(pair, font, &pictures)).apart, 0) << pair.toStdString();
}

}  // namespace
}  // namespace kelmora::ticker
