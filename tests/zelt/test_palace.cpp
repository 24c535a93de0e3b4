// Palace and star placement against the rule tables and a worked chart (the
// birth sample is checked through the whole chart in test_chart.cpp).
#include "zelt/palace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <vector>

#include "zelt/branch_name.h"

namespace kelmora::zelt {
namespace {

// Branches written as their names, "丑寅寅…" (three UTF-8 bytes each).
std::vector<int> branchesOf(std::string_view names) {
    std::vector<int> out;
    for (std::size_t at = 0; at < names.size(); at += 3) {
        const auto found = std::find(kBranchNames.begin(), kBranchNames.end(), names.substr(at, 3));
        out.push_back(static_cast<int>(found - kBranchNames.begin()));
    }
    return out;
}

template <std::size_t N>
std::vector<int> toVector(const std::array<std::int32_t, N>& a) {
    return {a.begin(), a.end()};
}

TEST(PalaceRules, FiveElementClassByYearStemAndLifeBranch) {
    // Rows: the stem pairs 甲己, 乙庚, 丙辛, 丁壬, 戊癸; columns 子 … 亥.
    constexpr std::array<std::array<int, 12>, 5> kTable{{
        {2, 2, 6, 6, 3, 3, 5, 5, 4, 4, 6, 6},
        {6, 6, 5, 5, 4, 4, 3, 3, 2, 2, 5, 5},
        {5, 5, 3, 3, 2, 2, 4, 4, 6, 6, 3, 3},
        {3, 3, 4, 4, 6, 6, 2, 2, 5, 5, 4, 4},
        {4, 4, 2, 2, 5, 5, 6, 6, 3, 3, 2, 2},
    }};
    for (int row = 0; row < 5; ++row) {
        for (int b = 0; b < 12; ++b) {
            const int expected = kTable[static_cast<std::size_t>(row)][static_cast<std::size_t>(b)];
            EXPECT_EQ(fiveElementClass(row, b), expected) << "stem " << row << " branch " << b;
            EXPECT_EQ(fiveElementClass(row + 5, b), expected)
                << "stem " << row + 5 << " branch " << b;
        }
    }
}

TEST(PalaceRules, PurpleStarByClassAndDay) {
    // Branch of 紫薇 for days 1 … 30 of each 局.
    const std::array<std::pair<int, std::string_view>, 5> kTable{{
        {2, "丑寅寅卯卯辰辰巳巳午午未未申申酉酉戌戌亥亥子子丑丑寅寅卯卯辰"},
        {3, "辰丑寅巳寅卯午卯辰未辰巳申巳午酉午未戌未申亥申酉子酉戌丑戌亥"},
        {4, "亥辰丑寅子巳寅卯丑午卯辰寅未辰巳卯申巳午辰酉午未巳戌未申午亥"},
        {5, "午亥辰丑寅未子巳寅卯申丑午卯辰酉寅未辰巳戌卯申巳午亥辰酉午未"},
        {6, "酉午亥辰丑寅戌未子巳寅卯亥申丑午卯辰子酉寅未辰巳丑戌卯申巳午"},
    }};
    for (const auto& [elementClass, days] : kTable) {
        const std::vector<int> expected = branchesOf(days);
        ASSERT_EQ(expected.size(), 30u);
        for (int d = 1; d <= 30; ++d) {
            EXPECT_EQ(purpleStarBranch(elementClass, d), expected[static_cast<std::size_t>(d - 1)])
                << "class " << elementClass << " day " << d;
        }
    }
}

TEST(PalaceRules, WorkedChart) {
    // 2000-08-16 03:30: 庚辰 year, lunar 7/17, 寅 hour; 命宫 壬午, 木三局.
    const PalaceChart chart = placeChart({6, 4, 7, 17, 2});
    EXPECT_EQ(toVector(chart.palaceBranch), branchesOf("午巳辰卯寅丑子亥戌酉申未"));
    EXPECT_EQ(toVector(chart.starPalace),
              branchesOf("午巳卯寅丑戌戌亥子丑寅卯辰申"  // 紫薇 … 破军
                         "申午丑酉辰子"                  // 文昌 … 铃星
                         "戌辰卯未寅亥寅"                // 左辅 … 阴煞
                         "申酉未丑未"                    // 禄存 … 天边
                         "卯寅亥丑"                      // 化禄 … 化忌
                         "巳亥"));                       // 天喜, 红马
    EXPECT_EQ(fiveElementClass(6, 6), 3);
}

TEST(PalaceRules, OutOfRangeInputWrapsIntoRange) {
    struct Case {
        PalaceInput odd;
        PalaceInput plain;
    };
    const std::array<Case, 3> kCases{{
        {{16, -8, 19, 47, 14}, {6, 4, 7, 17, 2}},
        {{INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN}, {2, 4, 4, 22, 4}},
        {{INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX}, {7, 7, 7, 7, 7}},
    }};
    for (const auto& c : kCases) {
        const PalaceChart odd = placeChart(c.odd);
        const PalaceChart plain = placeChart(c.plain);
        EXPECT_EQ(odd.palaceBranch, plain.palaceBranch);
        EXPECT_EQ(odd.starPalace, plain.starPalace);
    }
    for (int elementClass : {INT_MIN, 0, 1, 7, INT_MAX}) {
        for (int day : {INT_MIN, -1, 0, 31, INT_MAX}) {
            const int b = purpleStarBranch(elementClass, day);
            EXPECT_TRUE(b >= 0 && b < 12) << elementClass << " " << day;
        }
    }
}

}  // namespace
}  // namespace kelmora::zelt
