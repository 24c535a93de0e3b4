// The chart's fixed words in traditional characters, and the display script
// built with them. The names of the name tables (numerals, animals, branches,
// stems, the sixty pillars, weekdays, stars, brightness marks, bone weights,
// palaces), the 闰 of a leap month, the board's 化 marks and the 五行局 go
// through this table, never through OpenCC, whose character table reads a
// lone 丑 as 醜: "命宫(丑):" reads "命宮(丑):".
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/script.h"

namespace kelmora::chart {

/// Every fixed word with its traditional form (UTF-8), in table order:
/// numerals, 十, 闰, animals, branches, stems, pillars, weekdays, stars,
/// brightness marks, 化 marks, bone weights, palaces, 五行局, the tab name 布局.
const std::vector<std::pair<std::string, std::string>>& traditionalWords();

/// The same words as the converter's table.
std::shared_ptr<const script::FixedWords> fixedWords();

/// The converter of a script with the chart's fixed words. 简体 loads
/// nothing; a traditional script loads OpenCC on first use.
script::Loaded loadDisplayScript(script::Script script);

}  // namespace kelmora::chart
