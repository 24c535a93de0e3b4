// Paints the palace board on any canvas: a window, a PNG, an SVG, or a
// recording canvas in tests. Sizes follow the area, so the board reads the
// same in a small window and on a large screen.
#pragma once

#include "chart/board_layout.h"
#include "platform/canvas.h"

namespace kelmora::chart {

/// Paints board into the largest square that fits area, centred in it.
void paintBoard(platform::Canvas& canvas, const BoardLayout& board, const platform::Rect& area);

/// The square paintBoard uses inside area.
platform::Rect boardSquare(const platform::Rect& area);

}  // namespace kelmora::chart
