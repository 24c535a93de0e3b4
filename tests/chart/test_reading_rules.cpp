// The reading rule table: every fact the table is built to keep, checked in
// one place, so that an edit of a row that breaks a count shows here.
#include "chart/name_tables.h"
#include "chart/reading_rules.h"
#include "platform/gbk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace kelmora::chart {
namespace {

using std::string_view_literals::operator""sv;

// A run of ids from first to last inclusive whose rules all name the same star text, compared as
// written with the rule's star column.
struct StarRange {
    std::string_view star;
    int first;
    int last;
};

// Which star each id is about, section by section.
// clang-format off
const std::vector<StarRange> kStarsById{
    {"紫微", 1, 26}, {"天机", 27, 44}, {"太阳", 45, 74}, {"武曲", 75, 95}, {"天同", 96, 114},
    {"廉贞", 115, 132}, {"天府", 133, 144}, {"太阴", 145, 159}, {"贪狼", 160, 172},
    {"太阴", 173, 173}, {"巨门", 174, 185}, {"天相", 186, 193}, {"天梁", 194, 206},
    {"七杀", 207, 217}, {"破军", 218, 229}, {"禄存", 230, 236}, {"天马", 237, 243},
    {"文昌-文曲", 244, 244}, {"文昌", 245, 245}, {"文曲", 246, 246}, {"文昌", 247, 247},
    {"左辅-右弼", 248, 248}, {"天魁-天钺", 249, 251}, {"火星-铃星", 252, 254},
    {"擎羊-陀罗", 255, 259}, {"地劫-天空", 260, 261}, {"化禄", 262, 262}, {"化权", 263, 263},
    {"化科", 264, 264}, {"化忌", 265, 265}, {"天刑", 266, 266}, {"天姚", 267, 267},
    {"天月", 268, 268}, {"阴煞", 269, 269}, {"红鸾-天喜", 270, 270},
    {"紫微", 271, 283}, {"天机", 284, 293}, {"太阳", 294, 305}, {"武曲", 306, 316},
    {"天同", 317, 327}, {"廉贞", 328, 341}, {"天府", 342, 347}, {"太阴", 348, 358},
    {"贪狼", 359, 364}, {"巨门", 365, 371}, {"天相", 372, 378}, {"天梁", 379, 384},
    {"七杀", 385, 390}, {"破军", 391, 397},
    {"紫微", 398, 402}, {"天机", 403, 408}, {"太阳", 409, 412}, {"武曲", 413, 416},
    {"天同", 417, 420}, {"廉贞", 421, 424}, {"天府", 425, 429}, {"太阴", 430, 435},
    {"贪狼", 436, 443}, {"巨门", 444, 449}, {"天相", 450, 455}, {"天梁", 456, 459},
    {"七杀", 460, 464}, {"破军", 465, 468},
    {"紫微", 469, 470}, {"天机", 471, 472}, {"太阳", 473, 474}, {"武曲", 475, 476},
    {"天同", 477, 478}, {"廉贞", 479, 479}, {"*", 480, 480}, {"天府", 481, 481},
    {"太阴", 482, 483}, {"贪狼", 484, 485}, {"巨门", 486, 487}, {"天相", 488, 488},
    {"天梁", 489, 489}, {"七杀", 490, 490}, {"破军", 491, 492}, {"文昌-文曲", 493, 493},
    {"天魁-天钺", 494, 494}, {"左辅-右弼", 495, 495}, {"擎羊-陀罗", 496, 496},
    {"火星-铃星", 497, 497}, {"天空-地劫", 498, 498}, {"禄存", 499, 499}, {"化禄", 500, 500},
    {"化权", 501, 501}, {"化科", 502, 502}, {"化忌", 503, 503}, {"天马", 504, 504},
    {"红鸾-天喜", 505, 505}, {"天刑", 506, 506}, {"天月", 507, 507}, {"阴煞", 508, 508},
};
// clang-format on

// Rows fixed word for word: id, section, conditions, star, branches,
// brightness, sex, companions.
using Row = std::tuple<int, std::string_view, std::string_view, std::string_view, std::string_view,
                       std::string_view, std::string_view, std::string_view>;
// Each row is compared column for column with the table entry at id − 1. Rows 258 and 470 hold
// companion texts that are not star lists, so the companion check skips them.
const std::vector<Row> kFixedRows{
    {1, "V", "A", "紫微", "*", "*", "*", "*"},
    {2, "V", "A", "紫微", "*", "*", "*", "*"},
    {3, "V", "A", "紫微", "*", "*", "*", "*"},
    {4, "V", "AD", "紫微", "*", "*", "男", "*"},
    {6, "V", "AE", "紫微", "*", "*", "*", "贪狼"},
    {11, "V", "AEF", "紫微", "*", "*", "*", "左辅-右弼"},
    {17, "V", "ADEF", "紫微", "*", "*", "男", "天府"},
    {21, "V", "ABD", "紫微", "午子", "*", "女", "*"},
    {25, "V", "ACEF", "紫微", "*", "旺", "*", "右弼-天魁-文昌-文曲-禄存"},
    {61, "V", "ABCD", "太阳", "寅卯辰巳午", "旺", "男", "*"},
    {73, "V", "AB", "太阳", "寅卯辰巳午未", "*", "*", "*"},
    {94, "V", "ABEF", "武曲", "丑未", "*", "*", "贪狼"},
    {108, "V", "ABE", "天同", "午", "*", "*", "太阴"},
    {255, "V", "A", "擎羊-陀罗", "*", "*", "*", "*"},
    {258, "V", "AE", "擎羊-陀罗", "*", "*", "*", "！没有其他十四颗主星"},
    {322, "*", "ADE", "天同", "*", "*", "女", "太阳"},
    {469, "L", "AE", "紫微", "*", "*", "*", "左辅-右弼-天魁-天钺"},
    {470, "L", "AE", "紫微", "*", "*", "*", "凶星"},
    {471, "L", "ACE", "天机", "*", "旺", "*", "化权-化禄-化科"},
    {472, "L", "AC", "天机", "*", "陷", "*", "*"},
    {473, "L", "A", "太阳", "*", "*", "*", "*"},
    {474, "L", "ACE", "太阳", "*", "陷", "*", "擎羊-陀罗-地劫-天空"},
    {475, "L", "A", "武曲", "*", "*", "*", "*"},
    {476, "L", "A", "武曲", "*", "*", "*", "*"},
    {477, "L", "A", "天同", "*", "*", "*", "*"},
    {478, "L", "A", "天同", "*", "*", "*", "*"},
    {479, "L", "A", "廉贞", "*", "*", "*", "*"},
    {480, "L", "CE", "*", "*", "陷", "*", "擎羊-陀罗-化忌-天刑"},
    {481, "L", "A", "天府", "*", "*", "*", "*"},
    {482, "L", "A", "太阴", "*", "*", "*", "*"},
    {483, "L", "AC", "太阴", "*", "陷", "*", "*"},
    {484, "L", "AE", "贪狼", "*", "*", "*", "化禄-化权-化科-禄存"},
    {485, "L", "AC", "贪狼", "*", "陷", "*", "*"},
    {486, "L", "AC", "巨门", "*", "旺", "*", "*"},
    {487, "L", "AC", "巨门", "*", "陷", "*", "*"},
    {488, "L", "A", "天相", "*", "*", "*", "*"},
    {489, "L", "A", "天梁", "*", "*", "*", "*"},
    {490, "L", "A", "七杀", "*", "*", "*", "*"},
    {491, "L", "AC", "破军", "*", "旺平", "*", "*"},
    {492, "L", "AC", "破军", "*", "陷", "*", "*"},
    {493, "L", "A", "文昌-文曲", "*", "*", "*", "*"},
    {494, "L", "A", "天魁-天钺", "*", "*", "*", "*"},
    {495, "L", "A", "左辅-右弼", "*", "*", "*", "*"},
    {496, "L", "A", "擎羊-陀罗", "*", "*", "*", "*"},
    {497, "L", "A", "火星-铃星", "*", "*", "*", "*"},
    {498, "L", "A", "天空-地劫", "*", "*", "*", "*"},
    {499, "L", "A", "禄存", "*", "*", "*", "*"},
    {500, "L", "A", "化禄", "*", "*", "*", "*"},
    {501, "L", "A", "化权", "*", "*", "*", "*"},
    {502, "L", "A", "化科", "*", "*", "*", "*"},
    {503, "L", "A", "化忌", "*", "*", "*", "*"},
    {504, "L", "AC", "天马", "*", "旺平", "*", "*"},
    {505, "L", "A", "红鸾-天喜", "*", "*", "*", "*"},
    {506, "L", "A", "天刑", "*", "*", "*", "*"},
    {507, "L", "A", "天月", "*", "*", "*", "*"},
    {508, "L", "A", "阴煞", "*", "*", "*", "*"},
};

// Gives the expected section of an id: up to 270 "V", 271–397 "C", 398–468 "P", and above that
// "L". Only id 322 is "*". For example, 398 gives "P".
std::string_view SectionOf(int id) {
    if (id == 322) return "*";
    if (id <= 270) return "V";
    if (id <= 397) return "C";
    if (id <= 468) return "P";
    return "L";
}

// Splits on every '-'. "文昌-文曲" gives two names, a text with no dash gives itself, and an empty
// text gives one empty name.
std::vector<std::string> Split(std::string_view list) {
    std::vector<std::string> names;
    std::size_t start = 0;
    for (std::size_t dash; (dash = list.find('-', start)) != std::string_view::npos;
         start = dash + 1) {
        names.emplace_back(list.substr(start, dash - start));
    }
    names.emplace_back(list.substr(start));
    return names;
}

// The UTF-8 characters of a text written without separators ("寅卯辰").
std::vector<std::string> Characters(std::string_view text) {
    std::vector<std::string> chars;
    // The sequence length comes from the lead byte: below 0x80 one byte, below 0xE0 two, below
    // 0xF0 three, otherwise four. A "-" in "子-午-寅-申" comes out as its own one-byte entry. If the
    // last sequence is cut short, substr stops at the end and i passes size, which ends the loop.
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        chars.emplace_back(text.substr(i, n));
        i += n;
    }
    return chars;
}

// Star index by UTF-8 name, from the name tables, -1 when unknown.
int StarIndex(std::string_view name) {
    // Scans the star table in order, comparing the UTF-8 form of each name, so the first match
    // wins.
    for (int star = 0; star < kStarCount; ++star) {
        if (gbk::toUtf8(starName(star)) == name) return star;
    }
    return -1;
}

// Does the same lookup over the branch names, returning -1 when none matches.
int BranchIndex(std::string_view name) {
    for (int branch = 0; branch < kBranchCount; ++branch) {
        if (gbk::toUtf8(branchName(branch)) == name) return branch;
    }
    return -1;
}

// Ids must run from 1 to 508 in row order, which lets every later check index the table with id −
// 1.
TEST(ReadingRules, TableKeepsEveryStatedFact) {
    const auto& rules = ReadingRuleTexts();
    ASSERT_EQ(rules.size(), 508u);

    std::map<std::string_view, int> conditionCounts;
    std::map<std::string_view, int> brightnessCounts;
    std::map<std::string_view, int> sexCounts;
    std::map<std::string_view, int> companionCounts;
    std::set<std::string_view> branchValues;
    // withF counts rules whose conditions contain F, and withFAndE counts those that also contain
    // E.
    int withF = 0;
    int withFAndE = 0;

    for (std::size_t row = 0; row < rules.size(); ++row) {
        const auto& rule = rules[row];
        SCOPED_TRACE("rule " + std::to_string(rule.id));
        ASSERT_EQ(rule.id, static_cast<int>(row) + 1);
        EXPECT_EQ(rule.section, SectionOf(rule.id));
        // Every rule must have its active column set to "1".
        EXPECT_EQ(rule.active, "1");

        // The letter A-E stands exactly when its column is used.
        const std::pair<char, std::string_view> columns[] = {{'A', rule.star},
                                                             {'B', rule.branches},
                                                             {'C', rule.brightness},
                                                             {'D', rule.sex},
                                                             {'E', rule.companions}};
        // F has no column of its own, so it is only counted below.
        for (const auto& [letter, column] : columns) {
            EXPECT_EQ(rule.conditions.find(letter) != std::string_view::npos, column != "*")
                << letter;
        }

        ++conditionCounts[rule.conditions];
        if (rule.conditions.find('F') != std::string_view::npos) {
            ++withF;
            if (rule.conditions.find('E') != std::string_view::npos) ++withFAndE;
        }
        if (rule.brightness != "*") ++brightnessCounts[rule.brightness];
        if (rule.sex != "*") ++sexCounts[rule.sex];
        if (rule.branches != "*") branchValues.insert(rule.branches);

        // Star names come from the star table and, where a branch or a
        // brightness is named, the star can stand there with that brightness.
        const auto stars = rule.star == "*" ? std::vector<std::string>{} : Split(rule.star);
        // ASSERT returns from the whole test body, so an unknown star name ends the test before
        // brightnessMark is called with -1.
        for (const auto& star : stars) {
            const int index = StarIndex(star);
            ASSERT_GE(index, 0) << star;
            std::vector<int> branches;
            if (rule.branches != "*") {
                for (const auto& ch : Characters(rule.branches)) {
                    // The only separator written in a branch list is "-", as in "子-午-寅-申".
                    if (ch == "-") continue;
                    const int branch = BranchIndex(ch);
                    ASSERT_GE(branch, 0) << ch;
                    // A mark of "无" for a named branch fails the check, because the rule would ask
                    // for the star where it cannot stand.
                    EXPECT_NE(gbk::toUtf8(brightnessMark(index, branch)), "无")
                        << star << " never stands in " << ch;
                    branches.push_back(branch);
                }
            }
            if (rule.brightness != "*") {
                // With no branch named, the brightness only needs to be possible in some branch.
                // "旺平" accepts either mark, because find looks for the mark inside the listed
                // text.
                if (branches.empty()) {
                    for (int b = 0; b < kBranchCount; ++b) branches.push_back(b);
                }
                bool possible = false;
                for (int b : branches) {
                    const auto mark = gbk::toUtf8(brightnessMark(index, b));
                    possible = possible || rule.brightness.find(mark) != std::string_view::npos;
                }
                EXPECT_TRUE(possible) << star << " is never " << rule.brightness;
            }
        }

        // Companion lists are two-character names of the star table joined
        // by single "-", never naming the rule's own star, so that a
        // five-byte stride over the GBK text reads every name.
        if (rule.companions != "*" && rule.id != 258 && rule.id != 470) {
            ++companionCounts[rule.companions];
            for (const auto& name : Split(rule.companions)) {
                EXPECT_GE(StarIndex(name), 0) << name;
                EXPECT_EQ(gbk::fromUtf8(name).size(), 4u) << name;
                for (const auto& star : stars) EXPECT_NE(name, star);
            }
            // Each name is 4 GBK bytes and each join is one byte, so n names take 5n − 1 bytes.
            // "文昌-文曲" is 9 bytes, and 9 + 1 is divisible by 5.
            EXPECT_EQ((gbk::fromUtf8(rule.companions).size() + 1) % 5, 0u);
        }
    }

    // These counts add up to 508, one condition string per rule. The F counts follow from them:
    // 146+12+11+2+1+1 = 173 rules with F, and all of them except the "AF" row also have E.
    const std::map<std::string_view, int> expectedConditions{
        {"AEF", 146}, {"A", 129}, {"AE", 77},   {"AD", 72}, {"AC", 17}, {"ADE", 15}, {"ABEF", 12},
        {"ADEF", 11}, {"ABD", 5}, {"ABCD", 4},  {"ACD", 4}, {"ACE", 3}, {"AB", 3},   {"ABE", 3},
        {"ACEF", 2},  {"ABC", 2}, {"ABCEF", 1}, {"AF", 1},  {"CE", 1}};
    EXPECT_EQ(conditionCounts, expectedConditions);
    EXPECT_EQ(withF, 173);
    EXPECT_EQ(withFAndE, 172);

    // Branch lists are compared as written, so "子午" and "午子" count as different values.
    const std::set<std::string_view> expectedBranches{
        "午",       "子午",       "午子",         "巳亥",         "亥子",
        "寅",       "卯",         "未",           "酉",           "亥",
        "丑未",     "辰戌",       "寅申",         "未申酉",       "戌亥子丑",
        "卯巳午未", "寅卯辰巳午", "寅卯辰巳午未", "酉戌亥子丑寅", "子-午-寅-申"};
    EXPECT_EQ(branchValues, expectedBranches);

    const std::map<std::string_view, int> expectedBrightness{
        {"旺", 9}, {"陷", 21}, {"平", 2}, {"旺平", 2}};
    EXPECT_EQ(brightnessCounts, expectedBrightness);
    const std::map<std::string_view, int> expectedSex{{"男", 53}, {"女", 58}};
    EXPECT_EQ(sexCounts, expectedSex);

    // There are 81 distinct companion lists. The six listed are the commonest, and every other
    // list must occur fewer than 11 times.
    EXPECT_EQ(companionCounts.size(), 81u);
    const std::map<std::string_view, int> commonest{
        {"文昌-文曲", 21},      {"左辅-右弼-天魁-天钺", 19},
        {"化科-化权-化禄", 12}, {"擎羊-陀罗-化忌", 11},
        {"巨门", 11},           {"火星-铃星-擎羊-陀罗-天空-地劫-化忌", 11}};
    for (const auto& [list, count] : companionCounts) {
        const auto it = commonest.find(list);
        if (it != commonest.end()) {
            EXPECT_EQ(count, it->second) << list;
        } else {
            EXPECT_LT(count, 11) << list << " is as common as the commonest";
        }
    }

    // The runs in kStarsById cover ids 1 to 508 without gaps, so every rule's star column is
    // checked, with 480 naming "*".
    for (const auto& range : kStarsById) {
        for (int id = range.first; id <= range.last; ++id) {
            EXPECT_EQ(rules[static_cast<std::size_t>(id - 1)].star, range.star) << id;
        }
    }

    for (const auto& [id, section, conditions, star, branches, brightness, sex, companions] :
         kFixedRows) {
        const auto& rule = rules[static_cast<std::size_t>(id - 1)];
        SCOPED_TRACE("fixed rule " + std::to_string(id));
        EXPECT_EQ(rule.section, section);
        EXPECT_EQ(rule.conditions, conditions);
        EXPECT_EQ(rule.star, star);
        EXPECT_EQ(rule.branches, branches);
        EXPECT_EQ(rule.brightness, brightness);
        EXPECT_EQ(rule.sex, sex);
        EXPECT_EQ(rule.companions, companions);
    }

    // The matcher's GBK copy says the same as the source table.
    const auto& gbkRules = ReadingRules();
    for (std::size_t row = 0; row < rules.size(); ++row) {
        const auto& text = rules[row];
        const auto& rule = gbkRules[row];
        ASSERT_EQ(rule.id, text.id);
        EXPECT_EQ(gbk::toUtf8(rule.section), text.section);
        EXPECT_EQ(gbk::toUtf8(rule.conditions), text.conditions);
        EXPECT_EQ(gbk::toUtf8(rule.star), text.star);
        EXPECT_EQ(gbk::toUtf8(rule.branches), text.branches);
        EXPECT_EQ(gbk::toUtf8(rule.brightness), text.brightness);
        EXPECT_EQ(gbk::toUtf8(rule.sex), text.sex);
        EXPECT_EQ(gbk::toUtf8(rule.companions), text.companions);
        EXPECT_EQ(rule.active, "1");
    }
}

// The page drops texts from the end of a section, in id order. Within each
// main star's character block the rows that ask for more than the star come
// first, so that the generic texts are the first to go and a star's texts
// leave room for the second main star of the palace (whose block follows).
// Rows 1-3, generic 紫微 rows, stand where they are fixed.
TEST(ReadingRules, CharacterBlocksPutGenericRowsLast) {
    const auto& rules = ReadingRuleTexts();
    const auto& mainStars = MainStars();
    for (const auto& range : kStarsById) {
        // kStarsById is in id order, so the first run past 270 marks the end of the character
        // section.
        if (range.last > 270) break;
        // Runs whose star is not among MainStars() are skipped.
        const bool main = std::any_of(mainStars.begin(), mainStars.end(), [&](const auto& star) {
            return gbk::toUtf8(star) == range.star;
        });
        if (!main) continue;
        bool genericSeen = false;
        // Starting at 4 leaves out rows 1–3, the generic 紫微 rows fixed at the head of their block.
        for (int id = std::max(range.first, 4); id <= range.last; ++id) {
            const auto conditions = rules[static_cast<std::size_t>(id - 1)].conditions;
            // A row is generic when it asks only for the star, with or without F. Once a generic
            // row is seen, every later row of the block must be generic too.
            const bool generic = conditions == "A" || conditions == "AF";
            EXPECT_FALSE(genericSeen && !generic)
                << "rule " << id << " (" << range.star << ", " << conditions
                << ") follows a generic row of its block";
            genericSeen = genericSeen || generic;
        }
    }
}

}  // namespace
}  // namespace kelmora::chart
