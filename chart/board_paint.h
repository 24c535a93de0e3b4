// Paints the palace board on any canvas: a window, a PNG, an SVG, or a
// recording canvas in tests. Sizes follow the area, so the board reads the
// same in a small window and on a large screen.
#pragma once

#include "chart/board_layout.h"
#include "platform/canvas.h"

namespace kelmora::chart {

/// Paints board into boardFrame(area).
void paintBoard(platform::Canvas& canvas, const BoardLayout& board, const platform::Rect& area);

/// Where paintBoard draws inside area: the ring of twelve cells, the largest
/// square (widened on a wide area up to 8 : 5), and, when the board lists
/// its 大限, the strip of them below; the two together centred in the area.
/// The strip's type is measured on the canvas.
struct BoardFrame {
    platform::Rect ring;
    platform::Rect strip;  ///< empty without 大限
};
BoardFrame boardFrame(platform::Canvas& canvas, const BoardLayout& board,
                      const platform::Rect& area);

}  // namespace kelmora::chart
