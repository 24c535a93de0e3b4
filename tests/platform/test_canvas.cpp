/*
 * Checks the drawing layer two ways: RecordingCanvas must log each call, measurements included, in
 * order and with its arguments, and PainterCanvas must draw real pixels through QPainter onto a
 * QImage or a QPdfWriter. Pixels are read back with at, and PDF pages are rasterised by
 * renderPdfPage. Each QPainter lives in its own brace scope, so it has finished painting before
 * the image is inspected or the PDF file is read. Texts are converted with gbk::fromUtf8 first,
 * because the canvases lay text out by its byte count.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QGlyphRun>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <QTextLayout>

#include "platform/font_substitutions.h"
#include "platform/gbk.h"
#include "platform/painter_canvas.h"
#include "platform/recording_canvas.h"
#include "tests/platform/temp_folder.h"
#include "tests/support/pdf_render.h"

namespace kelmora::platform {
namespace {

// Builds an opaque picture of one colour. The alpha byte is forced to 0xFF, so callers pass only
// 0xRRGGBB.
Picture solid(std::string name, int width, int height, std::uint32_t rgb) {
    Picture p{std::move(name), width, height, {}};
    p.pixels.assign(static_cast<std::size_t>(width * height), 0xFF000000u | rgb);
    return p;
}

// Drops the alpha byte so that expectations can be written as plain 0xRRGGBB.
QRgb at(const QImage& image, int x, int y) {
    return image.pixel(x, y) & 0xFFFFFFu;
}

// A query such as textExtent is logged as well, as a Measure op, so five calls give five ops.
TEST(RecordingCanvas, KeepsEveryOperationWithItsArguments) {
    RecordingCanvas canvas;
    const CanvasFont song{"宋体", 10, kBlue, true};
    canvas.setFont(song);
    const TextExtent extent = canvas.textExtent(gbk::fromUtf8("测试"));
    canvas.textOut(5, 6, gbk::fromUtf8("字"));
    canvas.line(1, 2, 3, 4);
    canvas.drawPicture(solid("ln11", 2, 2, 0), {7, 8, 9, 10}, RasterOp::And);

    // Two characters of 13 pixels each give a width of 26.
    EXPECT_EQ(extent, (TextExtent{26, 16})) << "the fixed measure: 13 pixels a character at 10 pt";
    EXPECT_EQ(canvas.font(), song);
    const auto& ops = canvas.ops();
    ASSERT_EQ(ops.size(), 5u);
    EXPECT_EQ(std::get<canvas_op::Font>(ops[0]).font, song);
    EXPECT_EQ(std::get<canvas_op::Measure>(ops[1]).extent, extent);
    EXPECT_EQ(std::get<canvas_op::Text>(ops[2]).text, gbk::fromUtf8("字"));
    EXPECT_EQ(std::get<canvas_op::Line>(ops[3]).y2, 4);
    const auto picture = std::get<canvas_op::Picture>(ops[4]);
    EXPECT_EQ(picture.name, "ln11");
    EXPECT_EQ(picture.rect, (Rect{7, 8, 9, 10}));
    EXPECT_EQ(picture.op, RasterOp::And);
}

// The title "Kelmora" and every other Latin text comes from a Latin face
// (the Chinese faces' own Latin "l" reads as "1"); Chinese text from the
// Chinese face of the same design face.
TEST(FontSubstitutions, LatinFromALatinFaceAndChineseFromTheChineseFace) {
    // The loop below uses only the first two of the three substitute faces, one for Latin and one
    // for Chinese. Sorting both lists means the order of the glyph runs doesn't matter.
    installFontSubstitutions();
    // Each face twice, in both orders: what one draws must not decide the other.
    for (const char* face : {"宋体", "楷体_GB2312", "MS Sans Serif", "楷体_GB2312", "宋体"}) {
        const QStringList faces = substituteFaces(QString::fromUtf8(face));
        ASSERT_EQ(faces.size(), 3) << face;
        QFont font(QString::fromUtf8(face));
        font.setPixelSize(21);
        font.setBold(true);
        QTextLayout layout(QStringLiteral("Kelmora 命盘"), font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        QStringList drawnWith;
        for (const QGlyphRun& run : layout.glyphRuns()) {
            drawnWith << run.rawFont().familyName().toLower();
        }
        drawnWith.sort();
        QStringList expected{faces[0].toLower(), faces[1].toLower()};
        expected.sort();
        EXPECT_EQ(drawnWith.join(u',').toStdString(), expected.join(u',').toStdString()) << face;
    }
}

// Texts are laid out by their bytes: four one-byte blanks take two
// characters' room in every design face, whatever the Latin face's blank is.
TEST(PainterCanvas, ABlankIsHalfACharacterWide) {
    // Each blank is one byte and each Chinese character is two bytes in GBK. So "    测" has 4+2
    // bytes and "测  测" has 2+2+2 bytes, and both take the room of three characters.
    QImage image(200, 50, QImage::Format_RGB32);
    QPainter painter(&image);
    PainterCanvas canvas(painter, 96);
    for (const char* face : {"宋体", "楷体_GB2312", "MS Sans Serif"}) {
        for (const int size : {10, 20}) {
            canvas.setFont({face, size, kBlack, false});
            const int threeCharacters = canvas.textExtent(gbk::fromUtf8("测测测")).width;
            EXPECT_EQ(canvas.textExtent(gbk::fromUtf8("    测")).width, threeCharacters)
                << face << " " << size;
            EXPECT_EQ(canvas.textExtent(gbk::fromUtf8("测  测")).width, threeCharacters)
                << face << " " << size;
        }
    }
}

// The picture colours are ANDed per channel with the green background 0,200,100. Grey gives
// 200&128=128 and 100&128=0, which is 0x008000. White leaves 0xC8,0x64 unchanged. Copy replaces
// the pixels outright. Pictures smaller than their target are stretched to fill it.
TEST(PainterCanvas, AndDarkensAndWhiteLeavesTheImageAlone) {
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(QColor(0, 200, 100));
    {
        QPainter painter(&image);
        PainterCanvas canvas(painter, 96);
        // A raster device can AND directly, so no layer is needed.
        EXPECT_FALSE(canvas.andThroughLayer());
        canvas.drawPicture(solid("grey", 2, 2, 0x808080), {0, 0, 20, 20}, RasterOp::And);
        canvas.drawPicture(solid("white", 1, 1, 0xFFFFFF), {20, 0, 20, 20}, RasterOp::And);
        canvas.drawPicture(solid("grey", 1, 1, 0x808080), {40, 0, 20, 20}, RasterOp::Copy);
    }
    EXPECT_EQ(at(image, 10, 10), 0x008000u) << "200 & 128, 100 & 128";
    EXPECT_EQ(at(image, 30, 10), 0x00C864u);
    EXPECT_EQ(at(image, 50, 10), 0x808080u);
    EXPECT_EQ(at(image, 10, 30), 0x00C864u) << "nothing outside the target";
}

// A PDF ignores raster operations: the strips are ANDed in an off-screen
// layer, so their overlap darkens as on screen, and the layer's white hides
// nothing drawn before it.
TEST(PainterCanvas, AndOnAVectorEngineGoesThroughOneLayer) {
    // The writer's scope closes before rendering, so the PDF is complete when it is read.
    const kelmora::testing::ScopedTempFolder dir;
    const std::filesystem::path pdf = dir.path() / "and.pdf";
    {
        QPdfWriter writer(QString::fromStdString(pdf.string()));
        writer.setResolution(96);
        QPainter painter(&writer);
        PainterCanvas canvas(painter, 96);
        EXPECT_TRUE(canvas.andThroughLayer());
        canvas.setBrush(kBlue);
        canvas.fillRect({100, 100, 40, 40});
        // The horizontal strip covers x 50–250, y 50–80, and the vertical strip covers x 50–80, y
        // 50–250. They overlap only around 65,65, where 0xC0 & 0xA0 = 0x80. The white square
        // covers the blue rectangle at 120,120 and must leave it blue.
        canvas.drawPicture(solid("h", 4, 1, 0xC0C0C0), {50, 50, 200, 30}, RasterOp::And);
        canvas.drawPicture(solid("v", 1, 4, 0xA0A0A0), {50, 50, 30, 200}, RasterOp::And);
        canvas.drawPicture(solid("white", 1, 1, 0xFFFFFF), {90, 90, 60, 60}, RasterOp::And);
    }
    const QImage page = testing::renderPdfPage(pdf, 96);
    // A null page means the rasteriser is unavailable, and the assertion message points to the
    // tool the helper needs.
    ASSERT_FALSE(page.isNull()) << "pdftoppm (poppler-utils) is needed";
    EXPECT_EQ(at(page, 65, 65), 0x808080u) << "overlap: C0 & A0";
    EXPECT_EQ(at(page, 200, 65), 0xC0C0C0u);
    EXPECT_EQ(at(page, 65, 200), 0xA0A0A0u);
    EXPECT_EQ(at(page, 120, 120), 0x0000FFu) << "the white picture hides nothing";
    EXPECT_EQ(at(page, 300, 300), 0xFFFFFFu);
}

// A point is pixelsPerInch ÷ 72 canvas pixels whatever the device's own
// resolution, so the on-screen paper measures like a 96-per-inch page; text is
// placed by the top-left corner of its cell.
TEST(PainterCanvas, PointsFollowTheCanvasResolutionAndTextHangsFromItsTop) {
    const CanvasFont font{"宋体", 10, kBlack, false};
    const std::string text = gbk::fromUtf8("测试字宽");
    auto measureOn = [&](int deviceDpi) {
        QImage device(200, 100, QImage::Format_RGB32);
        // Converts dots per inch to dots per metre, for example 96 / 0.0254 ≈ 3779.
        device.setDotsPerMeterX(static_cast<int>(deviceDpi / 0.0254));
        device.setDotsPerMeterY(static_cast<int>(deviceDpi / 0.0254));
        QPainter painter(&device);
        PainterCanvas canvas(painter, 96);
        canvas.setFont(font);
        return canvas.textExtent(text);
    };
    const TextExtent at96 = measureOn(96);
    // 10 pt at 96 per inch is 10 × 96 / 72 ≈ 13.3 pixels per character, about 53 for four. The
    // tolerance allows for rounding.
    EXPECT_NEAR(at96.width, 4 * 13, 4) << "four characters of 13⅓ pixels";
    EXPECT_EQ(measureOn(300), at96);
    EXPECT_EQ(painterMeasurer(96)(font, text), at96) << "the recording canvas measures the same";

    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        PainterCanvas canvas(painter, 96);
        canvas.setFont(font);
        canvas.setTransparentText(true);
        canvas.textOut(20, 30, text);
    }
    int top = image.height(), bottom = -1, left = image.width();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Every pixel darker than mid-grey counts as ink. The box it forms must begin at or
            // below y 30, end within one text height, and start within a few pixels right of x 20.
            if (qGray(image.pixel(x, y)) < 128) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
            }
        }
    }
    ASSERT_GE(bottom, 0) << "the text was drawn";
    EXPECT_GE(top, 30);
    EXPECT_LT(bottom, 30 + at96.height);
    EXPECT_GE(left, 20);
    EXPECT_LT(left, 24);
}

}  // namespace
}  // namespace kelmora::platform
