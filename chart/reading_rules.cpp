#include "chart/reading_rules.h"

#include "chart/name_tables.h"
#include "platform/gbk.h"

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <optional>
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
    // The byte-wise search finds the candidates; characters are walked only
    // up to each one, to tell where it starts and ends.
    std::size_t boundary = from;
    for (std::size_t pos = text.find(needle, from); pos != kNotFound;
         pos = text.find(needle, pos + 1)) {
        while (boundary < pos) boundary += gbk::charLength(text, boundary);
        if (boundary != pos) continue;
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

// A name of a rule's star or companion column. The table's names carry a
// number, the same for the same text, so that a palace text is searched for
// each of them only once; a rule given by value has unnumbered names.
struct Name {
    std::string_view text;
    int number = -1;
};

// A rule's names, split once: the stars it is about, and its companions
// (also when the companion column is one of the two sentences, which the
// brightness test then reads as names).
struct RuleNames {
    std::vector<Name> ownStars;
    std::vector<Name> companions;
};

enum class CompanionKind { Names, NoOtherMainStar, Malefic };

CompanionKind companionKind(const ReadingRule& rule) {
    const SpecialTexts& special = specials();
    if (rule.companions == special.noOtherMainStar) return CompanionKind::NoOtherMainStar;
    if (rule.companions == special.maleficWord) return CompanionKind::Malefic;
    return CompanionKind::Names;
}

// What the matcher asks of a row before its letters, worked out once for
// the table's rows.
struct RowFacts {
    bool active = false;     ///< "1": the row may match at all
    bool testsStar = false;  ///< A is among its letters
    CompanionKind companions = CompanionKind::Names;
};

RowFacts factsOf(const ReadingRule& rule) {
    return RowFacts{rule.active == "1", rule.conditions.find('A') != std::string::npos,
                    companionKind(rule)};
}

// Gives each distinct text a number, in the order first met.
class NameNumbers {
  public:
    Name operator()(std::string_view text) {
        const auto it = std::find(texts_.begin(), texts_.end(), text);
        if (it != texts_.end()) return Name{text, static_cast<int>(it - texts_.begin())};
        texts_.push_back(text);
        return Name{text, static_cast<int>(texts_.size()) - 1};
    }
    std::size_t count() const { return texts_.size(); }

  private:
    std::vector<std::string_view> texts_;
};

std::vector<Name> namesIn(std::string_view list, NameNumbers* numbers) {
    std::vector<Name> names;
    for (auto text : splitNames(list)) names.push_back(numbers ? (*numbers)(text) : Name{text});
    return names;
}

RuleNames namesOf(const ReadingRule& rule, NameNumbers* numbers) {
    const std::string_view star = rule.star == "*" ? std::string_view{} : rule.star;
    return RuleNames{namesIn(star, numbers), namesIn(rule.companions, numbers)};
}

// One palace text, with what has been found in it so far: whether each
// numbered name stands there, its branch, whether it holds a main star.
//
// A section asks for dozens of names and finds few of them. A name stands in
// the text only where the text has the name's first character, so the
// text's characters are kept in a small set by a hash: a name whose first
// character is not in it is refused without a search, the others are
// searched for.
class Palace {
  public:
    Palace(std::string_view text, std::size_t numberedNames)
        : text_(text), found_(numberedNames, kUnknown) {
        for (std::size_t at = 0; at < text.size(); at += gbk::charLength(text, at))
            characters_.set(bucketOf(text, at));
    }

    std::string_view text() const { return text_; }

    bool has(const Name& name) {
        if (name.number < 0) return mayHold(name.text) && contains(text_, name.text);
        signed char& found = found_[static_cast<std::size_t>(name.number)];
        if (found == kUnknown) found = mayHold(name.text) && contains(text_, name.text) ? 1 : 0;
        return found == 1;
    }

    std::string_view branch() {
        if (!branch_) branch_ = labelBranch(text_);
        return *branch_;
    }

    bool noMainStar() {
        if (!noMainStar_) noMainStar_ = HasNoMainStar(text_);
        return *noMainStar_;
    }

  private:
    static constexpr signed char kUnknown = -1;

    // The bucket of the character that starts at text[at], its one or two
    // bytes read as the character walk of findAtBoundary reads them.
    static std::size_t bucketOf(std::string_view text, std::size_t at) {
        const std::size_t length = gbk::charLength(text, at);
        std::uint32_t code = static_cast<unsigned char>(text[at]);
        if (length == 2) code = code << 8 | static_cast<unsigned char>(text[at + 1]);
        code |= static_cast<std::uint32_t>(length) << 16;
        return (code * 0x9E3779B1u) >> 22;  // [0, 1023]
    }

    // False when the name certainly does not stand in the text: a hit of
    // findAtBoundary starts where the text has the name's first character,
    // read alike in both.
    bool mayHold(std::string_view name) const {
        return !name.empty() && characters_.test(bucketOf(name, 0));
    }

    std::string_view text_;
    std::vector<signed char> found_;
    std::bitset<1024> characters_;
    std::optional<std::string_view> branch_;
    std::optional<bool> noMainStar_;
};

bool companionTest(CompanionKind kind, const RuleNames& names, const std::vector<Name>& malefics,
                   Palace& palace) {
    switch (kind) {
        case CompanionKind::NoOtherMainStar:
            return palace.noMainStar();
        case CompanionKind::Malefic:
            return std::any_of(malefics.begin(), malefics.end(),
                               [&](const Name& name) { return palace.has(name); });
        case CompanionKind::Names:
            break;
    }
    // The table's names are numbered: equal numbers, equal texts.
    const auto same = [](const Name& a, const Name& b) {
        return a.number >= 0 && b.number >= 0 ? a.number == b.number : a.text == b.text;
    };
    for (const Name& name : names.companions) {
        if (std::any_of(names.ownStars.begin(), names.ownStars.end(),
                        [&](const Name& own) { return same(own, name); }))
            continue;
        if (palace.has(name)) return true;
    }
    return false;
}

// A: one of the rule's stars (either star of a pair) stands in the palace.
// The palace text writes each star by itself, never the pair.
// A plain loop: the library's search, unrolled for long ranges, costs more
// than the one or two names a row has, and every row of a section asks.
bool standsThere(const RuleNames& names, Palace& palace) {
    for (const Name& name : names.ownStars) {
        if (palace.has(name)) return true;
    }
    return false;
}

bool matches(const ReadingRule& rule, const RowFacts& facts, const RuleNames& names,
             const std::vector<Name>& malefics, Palace& palace, std::string_view sex) {
    if (!facts.active) return false;
    const auto& ownStars = names.ownStars;
    for (const char letter : rule.conditions) {
        bool passed = true;
        switch (letter) {
            case 'A':
                passed = standsThere(names, palace);
                break;
            case 'B': {
                const auto branch = palace.branch();
                passed = !branch.empty() && contains(rule.branches, branch);
                break;
            }
            case 'C': {
                // Without this test a strong and a weak reading of the same
                // star would both apply and contradict each other.
                const auto& starsToCheck = ownStars.empty() ? names.companions : ownStars;
                passed =
                    std::any_of(starsToCheck.begin(), starsToCheck.end(), [&](const Name& name) {
                        return standsWithMark(palace.text(), name.text, rule.brightness);
                    });
                break;
            }
            case 'D':
                passed = sex == rule.sex;
                break;
            case 'E':
                passed = companionTest(facts.companions, names, malefics, palace);
                break;
            default:  // F and any other letter test nothing
                break;
        }
        if (!passed) return false;
    }
    return true;
}

// The table's rows with their names split and numbered once; the names'
// views point into the table's own texts.
struct NumberedTable {
    std::array<RuleNames, kRuleCount> names;
    std::array<RowFacts, kRuleCount> facts;
    std::vector<Name> malefics;
    std::size_t nameCount = 0;
};

const NumberedTable& numberedTable() {
    static const NumberedTable table = [] {
        NumberedTable numbered;
        NameNumbers numbers;
        const auto& rules = ReadingRules();
        for (std::size_t row = 0; row < kRuleCount; ++row) {
            numbered.names[row] = namesOf(rules[row], &numbers);
            numbered.facts[row] = factsOf(rules[row]);
        }
        for (const std::string& malefic : specials().malefics)
            numbered.malefics.push_back(numbers(malefic));
        numbered.nameCount = numbers.count();
        return numbered;
    }();
    return table;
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
    std::vector<Name> malefics;
    for (const std::string& malefic : specials().malefics) malefics.push_back(Name{malefic});
    Palace palace(target, 0);
    return matches(rule, factsOf(rule), namesOf(rule, nullptr), malefics, palace, sex);
}

int conditionCount(const ReadingRuleText& rule) {
    return static_cast<int>(
        std::count_if(rule.conditions.begin(), rule.conditions.end(),
                      [](char letter) { return letter >= 'A' && letter <= 'E'; }));
}

std::vector<int> mostSpecificOfFamilies(const std::vector<int>& matchingIds) {
    // Few rows belong to a family: the others, found once per table, always
    // stay, and each row's conditions are counted once.
    struct Ranks {
        std::array<int, kRuleCount> conditions{};
        std::array<bool, kRuleCount> inFamily{};
    };
    static const Ranks ranks = [] {
        Ranks counted;
        const auto& rows = ReadingRuleTexts();
        for (std::size_t row = 0; row < kRuleCount; ++row)
            counted.conditions[row] = conditionCount(rows[row]);
        for (const RuleFamily& family : RuleFamilies()) {
            for (const int id : family.ids) {
                if (id >= 1 && id <= static_cast<int>(kRuleCount))
                    counted.inFamily[static_cast<std::size_t>(id - 1)] = true;
            }
        }
        return counted;
    }();
    const auto conditionsOf = [&](int id) {
        return ranks.conditions[static_cast<std::size_t>(id - 1)];
    };
    auto matches = [&](int id) {
        return std::find(matchingIds.begin(), matchingIds.end(), id) != matchingIds.end();
    };
    // A row stays unless a matching row of one of its families outranks it.
    auto outranked = [&](int id) {
        if (!ranks.inFamily[static_cast<std::size_t>(id - 1)]) return false;
        const int conditions = conditionsOf(id);
        for (const RuleFamily& family : RuleFamilies()) {
            if (std::find(family.ids.begin(), family.ids.end(), id) == family.ids.end()) continue;
            for (const int other : family.ids) {
                if (other == 0 || other == id || !matches(other)) continue;
                const int otherConditions = conditionsOf(other);
                if (otherConditions > conditions || (otherConditions == conditions && other < id))
                    return true;
            }
        }
        return false;
    };
    std::vector<int> kept;
    kept.reserve(matchingIds.size());
    for (const int id : matchingIds) {
        if (id < 1 || id > static_cast<int>(kRuleCount) || !outranked(id)) kept.push_back(id);
    }
    return kept;
}

bool MatchRule(int id, std::string_view target, std::string_view sex) {
    if (id < 1 || id > static_cast<int>(kRuleCount)) return false;
    return !MatchingRules(id, id + 1, target, sex).empty();
}

std::vector<int> MatchingRules(int start, int end, std::string_view target, std::string_view sex) {
    const NumberedTable& table = numberedTable();
    const auto& rules = ReadingRules();
    Palace palace(target, table.nameCount);
    std::vector<int> matching;
    for (int id = std::max(start, 1); id < std::min(end, static_cast<int>(kRuleCount) + 1); ++id) {
        const auto row = static_cast<std::size_t>(id - 1);
        // Nearly every row asks first for its star, and few stars stand in
        // one palace: a row whose star is not there is passed over before
        // its letters are read. A row matches only when every letter holds,
        // so the answer is the same.
        const RowFacts& facts = table.facts[row];
        if (!facts.active || (facts.testsStar && !standsThere(table.names[row], palace))) continue;
        if (matches(rules[row], facts, table.names[row], table.malefics, palace, sex))
            matching.push_back(id);
    }
    return matching;
}

}  // namespace kelmora::chart
