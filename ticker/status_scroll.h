// The arithmetic of the running status text, without a window: where the
// text stands and which part of it is drawn in each frame. The thread that
// paces it and the drawing live in ticker/ui.
#pragma once

#include <cstdint>
#include <string>

namespace kelmora::ticker {

/// Point size of the running text: 14 per whole 640 pixels of screen width,
/// and 14 on a screen narrower than 640 pixels (0 points would draw nothing).
int tickerFontPoints(int screenWidth);

/// One frame to draw: the visible run of the padded text (GBK) and its left
/// edge; the left margin is blanked after the run is drawn.
struct ScrollFrame {
    std::string visible;
    std::int32_t x = 0;
    std::int32_t leftMargin = 0;
};

/// The scrolling state. The text is taken as cells of one double-byte
/// character (or two one-byte characters); each frame moves it left by
/// FStep pixels, and each time it has moved a whole cell the visible part
/// begins one cell further into the padded text.
class StatusScroll {
  public:
    /// Takes the text and its measured width. False, and no scrolling, when
    /// the text holds no whole double-byte cell or its cells have no width.
    bool measure(std::string text, std::int32_t textWidth);

    /// Moves one frame for a window of the given width (which decides how
    /// many blank cells lead the text in) and returns what to draw.
    ScrollFrame advance(std::int32_t windowWidth);

    std::string FText;             ///< GBK
    std::int32_t FCharCount = 0;   ///< byte length div 2
    std::int32_t FTextWidth = 0;   ///< pixels
    std::int32_t FCellWidth = 0;   ///< pixels per cell
    float FStep = 0.0F;            ///< pixels per frame, at least 1
    std::int32_t FX = 0;           ///< left edge of the visible part
    std::int32_t FStartIndex = 1;  ///< 1-based byte in the padded text
    std::int32_t FLeftMargin = 0;  ///< pixels, one cell
};

}  // namespace kelmora::ticker
