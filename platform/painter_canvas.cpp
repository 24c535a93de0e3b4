#include "platform/painter_canvas.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/font_substitutions.h"
#include "platform/gbk_qt.h"
#include "platform/keyed_image.h"

namespace kelmora::platform {
namespace {

QColor toQColor(Color c) {
    return QColor(c.r, c.g, c.b);
}

// The AND layer of a vector engine needs no more detail than the pictures
// have: they are drawn for a paper of 96 per inch, so the layer has the
// screen's resolution (a page-sized image at printer resolution would take
// hundreds of megabytes and make a PDF slow to write).
constexpr double kLayerPixelsPerInch = 96.0;

/// One line of text as the canvas draws it: blanks half a character wide.
struct LaidOutText {
    QTextLayout layout;
    QTextLine line;

    LaidOutText(const QString& text, const QFont& font, const QPaintDevice* device)
        : layout(text, font, device) {
        layout.setFormats(halfWidthBlanks(text, font));
        layout.beginLayout();
        line = layout.createLine();
        layout.endLayout();
    }

    int width() const { return qRound(line.horizontalAdvance()); }
};

}  // namespace

QFont toQFont(const CanvasFont& font, double pixelsPerInch, double deviceDpi) {
    installFontSubstitutions();
    QFont qfont(QString::fromUtf8(font.face.data(), static_cast<qsizetype>(font.face.size())));
    // Qt sizes a point by the device's own resolution; the canvas's point
    // takes pixelsPerInch ÷ 72 pixels.
    const double points = font.size * pixelsPerInch / (deviceDpi > 0 ? deviceDpi : 96.0);
    qfont.setPointSizeF(std::max(points, 0.5));
    qfont.setBold(font.bold);
    qfont.setStyleStrategy(QFont::PreferAntialias);
    return qfont;
}

PainterCanvas::PainterCanvas(QPainter& painter, double pixelsPerInch)
    : painter_(painter),
      pixelsPerInch_(pixelsPerInch),
      // Only the raster engine (images, widgets' backing stores) carries out
      // raster operations; the PDF engine claims them and ignores them.
      directAnd_(painter.paintEngine() != nullptr &&
                 painter.paintEngine()->type() == QPaintEngine::Raster) {
    setFont(font_);
    setPen(kBlack, 1);
    setBrush(kWhite);
    painter_.setBackgroundMode(Qt::TransparentMode);
}

PainterCanvas::~PainterCanvas() {
    flush();
}

void PainterCanvas::setFont(const CanvasFont& font) {
    font_ = font;
    const QPaintDevice* device = painter_.device();
    qfont_ = toQFont(font, pixelsPerInch_, device ? device->logicalDpiY() : 96.0);
    painter_.setFont(qfont_);
}

TextExtent PainterCanvas::textExtent(std::string_view gbkText) {
    const QFontMetrics metrics(qfont_, painter_.device());
    const LaidOutText text(gbk::toQString(gbkText), qfont_, painter_.device());
    return {text.width(), metrics.height()};
}

void PainterCanvas::textOut(int x, int y, std::string_view gbkText) {
    flush();
    const QFontMetrics metrics(qfont_, painter_.device());
    const LaidOutText text(gbk::toQString(gbkText), qfont_, painter_.device());
    if (!transparentText_ && !brushClear_) {
        painter_.fillRect(QRect(x, y, text.width(), metrics.height()), toQColor(brushColor_));
    }
    const QPen pen = painter_.pen();
    painter_.setPen(toQColor(font_.color));
    // On the font's baseline, whatever height the blanks' face gives the line.
    text.line.draw(&painter_, QPointF(x, y + metrics.ascent() - text.line.ascent()));
    painter_.setPen(pen);
}

void PainterCanvas::setTransparentText(bool transparent) {
    transparentText_ = transparent;
}

void PainterCanvas::setPen(Color color, int width) {
    // Widths are pixels of the 96-per-inch paper, so a printed rule is as
    // heavy as the rule on screen rather than one dot of a fine printer.
    const double devicePixels = std::max(width, 1) * pixelsPerInch_ / 96.0;
    QPen pen(toQColor(color), devicePixels <= 1.0 ? 0.0 : devicePixels);
    pen.setCosmetic(devicePixels <= 1.0);
    pen.setCapStyle(Qt::FlatCap);
    painter_.setPen(pen);
}

void PainterCanvas::line(int x1, int y1, int x2, int y2) {
    flush();
    painter_.drawLine(x1, y1, x2, y2);
}

void PainterCanvas::setBrush(Color color) {
    brushClear_ = false;
    brushColor_ = color;
    painter_.setBrush(toQColor(color));
}

void PainterCanvas::setBrushClear() {
    brushClear_ = true;
    painter_.setBrush(Qt::NoBrush);
}

void PainterCanvas::rectangle(const Rect& rect) {
    flush();
    if (rect.width <= 0 || rect.height <= 0) return;
    fillRect(rect);
    painter_.save();
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(QRect(rect.left, rect.top, rect.width - 1, rect.height - 1));
    painter_.restore();
}

void PainterCanvas::fillRect(const Rect& rect) {
    flush();
    if (brushClear_ || rect.width <= 0 || rect.height <= 0) return;
    painter_.fillRect(QRect(rect.left, rect.top, rect.width, rect.height), toQColor(brushColor_));
}

void PainterCanvas::drawPicture(const Picture& picture, const Rect& target, RasterOp op) {
    if (picture.isNull() || target.width <= 0 || target.height <= 0) return;
    const QRect to(target.left, target.top, target.width, target.height);
    if (op == RasterOp::And && !directAnd_) {
        pendingAnd_.push_back({imageOf(picture).copy(), to});
        return;
    }
    flush();
    painter_.save();
    painter_.setCompositionMode(op == RasterOp::And ? QPainter::RasterOp_SourceAndDestination
                                                    : QPainter::CompositionMode_SourceOver);
    painter_.drawImage(to, imageOf(picture));
    painter_.restore();
}

void PainterCanvas::flush() {
    if (pendingAnd_.empty()) return;
    const std::vector<PendingAnd> pending = std::exchange(pendingAnd_, {});
    QRect bounds;
    for (const PendingAnd& p : pending) bounds |= p.target;
    const double scale = std::min(1.0, kLayerPixelsPerInch / pixelsPerInch_);
    const QSize size(std::max(1, static_cast<int>(std::ceil(bounds.width() * scale))),
                     std::max(1, static_cast<int>(std::ceil(bounds.height() * scale))));
    QImage layer(size, QImage::Format_RGB32);
    layer.fill(Qt::white);
    {
        QPainter p(&layer);
        p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        for (const PendingAnd& a : pending) {
            const QRectF to((a.target.left() - bounds.left()) * scale,
                            (a.target.top() - bounds.top()) * scale, a.target.width() * scale,
                            a.target.height() * scale);
            p.drawImage(to, a.image);
        }
    }
    // White that no picture darkened is left out, so the layer hides nothing
    // that was drawn before it.
    const QImage masked = keyedOut(std::move(layer), qRgb(255, 255, 255));
    painter_.save();
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter_.drawImage(QRectF(bounds), masked);
    painter_.restore();
}

QImage imageOf(const Picture& picture) {
    if (picture.isNull()) return {};
    return QImage(reinterpret_cast<const uchar*>(picture.pixels.data()), picture.width,
                  picture.height, picture.width * 4, QImage::Format_RGB32);
}

Picture pictureFromImage(std::string name, const QImage& image) {
    Picture picture;
    picture.name = std::move(name);
    if (image.isNull()) return picture;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    picture.width = rgb.width();
    picture.height = rgb.height();
    picture.pixels.resize(static_cast<std::size_t>(rgb.width()) *
                          static_cast<std::size_t>(rgb.height()));
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        std::copy(row, row + rgb.width(),
                  picture.pixels.begin() + static_cast<std::ptrdiff_t>(y) * rgb.width());
    }
    return picture;
}

TextMeasurer painterMeasurer(double pixelsPerInch) {
    return [pixelsPerInch](const CanvasFont& font, std::string_view gbkText) {
        // A small image of the canvas's resolution stands in for the device,
        // so the metrics are those a painter canvas at that resolution has.
        QImage device(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = static_cast<int>(std::lround(pixelsPerInch / 0.0254));
        device.setDotsPerMeterX(dotsPerMeter);
        device.setDotsPerMeterY(dotsPerMeter);
        const QFont qfont = toQFont(font, pixelsPerInch, device.logicalDpiY());
        const LaidOutText text(gbk::toQString(gbkText), qfont, &device);
        return TextExtent{text.width(), QFontMetrics(qfont, &device).height()};
    };
}

}  // namespace kelmora::platform
