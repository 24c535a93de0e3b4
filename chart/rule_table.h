// The reading rule table as written in the source: 508 rows of UTF-8 texts in
// id order (rule id = row + 1). The matcher works on the GBK copy (reading_rules.h).
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace kelmora::chart {

inline constexpr std::size_t kRuleCount = 508;

/// One rule. A column the rule does not use holds "*"; a letter A-E stands in
/// conditions exactly when its column is used. F has no column and no test.
struct ReadingRuleText {
    int id;                       ///< 1-508, also the string id of the rule's text
    std::string_view section;     ///< "V" character, "C" love, "P" career, "L" luck
    std::string_view conditions;  ///< letters tested from first to last
    std::string_view star;        ///< A: one star, a pair "擎羊-陀罗", or "*"
    std::string_view branches;    ///< B: branch characters, together or joined by "-"
    std::string_view brightness;  ///< C: "旺", "陷", "平" or "旺平"
    std::string_view sex;         ///< D: "男" or "女"
    std::string_view companions;  ///< E: two-character star names joined by "-"
    std::string_view active;      ///< "1" lets the row match
};

const std::array<ReadingRuleText, kRuleCount>& ReadingRuleTexts();

/// Rows that say one thing in other words. Where several rows of a family
/// match one palace, the reading shows only the most specific of them: the
/// one testing the most of the conditions A-E, on a tie the lowest id.
struct RuleFamily {
    std::string_view what;   ///< what the rows all say
    std::array<int, 6> ids;  ///< the rows, in id order; unused places hold 0
};

std::span<const RuleFamily> RuleFamilies();

}  // namespace kelmora::chart
