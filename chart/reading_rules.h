// The reading rules: the constant table of 508 rows that says when each
// reading text applies, and the matcher that tests one rule on a palace text.
#pragma once

#include "chart/rule_table.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kelmora::chart {

/// A rule with every column in GBK, as the matcher compares it with palace
/// texts. Same columns as ReadingRuleText.
struct ReadingRule {
    int id = 0;
    std::string section;
    std::string conditions;
    std::string star;
    std::string branches;
    std::string brightness;
    std::string sex;
    std::string companions;
    std::string active;
};

/// The 508 rules in GBK, converted once at first use; rule id is row id − 1.
const std::array<ReadingRule, kRuleCount>& ReadingRules();

/// Whether rule id (1..508) applies to the GBK palace text target, a text like
/// "命宫(寅):  紫微-旺  天府-旺"; sex is the person's GBK "男"/"女" text.
/// Ids outside the table never match.
bool MatchRule(int id, std::string_view target, std::string_view sex);

/// The ids start ≤ id < end of the table's rules that apply to target, in
/// id order: MatchRule's answer for each, with every star name searched for
/// in target only once.
std::vector<int> MatchingRules(int start, int end, std::string_view target, std::string_view sex);

/// The same test for a rule given by value (the table's rows, or a test's own).
///  A  one of the rule's stars (either star of a pair) stands in the palace;
///  B  the palace's branch, between "(" and "):", is one of branches;
///  C  one of the rule's stars stands there with a mark found in brightness
///     ("旺平": 旺 or 平); a rule without a star asks it of its companions;
///  D  sex equals the rule's sex;
///  E  a companion other than the rule's own stars stands in the palace;
///     "！没有其他十四颗主星" holds when no main star does, "凶星" when one
///     of 擎羊 陀罗 火星 铃星 地劫 天空 化忌 does.
/// Names are found only where a GBK character starts.
bool ruleMatches(const ReadingRule& rule, std::string_view target, std::string_view sex);

/// True when none of the fourteen main stars occurs in the GBK text.
bool HasNoMainStar(std::string_view text);

/// How many of the conditions A-E a rule tests (F tests nothing).
int conditionCount(const ReadingRuleText& rule);

/// The matching rule ids less those outranked within their family
/// (RuleFamilies): of a family only the matching row with the most
/// conditions stays, on a tie the lowest id. The order is kept.
std::vector<int> mostSpecificOfFamilies(const std::vector<int>& matchingIds);

}  // namespace kelmora::chart
