// The reading rules: the constant table of 508 rows that says when each
// reading text applies, and the matcher that tests one rule on a palace text.
#pragma once

#include <string_view>

namespace kelmora::chart {

/// Whether rule id (1..508) applies to the GBK palace text target; sex is the
/// person's GBK "男"/"女" text. Ids outside the table never match.
bool MatchRule(int id, std::string_view target, std::string_view sex);

/// True when none of the fourteen main stars occurs in the GBK text.
bool HasNoMainStar(std::string_view text);

}  // namespace kelmora::chart
