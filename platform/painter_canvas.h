// The canvas on a QPainter: a widget on screen, a printer, a PDF, a PNG image
// or an SVG generator. Texts reach the painter as Unicode; design faces are
// mapped to installed fonts by the font substitutions.
//
// Raster operations: an engine that supports them (widgets and images) ANDs a
// picture straight onto what it has. Vector engines (PDF, printer, SVG) ignore
// raster operations; there the page is white, so the pictures drawn with AND
// one after the other are ANDed together in an off-screen image — overlapping
// corners darken as they would on screen — and that image is drawn once, with
// its untouched white left transparent, before the next drawing operation.
#pragma once

#include <QFont>
#include <QImage>
#include <QRect>
#include <vector>

#include "platform/canvas.h"
#include "platform/recording_canvas.h"

class QPainter;

namespace kelmora::platform {

class PainterCanvas final : public Canvas {
  public:
    /// Draws with painter, which is active on its device. pixelsPerInch is
    /// how many painter pixels an inch of the page takes: 96 for the
    /// on-screen paper (A4 at 96 per inch, whatever the screen's own
    /// resolution), the printer's resolution on paper. It fixes the size of a
    /// point. The canvas sets the painter to the fresh state of a canvas.
    PainterCanvas(QPainter& painter, double pixelsPerInch);
    /// Draws a pending AND layer.
    ~PainterCanvas() override;

    PainterCanvas(const PainterCanvas&) = delete;
    PainterCanvas& operator=(const PainterCanvas&) = delete;

    /// Draws a pending AND layer now (the destructor does it too).
    void flush();

    void setFont(const CanvasFont& font) override;
    const CanvasFont& font() const override { return font_; }
    TextExtent textExtent(std::string_view gbkText) override;
    void textOut(int x, int y, std::string_view gbkText) override;
    void setTransparentText(bool transparent) override;
    void setPen(Color color, int width) override;
    void line(int x1, int y1, int x2, int y2) override;
    void setBrush(Color color) override;
    void setBrushClear() override;
    void rectangle(const Rect& rect) override;
    void fillRect(const Rect& rect) override;
    void drawPicture(const Picture& picture, const Rect& target, RasterOp op) override;

    /// True when pictures drawn with AND go through the off-screen layer.
    bool andThroughLayer() const { return !directAnd_; }

  private:
    struct PendingAnd {
        QImage image;
        QRect target;
    };

    QPainter& painter_;
    double pixelsPerInch_;
    bool directAnd_;
    CanvasFont font_;
    QFont qfont_;
    bool transparentText_ = false;
    bool brushClear_ = false;
    Color brushColor_ = kWhite;
    std::vector<PendingAnd> pendingAnd_;
};

/// The Qt font of a canvas font on a device of deviceDpi logical dots per
/// inch, sized so that a point takes pixelsPerInch ÷ 72 device pixels.
QFont toQFont(const CanvasFont& font, double pixelsPerInch, double deviceDpi);

/// A measurer for the recording canvas with the fonts and metrics of a
/// painter canvas at pixelsPerInch (needs a QGuiApplication).
TextMeasurer painterMeasurer(double pixelsPerInch);

/// A QImage that shares the picture's pixels (valid while the picture lives).
QImage imageOf(const Picture& picture);

/// The picture of an image, under a name.
Picture pictureFromImage(std::string name, const QImage& image);

}  // namespace kelmora::platform
