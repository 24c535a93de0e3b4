// A canvas that draws on another in a script's faces: every font set on it
// reaches the canvas below with its design face replaced by the face it
// stands for in the script (scriptFace), so the page and the board, which
// name the design's faces, draw traditional text in traditional faces.
#pragma once

#include "platform/canvas.h"
#include "platform/script.h"

namespace kelmora::platform {

class ScriptCanvas final : public Canvas {
  public:
    ScriptCanvas(Canvas& target, script::Script script) : target_(target), script_(script) {}

    void setFont(const CanvasFont& font) override {
        CanvasFont mapped = font;
        mapped.face = script::scriptFace(font.face, script_);
        target_.setFont(mapped);
    }
    const CanvasFont& font() const override { return target_.font(); }
    TextExtent textExtent(std::string_view gbkText) override { return target_.textExtent(gbkText); }
    void textOut(int x, int y, std::string_view gbkText) override {
        target_.textOut(x, y, gbkText);
    }
    void setTransparentText(bool transparent) override { target_.setTransparentText(transparent); }
    void setPen(Color color, int width) override { target_.setPen(color, width); }
    void line(int x1, int y1, int x2, int y2) override { target_.line(x1, y1, x2, y2); }
    void setBrush(Color color) override { target_.setBrush(color); }
    void setBrushClear() override { target_.setBrushClear(); }
    void rectangle(const Rect& rect) override { target_.rectangle(rect); }
    void fillRect(const Rect& rect) override { target_.fillRect(rect); }
    void drawPicture(const Picture& picture, const Rect& target, RasterOp op) override {
        target_.drawPicture(picture, target, op);
    }

  private:
    Canvas& target_;
    script::Script script_;
};

}  // namespace kelmora::platform
