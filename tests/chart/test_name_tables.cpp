/*
 * These tests look up the fixed GBK name tables by index and convert the results to UTF-8 for
 * comparison. Out-of-range indices give an empty text. A second test tallies every cell of the
 * star-by-branch brightness grid into counts per row and per column and compares them with
 * expected counts. A single shifted or mistyped cell then breaks both a row count and a column
 * count.
 */
#include "chart/name_tables.h"

#include "platform/gbk.h"

#include <gtest/gtest.h>

#include <array>

namespace kelmora::chart {
namespace {

std::string utf8(const std::string& gbkText) {
    return gbk::toUtf8(gbkText);
}

TEST(NameTables, SampleEntriesAndSafeOutOfRange) {
    struct Case {
        std::string actual;
        const char* expected;
        const char* why;
    };
    // Pillar n pairs stem n % 10 with branch n % 12, so 10 is 甲戌 and 12 is 丙子. Bone weight i means
    // 21 + i 钱: index 9 is 30, 三两, and index 50 is 71, 七两一钱.
    const Case cases[] = {
        {numeralName(0), "零", "full character, not the circle"},
        {numeralName(9), "九", "last numeral"},
        {animalName(0), "鼠", "first animal"},
        {animalName(11), "猪", "last animal"},
        {branchName(0), "子", "first branch"},
        {branchName(11), "亥", "last branch"},
        {stemName(9), "癸", "last stem"},
        {pillarName(0), "甲子", "pillar 0"},
        {pillarName(1), "乙丑", "pillar 1"},
        {pillarName(10), "甲戌", "stems wrap before branches"},
        {pillarName(11), "乙亥", "pillar 11"},
        {pillarName(12), "丙子", "branches wrap"},
        {pillarName(59), "癸亥", "last pillar"},
        {weekdayName(0), "星期日", "Sunday first"},
        {weekdayName(6), "星期六", "Saturday last"},
        {starName(0), "紫微", "first star"},
        {starName(31), "天钺", "天钺, the standard name"},
        {starName(37), "红鸾", "last star"},
        {brightnessMark(0, 0), "平", "紫微 in 子"},
        {brightnessMark(20, 7), "无", "左辅 has no brightness"},
        {brightnessMark(37, 11), "旺", "last cell"},
        {boneWeightName(0), "二两一钱", "lightest"},
        {boneWeightName(8), "二两九钱", "index 8"},
        {boneWeightName(9), "三两", "no 钱 part"},
        {boneWeightName(10), "三两一钱", "index 10"},
        {boneWeightName(38), "五两九钱", "index 38"},
        {boneWeightName(49), "七两", "index 49"},
        {boneWeightName(50), "七两一钱", "heaviest"},
        {palaceLabel(0), "命宫", "first palace"},
        {palaceLabel(8), "官禄", "career palace"},
        {palaceLabel(11), "父母", "last palace"},
        {numeralName(10), "", "index past the end"},
        {branchName(-1), "", "negative index"},
        {pillarName(60), "", "pillar past the end"},
        {boneWeightName(51), "", "bone weight past the end"},
        {brightnessMark(38, 0), "", "star past the end"},
        {brightnessMark(0, 12), "", "branch past the end"},
    };
    for (const auto& c : cases) EXPECT_EQ(utf8(c.actual), c.expected) << c.why;

    // Every Chinese entry is GBK: two bytes a character.
    EXPECT_EQ(pillarName(33).size(), 4u);
    // In GBK every Chinese character is two bytes: a pillar of two characters is 4 bytes, and 星期三
    // is 6.
    EXPECT_EQ(weekdayName(3).size(), 6u);
}

// Counts of 旺, 平, 陷, 无 per star and per branch, taken from a second,
// separate reading of the printed grid: a mistyped or shifted cell changes at
// least one row count and one column count.
TEST(NameTables, BrightnessGridMatchesThePrintedCounts) {
    using Counts = std::array<int, 4>;  // 旺 平 陷 无
    // Each row sums to 12, one mark per branch. Each column below sums to 38, one mark per star:
    // 14 + 7 + 8 + 9 for 子.
    constexpr std::array<Counts, kStarCount> kRowCounts{{
        {9, 3, 0, 0},  {5, 5, 2, 0},  {5, 3, 4, 0},  {6, 6, 0, 0}, {4, 5, 3, 0},  //  0-4
        {2, 8, 2, 0},  {8, 4, 0, 0},  {6, 1, 5, 0},  {6, 4, 2, 0}, {8, 0, 4, 0},  //  5-9
        {5, 5, 2, 0},  {8, 1, 3, 0},  {10, 2, 0, 0}, {6, 4, 2, 0}, {3, 6, 3, 0},  // 10-14
        {6, 4, 2, 0},  {2, 0, 10, 0}, {6, 0, 6, 0},  {3, 5, 4, 0}, {3, 6, 3, 0},  // 15-19
        {0, 0, 0, 12}, {0, 0, 0, 12}, {4, 6, 2, 0},  {4, 6, 2, 0}, {2, 2, 0, 8},  // 20-24
        {0, 0, 0, 12}, {0, 0, 0, 12}, {8, 0, 0, 4},  {4, 0, 4, 4}, {4, 0, 4, 4},  // 25-29
        {5, 0, 0, 7},  {5, 0, 0, 7},  {4, 0, 8, 0},  {3, 6, 3, 0}, {3, 8, 1, 0},  // 30-34
        {2, 3, 7, 0},  {6, 0, 0, 6},  {6, 0, 0, 6},                               // 35-37
    }};
    constexpr std::array<Counts, kBranchCount> kColumnCounts{{
        {14, 7, 8, 9},   // 子
        {19, 3, 8, 8},   // 丑
        {18, 9, 4, 7},   // 寅
        {13, 10, 7, 8},  // 卯
        {12, 12, 6, 8},  // 辰
        {11, 13, 7, 7},  // 巳
        {17, 4, 8, 9},   // 午
        {12, 9, 9, 8},   // 未
        {13, 10, 8, 7},  // 申
        {14, 8, 8, 8},   // 酉
        {18, 6, 6, 8},   // 戌
        {10, 12, 9, 7},  // 亥
    }};
    // The order of marks matches the slots of Counts.
    const std::array<std::string, 4> marks{gbk::fromUtf8("旺"), gbk::fromUtf8("平"),
                                           gbk::fromUtf8("陷"), gbk::fromUtf8("无")};
    // Returns −1 for any text other than the four marks, including the empty text given for
    // out-of-range cells.
    auto markIndex = [&](const std::string& cell) {
        for (std::size_t m = 0; m < marks.size(); ++m) {
            if (cell == marks[m]) return static_cast<int>(m);
        }
        return -1;
    };

    std::array<Counts, kStarCount> rows{};
    std::array<Counts, kBranchCount> columns{};
    for (int s = 0; s < kStarCount; ++s) {
        for (int b = 0; b < kBranchCount; ++b) {
            const int m = markIndex(brightnessMark(s, b));
            // Stops at the first unknown mark, so the tallies only ever count valid cells.
            ASSERT_GE(m, 0) << "star " << s << " branch " << b;
            // Each cell is counted twice, once for its star's row and once for its branch's
            // column.
            ++rows[s][m];
            ++columns[b][m];
        }
    }
    for (int s = 0; s < kStarCount; ++s) EXPECT_EQ(rows[s], kRowCounts[s]) << "star " << s;
    for (int b = 0; b < kBranchCount; ++b)
        EXPECT_EQ(columns[b], kColumnCounts[b]) << "branch " << b;
}

}  // namespace
}  // namespace kelmora::chart
