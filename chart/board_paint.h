// Paints the palace board on any canvas: a window, a PNG, an SVG, or a
// recording canvas in tests. Sizes follow the area, so the board reads the
// same in a small window and on a large screen.
#pragma once

#include "chart/board_layout.h"
#include "platform/canvas.h"

namespace kelmora::chart {

/// Paints board into boardSquare(area).
void paintBoard(platform::Canvas& canvas, const BoardLayout& board, const platform::Rect& area);

/// The rectangle paintBoard uses inside area, centred in it: the largest
/// square, widened on a wide area up to 8 : 5.
platform::Rect boardSquare(const platform::Rect& area);

}  // namespace kelmora::chart
