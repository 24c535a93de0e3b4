#include "chart/reading_rules.h"

#include "chart/name_tables.h"
#include "platform/gbk.h"

#include <algorithm>
#include <vector>

namespace kelmora::chart {
namespace {

using std::string_view_literals::operator""sv;

// The malefic stars that row 470's "凶星" stands for.
constexpr std::array kMaleficsUtf8{"擎羊"sv, "陀罗"sv, "火星"sv, "铃星"sv,
                                   "地劫"sv, "天空"sv, "化忌"sv};
static_assert(kMaleficsUtf8.size() == 7);

// Two companion columns hold a sentence instead of a list of names.
constexpr auto kNoOtherMainStarUtf8 = "！没有其他十四颗主星"sv;
constexpr auto kMaleficWordUtf8 = "凶星"sv;

struct SpecialTexts {
    std::string noOtherMainStar = gbk::fromUtf8(kNoOtherMainStarUtf8);
    std::string maleficWord = gbk::fromUtf8(kMaleficWordUtf8);
    std::vector<std::string> malefics;

    SpecialTexts() {
        for (auto name : kMaleficsUtf8) malefics.push_back(gbk::fromUtf8(name));
    }
};

const SpecialTexts& specials() {
    static const SpecialTexts texts;
    return texts;
}

constexpr auto kNotFound = std::string_view::npos;

// Byte offset of the first occurrence of needle in text that covers whole
// characters, searching from the character that starts at from. A byte-wise
// hit that begins on a trail byte is not a hit ("午子" holds the bytes of
// other characters across its middle), nor one that ends inside a character
// (half a character cut off a text is not the character).
std::size_t findAtBoundary(std::string_view text, std::string_view needle, std::size_t from = 0) {
    if (needle.empty()) return kNotFound;
    for (std::size_t pos = from; pos + needle.size() <= text.size();
         pos += gbk::charLength(text, pos)) {
        if (text.substr(pos, needle.size()) != needle) continue;
        std::size_t end = pos;
        while (end < pos + needle.size()) end += gbk::charLength(text, end);
        if (end == pos + needle.size()) return pos;
    }
    return kNotFound;
}

bool contains(std::string_view text, std::string_view needle) {
    return findAtBoundary(text, needle) != kNotFound;
}

// The names of a "-" separated list ("擎羊-陀罗", "左辅-右弼-天魁"). "-" is
// ASCII and never a trail byte, so a plain split keeps characters whole.
std::vector<std::string_view> splitNames(std::string_view list) {
    std::vector<std::string_view> names;
    while (!list.empty()) {
        const auto dash = list.find('-');
        const auto name = list.substr(0, dash);
        if (!name.empty()) names.push_back(name);
        if (dash == kNotFound) break;
        list.remove_prefix(dash + 1);
    }
    return names;
}

// The branch between "(" and "):" of a palace label, empty when the text has
// no such label.
std::string_view labelBranch(std::string_view target) {
    const auto open = findAtBoundary(target, "(");
    if (open == kNotFound) return {};
    const auto close = findAtBoundary(target, "):", open + 1);
    if (close == kNotFound) return {};
    return target.substr(open + 1, close - open - 1);
}

// Whether star stands in the palace text with one of the marks of brightness:
// each star is written "name-mark".
bool standsWithMark(std::string_view target, std::string_view star, std::string_view brightness) {
    for (auto pos = findAtBoundary(target, star); pos != kNotFound;
         pos = findAtBoundary(target, star, pos + star.size())) {
        const auto dash = pos + star.size();
        if (dash >= target.size() || target[dash] != '-') continue;
        const auto markPos = dash + 1;
        if (markPos >= target.size()) continue;
        const auto mark = target.substr(markPos, gbk::charLength(target, markPos));
        if (contains(brightness, mark)) return true;
    }
    return false;
}

bool companionTest(const ReadingRule& rule, const std::vector<std::string_view>& ownStars,
                   std::string_view target) {
    const SpecialTexts& special = specials();
    if (rule.companions == special.noOtherMainStar) return HasNoMainStar(target);
    if (rule.companions == special.maleficWord) {
        return std::any_of(special.malefics.begin(), special.malefics.end(),
                           [&](const std::string& name) { return contains(target, name); });
    }
    for (auto name : splitNames(rule.companions)) {
        if (std::find(ownStars.begin(), ownStars.end(), name) != ownStars.end()) continue;
        if (contains(target, name)) return true;
    }
    return false;
}

ReadingRule toGbk(const ReadingRuleText& text) {
    return ReadingRule{text.id,
                       gbk::fromUtf8(text.section),
                       gbk::fromUtf8(text.conditions),
                       gbk::fromUtf8(text.star),
                       gbk::fromUtf8(text.branches),
                       gbk::fromUtf8(text.brightness),
                       gbk::fromUtf8(text.sex),
                       gbk::fromUtf8(text.companions),
                       gbk::fromUtf8(text.active)};
}

}  // namespace

const std::array<ReadingRule, kRuleCount>& ReadingRules() {
    static const auto rules = [] {
        std::array<ReadingRule, kRuleCount> converted;
        const auto& texts = ReadingRuleTexts();
        for (std::size_t row = 0; row < kRuleCount; ++row) converted[row] = toGbk(texts[row]);
        return converted;
    }();
    return rules;
}

bool HasNoMainStar(std::string_view text) {
    const auto stars = MainStars();
    return std::none_of(stars.begin(), stars.end(),
                        [&](const std::string& star) { return contains(text, star); });
}

bool ruleMatches(const ReadingRule& rule, std::string_view target, std::string_view sex) {
    if (rule.active != "1") return false;
    const std::string_view star = rule.star == "*" ? std::string_view{} : rule.star;
    const auto ownStars = splitNames(star);
    for (const char letter : rule.conditions) {
        bool passed = true;
        switch (letter) {
            case 'A':
                // A pair applies when either of its stars is there: the palace
                // text writes each star by itself, never the pair.
                passed = std::any_of(ownStars.begin(), ownStars.end(),
                                     [&](std::string_view name) { return contains(target, name); });
                break;
            case 'B': {
                const auto branch = labelBranch(target);
                passed = !branch.empty() && contains(rule.branches, branch);
                break;
            }
            case 'C': {
                // Without this test a strong and a weak reading of the same
                // star would both apply and contradict each other.
                const auto starsToCheck = ownStars.empty() ? splitNames(rule.companions) : ownStars;
                passed = std::any_of(starsToCheck.begin(), starsToCheck.end(),
                                     [&](std::string_view name) {
                                         return standsWithMark(target, name, rule.brightness);
                                     });
                break;
            }
            case 'D':
                passed = sex == rule.sex;
                break;
            case 'E':
                passed = companionTest(rule, ownStars, target);
                break;
            default:  // F and any other letter test nothing
                break;
        }
        if (!passed) return false;
    }
    return true;
}

int conditionCount(const ReadingRuleText& rule) {
    return static_cast<int>(
        std::count_if(rule.conditions.begin(), rule.conditions.end(),
                      [](char letter) { return letter >= 'A' && letter <= 'E'; }));
}

std::vector<int> mostSpecificOfFamilies(const std::vector<int>& matchingIds) {
    const auto& rows = ReadingRuleTexts();
    auto matches = [&](int id) {
        return std::find(matchingIds.begin(), matchingIds.end(), id) != matchingIds.end();
    };
    // A row stays unless a matching row of one of its families outranks it.
    auto outranked = [&](int id) {
        const int conditions = conditionCount(rows[static_cast<std::size_t>(id - 1)]);
        for (const RuleFamily& family : RuleFamilies()) {
            if (std::find(family.ids.begin(), family.ids.end(), id) == family.ids.end()) continue;
            for (const int other : family.ids) {
                if (other == 0 || other == id || !matches(other)) continue;
                const int otherConditions =
                    conditionCount(rows[static_cast<std::size_t>(other - 1)]);
                if (otherConditions > conditions || (otherConditions == conditions && other < id))
                    return true;
            }
        }
        return false;
    };
    std::vector<int> kept;
    for (const int id : matchingIds) {
        if (id < 1 || id > static_cast<int>(kRuleCount) || !outranked(id)) kept.push_back(id);
    }
    return kept;
}

bool MatchRule(int id, std::string_view target, std::string_view sex) {
    if (id < 1 || id > static_cast<int>(kRuleCount)) return false;
    return ruleMatches(ReadingRules()[static_cast<std::size_t>(id - 1)], target, sex);
}

}  // namespace kelmora::chart
