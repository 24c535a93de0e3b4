// The palace board's layout: where each branch stands, what each cell lists,
// the 化 marks beside their stars and the palaces of the two luck years.
#include "chart/board_layout.h"

#include "chart/compose.h"
#include "chart/name_tables.h"
#include "platform/gbk.h"
#include "zelt/zelt.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace kelmora::chart {
namespace {

// layOutBoard receives this date separately from the KELMORA_TODAY value that chartOf sets for
// GetInfo.
constexpr zelt::CivilDate kToday{2026, 12, 12};

// Board strings are GBK, so every UTF-8 literal is converted before comparison.
std::string gbk(const char* utf8) {
    return gbk::fromUtf8(utf8);
}

ChartInfo chartOf(int year, int month, int day, int hour, const char* today) {
    ::setenv("KELMORA_TODAY", today, 1);
    BirthData birth{"", 1, 0, year, month, day, hour, 0};
    ChartInfo info{};
    GetInfo(&info, &birth);
    ::unsetenv("KELMORA_TODAY");
    return info;
}

// Main stars are searched first, then the others; the result is nullptr when the name appears in
// neither list.
const BoardStar* findStar(const BoardCell& cell, const char* name) {
    for (const auto* list : {&cell.mainStars, &cell.otherStars}) {
        for (const BoardStar& star : *list) {
            if (star.name == gbk(name)) return &star;
        }
    }
    return nullptr;
}

TEST(BoardLayout, EachBranchHasItsTraditionalCell) {
    struct Case {
        int branch;
        BoardPosition position;
    };
    // The twelve branches run round the edge of a 4x4 grid, given as {row, column}; the middle
    // four cells hold no branch.
    const Case cases[] = {
        {5, {0, 0}},  {6, {0, 1}},  {7, {0, 2}}, {8, {0, 3}},   // 巳 午 未 申
        {4, {1, 0}},  {9, {1, 3}},                              // 辰 酉
        {3, {2, 0}},  {10, {2, 3}},                             // 卯 戌
        {2, {3, 0}},  {1, {3, 1}},  {0, {3, 2}}, {11, {3, 3}},  // 寅 丑 子 亥
        {-1, {3, 3}}, {12, {3, 2}},                             // wrapped
    };
    for (const Case& c : cases) {
        EXPECT_EQ(boardPositionOf(c.branch), c.position) << "branch " << c.branch;
    }
}

TEST(BoardLayout, ListsMainStarsFirstAndMarksTheTransformedStar) {
    // 1975-08-23 5h: a 乙卯 year, so 天机 化禄, 天梁 化权, 紫微 化科, 太阴 化忌.
    const ChartInfo info = chartOf(1975, 8, 23, 5, "2026-12-12");
    // Cells are indexed by branch, so StarPalace[i] selects the cell expected to hold star i.
    const BoardLayout board = layOutBoard(info, ComposeHeader(ComposeChart(info)), kToday);

    const BoardCell& moon = board.cells[static_cast<std::size_t>(info.StarPalace[7])];
    const BoardStar* taiYin = findStar(moon, "太阴");
    ASSERT_NE(taiYin, nullptr);
    EXPECT_EQ(taiYin->transformation, gbk("忌"));
    EXPECT_EQ(
        findStar(board.cells[static_cast<std::size_t>(info.StarPalace[0])], "紫微")->transformation,
        gbk("科"));
    // The four 化 marks are attached to their stars and never appear as separate entries.
    for (const BoardCell& cell : board.cells) {
        EXPECT_EQ(findStar(cell, "化忌"), nullptr) << "化忌 is a mark, not a star of its own";
        // Stars numbered below 14 go in the main list and all higher-numbered stars go in the
        // other list.
        for (const BoardStar& star : cell.mainStars) EXPECT_LT(star.star, 14);
        for (const BoardStar& star : cell.otherStars) EXPECT_GE(star.star, 14);
    }
    EXPECT_EQ(board.centre.front(), gbk("姓名："));
    EXPECT_EQ(board.centre[4], gbk("八字：乙卯 甲申 辛丑 辛卯"));
}

TEST(BoardLayout, APalaceWithoutStarsIsListedEmpty) {
    ChartInfo info{};
    // Palace k sits at branch (2 - k) mod 12: k=0 gives 2 (寅), k=1 gives 1 (丑), k=2 gives 0 and
    // k=3 gives 11, running backward.
    for (int k = 0; k < 12; ++k) info.PalaceBranch[k] = (2 - k + 12) % 12;  // 命宫 at 寅
    // With every star placed in 寅, cell 2 holds all 14 main stars and the 丑 cell has none.
    for (int& b : info.StarPalace) b = 2;                                   // every star in 寅
    const BoardLayout board = layOutBoard(info, {}, kToday);
    const BoardCell& empty = board.cells[1];  // 丑: 兄弟
    EXPECT_EQ(empty.palaceName, gbk("兄弟"));
    EXPECT_TRUE(empty.mainStars.empty());
    EXPECT_TRUE(empty.otherStars.empty());
    EXPECT_TRUE(board.cells[2].isLife);
    EXPECT_EQ(board.cells[2].mainStars.size(), 14u);
}

TEST(BoardLayout, MarksThePalacesOfThisYearAndNextYear) {
    struct Case {
        const char* today;
        int thisYear;  // branch
        int nextYear;
    };
    // Only the KELMORA_TODAY value differs between rows; layOutBoard gets kToday both times, so
    // these marks follow the ChartInfo.
    const Case cases[] = {
        {"2026-12-12", 6, 7},  // 丙午, then 丁未
        {"2024-03-01", 4, 5},  // 甲辰, then 乙巳
    };
    for (const Case& c : cases) {
        const ChartInfo info = chartOf(1990, 5, 17, 12, c.today);
        const BoardLayout board = layOutBoard(info, {}, kToday);
        for (const BoardCell& cell : board.cells) {
            EXPECT_EQ(cell.isThisYear, cell.branch == c.thisYear) << c.today << " " << cell.branch;
            EXPECT_EQ(cell.isNextYear, cell.branch == c.nextYear) << c.today << " " << cell.branch;
        }
    }
}

TEST(BoardLayout, EveryStarStandsInTheCellOfItsBranchOverManyCharts) {
    int charts = 0;
    // The loops cover 19 years × 3 months × 3 hours = 171 charts; 1 + (year+month) mod 28 keeps
    // the day valid in every month.
    for (int year = 1900; year <= 2030; year += 7) {
        for (int month = 1; month <= 12; month += 5) {
            for (int hour : {0, 11, 23}) {
                const ChartInfo info =
                    chartOf(year, month, 1 + (year + month) % 28, hour, "2026-12-12");
                const BoardLayout board = layOutBoard(info, {}, kToday);
                ++charts;
                int listed = 0;
                int marks = 0;
                for (const BoardCell& cell : board.cells) {
                    EXPECT_GE(cell.palace, 0);
                    for (const auto* list : {&cell.mainStars, &cell.otherStars}) {
                        for (const BoardStar& star : *list) {
                            ++listed;
                            // Every listed star must sit in the cell of its branch, and its
                            // brightness must match the one from brightnessMark.
                            EXPECT_EQ(info.StarPalace[star.star], cell.branch);
                            EXPECT_EQ(star.brightness, brightnessMark(star.star, cell.branch));
                            marks += star.transformation.empty() ? 0 : 1;
                        }
                    }
                }
                // Every chart lists 34 stars and exactly four transformation marks.
                EXPECT_EQ(listed, 34) << year << "-" << month << " " << hour;
                EXPECT_EQ(marks, 4) << year << "-" << month << " " << hour;
            }
        }
    }
    EXPECT_GT(charts, 150);
}

TEST(BoardLayout, CarriesTheTimingOfTheChart) {
    // 1975-08-23 5h, male, on 2026-12-13: 金四局, 命宫 辛巳, 身宫 亥; age 52 in the
    // 大限 of 财帛 (丑, 44-53), 小限 in 兄弟 (辰), 流年 午.
    const ChartInfo info = chartOf(1975, 8, 23, 5, "2026-12-13");
    // Here the layout date is the same day as GetInfo's date, one day after kToday.
    const BoardLayout board = layOutBoard(info, ComposeHeader(ComposeChart(info)), {2026, 12, 13});
    struct Case {
        int branch;
        const char* stemBranch;
        const char* decade;
    };
    // With 命宫 at 巳 (4-13), the decades run backward through 辰 (14-23) to 丑 (44-53) and end at 午
    // (114-123).
    const Case cases[] = {{5, "辛巳", "4-13"},
                          {4, "庚辰", "14-23"},
                          {1, "己丑", "44-53"},
                          {0, "戊子", "54-63"},
                          {6, "壬午", "114-123"}};
    for (const Case& c : cases) {
        const BoardCell& cell = board.cells[static_cast<std::size_t>(c.branch)];
        EXPECT_EQ(cell.stemBranch, gbk(c.stemBranch)) << c.branch;
        EXPECT_EQ(cell.decade, gbk(c.decade)) << c.branch;
    }
    for (const BoardCell& cell : board.cells) {
        EXPECT_EQ(cell.isBody, cell.branch == 11) << cell.branch;
        EXPECT_EQ(cell.isDecade, cell.branch == 1) << cell.branch;
        EXPECT_EQ(cell.isMinor, cell.branch == 4) << cell.branch;
        EXPECT_EQ(cell.isThisYear, cell.branch == 6) << cell.branch;
    }
    // A birth together with a date past it gives nine centre lines; without a birth there are
    // seven.
    ASSERT_EQ(board.centre.size(), 9u);
    EXPECT_EQ(board.centre[7], gbk("五行局：金四局  虚岁：52"));
    EXPECT_EQ(board.centre[8], gbk("命主：武曲  身主：天同"));

    // 乙 is 阴: a male's 大限 run backward, 命宫 → 兄弟 → 夫妻 ….
    ASSERT_EQ(board.decades.size(), 12u);
    for (std::size_t i = 0; i < 12; ++i) {
        // The decades are listed in palace order, and index 4 is the current one, ages 44-53.
        EXPECT_EQ(board.decades[i].palaceName, palaceLabel(static_cast<int>(i))) << i;
        EXPECT_EQ(board.decades[i].isCurrent, i == 4) << i;
    }
    EXPECT_EQ(board.decades[0].ages, gbk("4-13岁"));
    // Counting age 1 as 1975 puts ages 4-13 in 1978-1987 and ages 44-53 in 2018-2027, the span
    // that contains 2026.
    EXPECT_EQ(board.decades[0].years, "1978-1987");
    EXPECT_EQ(board.decades[4].years, "2018-2027");
    EXPECT_EQ(board.decades[11].ages, gbk("114-123岁"));
}

TEST(BoardLayout, TimingWithoutADateOrWithoutABirth) {
    // Before the birth: stems and 大限 stand, nothing marks a date.
    const ChartInfo info = chartOf(1975, 8, 23, 5, "2026-12-13");
    // This date falls the day before the birth, so stems and decades are present but no current
    // decade or minor period is marked.
    const BoardLayout before = layOutBoard(info, {}, {1975, 8, 22});
    EXPECT_EQ(before.cells[5].stemBranch, gbk("辛巳"));
    for (const BoardCell& cell : before.cells) EXPECT_FALSE(cell.isDecade || cell.isMinor);
    for (const BoardDecade& d : before.decades) EXPECT_FALSE(d.isCurrent);
    EXPECT_EQ(before.centre[7], gbk("五行局：金四局"));

    // A record without a birth has no timing at all.
    const BoardLayout empty = layOutBoard(ChartInfo{}, {}, kToday);
    EXPECT_TRUE(empty.decades.empty());
    EXPECT_EQ(empty.centre.size(), 7u);
    for (const BoardCell& cell : empty.cells) {
        EXPECT_TRUE(cell.stemBranch.empty());
        EXPECT_TRUE(cell.decade.empty());
        EXPECT_FALSE(cell.isBody);
    }
}

}  // namespace
}  // namespace kelmora::chart
