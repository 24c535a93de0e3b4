/*
 * Implements the recording canvas: each drawing call appends one operation to ops_, in call order,
 * and nothing is drawn. setFont also updates font_, which textExtent passes to the measurer. The
 * extent it returns is recorded as well, so measuring appears in the list like any other call.
 */
#include "platform/recording_canvas.h"

#include <utility>

namespace kelmora::platform {

TextExtent fixedMeasure(const CanvasFont& font, std::string_view gbkText) {
    // Example at 10 points: em is 10 × 96 / 72 = 13, truncated from 13.33. A two-byte GBK
    // character is then 2 × 13 / 2 = 13 wide and 13 + 13 / 4 = 16 high.
    const int em = font.size * 96 / 72;
    return {static_cast<int>(gbkText.size()) * em / 2, em + em / 4};
}

RecordingCanvas::RecordingCanvas(TextMeasurer measure) : measure_(std::move(measure)) {}

void RecordingCanvas::setFont(const CanvasFont& font) {
    font_ = font;
    ops_.emplace_back(canvas_op::Font{font});
}

TextExtent RecordingCanvas::textExtent(std::string_view gbkText) {
    const TextExtent extent = measure_(font_, gbkText);
    ops_.emplace_back(canvas_op::Measure{std::string(gbkText), extent});
    return extent;
}

void RecordingCanvas::textOut(int x, int y, std::string_view gbkText) {
    ops_.emplace_back(canvas_op::Text{x, y, std::string(gbkText)});
}

void RecordingCanvas::setTransparentText(bool transparent) {
    ops_.emplace_back(canvas_op::TransparentText{transparent});
}

void RecordingCanvas::setPen(Color color, int width) {
    ops_.emplace_back(canvas_op::Pen{color, width});
}

void RecordingCanvas::line(int x1, int y1, int x2, int y2) {
    ops_.emplace_back(canvas_op::Line{x1, y1, x2, y2});
}

void RecordingCanvas::setBrush(Color color) {
    ops_.emplace_back(canvas_op::Brush{color, false});
}

void RecordingCanvas::setBrushClear() {
    // The clear flag marks this record and its colour field always carries kWhite; the brush
    // colour set before is not kept.
    ops_.emplace_back(canvas_op::Brush{kWhite, true});
}

void RecordingCanvas::rectangle(const Rect& rect) {
    ops_.emplace_back(canvas_op::Rectangle{rect});
}

void RecordingCanvas::fillRect(const Rect& rect) {
    ops_.emplace_back(canvas_op::FillRect{rect});
}

void RecordingCanvas::drawPicture(const Picture& picture, const Rect& target, RasterOp op) {
    // Only the picture's name is recorded, not its pixels.
    ops_.emplace_back(canvas_op::Picture{picture.name, target, op});
}

}  // namespace kelmora::platform
