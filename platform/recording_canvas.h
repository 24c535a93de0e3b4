// A canvas that draws nothing and keeps a list of every operation made on it,
// in order, with its arguments: tests and `kelmora-cli page --ops` check a
// layout by its operations instead of by pixels.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/canvas.h"

namespace kelmora::platform {

namespace canvas_op {
/// textExtent: the text and what it measured.
struct Measure {
    std::string text;
    TextExtent extent;
};
struct Font {
    CanvasFont font;
};
struct Text {
    int x = 0;
    int y = 0;
    std::string text;
};
struct TransparentText {
    bool transparent = true;
};
struct Pen {
    Color color;
    int width = 1;
};
struct Line {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
};
/// setBrush, or setBrushClear when clear.
struct Brush {
    Color color;
    bool clear = false;
};
struct Rectangle {
    Rect rect;
};
struct FillRect {
    Rect rect;
};
struct Picture {
    std::string name;
    Rect rect;
    RasterOp op = RasterOp::Copy;
};
}  // namespace canvas_op

using CanvasOp =
    std::variant<canvas_op::Measure, canvas_op::Font, canvas_op::Text, canvas_op::TransparentText,
                 canvas_op::Pen, canvas_op::Line, canvas_op::Brush, canvas_op::Rectangle,
                 canvas_op::FillRect, canvas_op::Picture>;

/// Measures a GBK text in a font, in canvas pixels.
using TextMeasurer = std::function<TextExtent(const CanvasFont& font, std::string_view gbkText)>;

/// A font-free measure for tests of the core: at 96 pixels per inch a byte is
/// half an em wide and a line one and a quarter em high (an em being the size
/// in pixels, truncated), so a Chinese character at 10 points is 13 × 16.
TextExtent fixedMeasure(const CanvasFont& font, std::string_view gbkText);

class RecordingCanvas final : public Canvas {
  public:
    /// Texts are measured by measure (by default fixedMeasure); a window's
    /// fonts are measured by a measurer of the Qt canvas.
    explicit RecordingCanvas(TextMeasurer measure = fixedMeasure);

    const std::vector<CanvasOp>& ops() const { return ops_; }
    void clear() { ops_.clear(); }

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

  private:
    TextMeasurer measure_;
    CanvasFont font_;
    std::vector<CanvasOp> ops_;
};

/// The operations of one kind, in order (e.g. every canvas_op::Text).
template <typename Op>
std::vector<Op> opsOf(const std::vector<CanvasOp>& ops) {
    std::vector<Op> found;
    for (const CanvasOp& op : ops) {
        if (const Op* p = std::get_if<Op>(&op)) found.push_back(*p);
    }
    return found;
}

}  // namespace kelmora::platform
