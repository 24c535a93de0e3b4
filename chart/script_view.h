// A composed chart in the script it is shown in: the header panel's values,
// the summary lines and the palace chart, and the palace board, converted
// text by text with the name kept as typed. The chart's own texts stay as
// they are (the reading rules match them); the reading is converted by
// BuildReading before it is packed.
#pragma once

#include <string_view>

#include "chart/board_layout.h"
#include "chart/compose.h"
#include "platform/script.h"

namespace kelmora::chart {

HeaderTexts inScript(HeaderTexts header, const script::Converter& shown);

/// The board in a script; name is the person's name, kept as typed in the
/// centre's first line.
BoardLayout inScript(const BoardLayout& board, const script::Converter& shown,
                     std::string_view name);

}  // namespace kelmora::chart
