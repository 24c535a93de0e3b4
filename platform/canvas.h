// The drawing surface of the printed page and the palace board: the few canvas
// operations the window designs use (fonts, text and its size, lines,
// rectangles, pictures with a raster operation). The same drawing code paints
// on screen, on paper, into a PDF, a PNG or an SVG, and onto a recording canvas
// in tests; this header knows nothing of Qt.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelmora::platform {

/// An opaque colour.
struct Color {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    /// A colour as the window designs write it: 0x00BBGGRR (13149085 is
    /// red 157, green 163, blue 200).
    static constexpr Color fromDesign(std::uint32_t bgr) {
        return {static_cast<std::uint8_t>(bgr & 0xFF), static_cast<std::uint8_t>((bgr >> 8) & 0xFF),
                static_cast<std::uint8_t>((bgr >> 16) & 0xFF)};
    }
    friend constexpr bool operator==(const Color&, const Color&) = default;
};

inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kWhite{255, 255, 255};
inline constexpr Color kRed{255, 0, 0};
inline constexpr Color kBlue{0, 0, 255};

/// A font of the designs. The face is a design face name in UTF-8 ("宋体",
/// "MS Sans Serif"); the canvas maps it to an installed font. The size is in
/// points of the canvas: a canvas knows how many of its pixels a point takes.
struct CanvasFont {
    std::string face = "MS Sans Serif";
    int size = 8;
    Color color = kBlack;
    bool bold = false;

    friend bool operator==(const CanvasFont&, const CanvasFont&) = default;
};

/// The size of a text in canvas pixels, as the canvas's current font sets it.
struct TextExtent {
    int width = 0;
    int height = 0;

    friend constexpr bool operator==(const TextExtent&, const TextExtent&) = default;
};

/// A rectangle in canvas pixels: left, top, width, height.
struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

/// How a picture's pixels meet those already on the canvas.
enum class RasterOp {
    Copy,  ///< the picture replaces what is there (SRCCOPY)
    And,   ///< destination AND source: white leaves the canvas unchanged, dark darkens it (SRCAND)
};

/// A decoded picture, named after the resource it came from: width × height
/// pixels as 0xFFRRGGBB, rows top-down. Plain data, so any canvas can draw it.
struct Picture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    /// No size, or fewer pixels than the size needs.
    bool isNull() const {
        return width <= 0 || height <= 0 ||
               pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    }
};

/// The canvas. Positions are canvas pixels; (x, y) of a text is the top-left
/// corner of its cell. A fresh canvas has the font {"MS Sans Serif", 8,
/// black, regular}, a black pen one pixel wide, a solid white brush and an
/// opaque text background.
class Canvas {
  public:
    virtual ~Canvas() = default;

    virtual void setFont(const CanvasFont& font) = 0;
    virtual const CanvasFont& font() const = 0;

    /// Width and height of text (GBK) in the current font.
    virtual TextExtent textExtent(std::string_view gbkText) = 0;
    /// Draws text (GBK) in the current font and colour, over a box of the
    /// brush colour unless the text background is transparent.
    virtual void textOut(int x, int y, std::string_view gbkText) = 0;
    virtual void setTransparentText(bool transparent) = 0;

    /// Lines and rectangle outlines. The width is in pixels of a 96-per-inch
    /// page: one screen pixel of the paper, and as heavy on paper.
    virtual void setPen(Color color, int width) = 0;
    /// A line from (x1, y1) to (x2, y2).
    virtual void line(int x1, int y1, int x2, int y2) = 0;

    /// The fill of rectangles; a clear brush fills nothing.
    virtual void setBrush(Color color) = 0;
    virtual void setBrushClear() = 0;
    /// A rectangle outlined with the pen and filled with the brush.
    virtual void rectangle(const Rect& rect) = 0;
    /// A rectangle filled with the brush, without outline.
    virtual void fillRect(const Rect& rect) = 0;

    /// The whole picture stretched into target with the raster operation.
    virtual void drawPicture(const Picture& picture, const Rect& target, RasterOp op) = 0;
};

}  // namespace kelmora::platform
