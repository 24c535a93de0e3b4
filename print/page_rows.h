// The rows of a paragraph on the printed page: cut at fixed byte offsets of
// 2 × WordPerRow, the offsets by which the reading counts a paragraph's rows,
// with the line-start rule on every row after the first.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kelmora::print {

/// Trims blanks (bytes up to and including the space) from both ends.
std::string_view TrimBlanks(std::string_view text);

/// The line-start rule: blanks trimmed from both ends, then one leading
/// "，" "。" "、" "“" or "”" dropped. Only one mark goes; it is not moved to
/// the row before.
std::string TrimRowStart(std::string_view text);

/// The rows a paragraph (GBK) is drawn in, first to last. Row k holds the
/// bytes from k × 2 × wordPerRow on; where that offset would split a two-byte
/// character (one-byte characters earlier in the text shift the pairs), the
/// whole character moves to the next row, so no row shows half a character
/// and the count of rows stays the one the reading counted. The first row is
/// kept as cut, with its indent; every later one passes TrimRowStart. A row
/// that is empty after trimming its blanks ends the paragraph. A wordPerRow
/// below 1 acts as 42.
std::vector<std::string> PageRows(std::string_view paragraph, int wordPerRow);

}  // namespace kelmora::print
