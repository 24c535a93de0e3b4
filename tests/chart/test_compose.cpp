/*
 * These tests turn a filled ChartInfo into the GBK texts of ChartData with ComposeChart, then into
 * header labels, header lines and the palace map with ComposeHeader. Every expectation is compared
 * after converting back to UTF-8 with u. Fixture builds a complete record whose text pointers
 * point into its own strings, so each test edits fields of a fresh Fixture before composing. The
 * lunar number functions and ChartData::at are also checked at and past the ends of their ranges.
 */
#include "chart/compose.h"

#include "chart/name_tables.h"
#include "platform/gbk.h"
#include "tests/support/gbk_text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace kelmora::chart {
namespace {

using kelmora::testing::g;
using kelmora::testing::u;

// A chart of 1975-08-23 5:00: palaces from 寅 onward, 紫微 and 天府 (stars 0
// and 6) in 寅, every other star in 子, so 命宫 holds two stars, 兄弟 (卯)
// none and 福德 (子) the other 36.
struct Fixture {
    // The ChartInfo below keeps c_str pointers into these members, so the fixture must outlive
    // every ComposeChart call on its info.
    std::string name = g("张三");
    std::string sign = g("处女座");
    // With palaces from 寅 onward, 辰 is the third palace, 夫妻, and 巳 the fourth, 子女. This matches
    // the expected 夫妻(辰) and 子女(巳) texts.
    std::string thisYear = g("辰");  // 夫妻
    std::string nextYear = g("巳");  // 子女
    ChartInfo info{};

    Fixture() {
        info.Name = name.c_str();
        info.IsMale = 1;
        info.IsLunar = 0;
        info.SolarYear = 1975;
        info.SolarMonth = 8;
        info.SolarDay = 23;
        info.LunarYear = 1975;
        info.LunarMonth = 7;
        info.LunarDay = 17;
        info.Hour = 5;
        info.LunarLeap = 0;
        info.Weekday = 6;
        info.SignText = sign.c_str();
        info.BoneWeight = 9;
        info.YearPillar = 51;
        info.MonthPillar = 44;
        info.DayPillar = 10;
        info.HourPillar = 29;
        info.ThisYearBranch = thisYear.c_str();
        info.NextYearBranch = nextYear.c_str();
        info.Animal = 3;
        info.HourBranch = 3;
        // Palace k gets branch (2 + k) % 12: k 0 is 寅 for 命宫, k 10 is 0 (子) for 福德, k 11 is 1 (丑)
        // for 父母.
        for (int k = 0; k < 12; ++k) info.PalaceBranch[k] = (2 + k) % 12;
        // StarPalace holds a branch, not a palace index. 0 puts a star in 子, and the two overrides
        // put stars 0 and 6 in 寅.
        for (int s = 0; s < 38; ++s) info.StarPalace[s] = 0;
        info.StarPalace[6] = 2;
        info.StarPalace[0] = 2;
    }
};

TEST(Compose, LunarNumbers) {
    struct Case {
        std::string actual;
        const char* expected;
        const char* why;
    };
    // Years are read digit by digit. Months and days use 十 for the tens, with 二十 and 三十 for 20 and
    // 30. Anything outside 1..12 or 1..30, or a negative year, gives an empty text.
    const Case cases[] = {
        {lunarYearText(1975), "一九七五", "digit by digit"},
        {lunarYearText(2000), "二零零零", "zero is 零"},
        {lunarYearText(-1), "", "negative year"},
        {lunarMonthText(1, false), "一", "one digit"},
        {lunarMonthText(10, false), "十", "ten alone"},
        {lunarMonthText(11, false), "十一", "十 and the second digit"},
        {lunarMonthText(12, false), "十二", "last month"},
        {lunarMonthText(4, true), "闰四", "leap month"},
        {lunarMonthText(12, true), "闰十二", "leap on a two-digit month"},
        {lunarMonthText(0, false), "", "below the range"},
        {lunarMonthText(13, true), "", "above the range"},
        {lunarDayText(1), "一", "one digit"},
        {lunarDayText(10), "十", "ten alone"},
        {lunarDayText(11), "十一", "teens"},
        {lunarDayText(15), "十五", "teens"},
        {lunarDayText(19), "十九", "last teen"},
        {lunarDayText(20), "二十", "twenty alone"},
        {lunarDayText(21), "二十一", "twenties"},
        {lunarDayText(29), "二十九", "last twenty"},
        {lunarDayText(30), "三十", "thirty"},
        {lunarDayText(0), "", "below the range"},
        {lunarDayText(31), "", "above the range"},
    };
    for (const auto& c : cases) EXPECT_EQ(u(c.actual), c.expected) << c.why;
}

TEST(Compose, AllThirtyFiveTexts) {
    Fixture f;
    const ChartData data = ComposeChart(f.info);
    // Each star of 子 appears in star-index order, skipping 0 and 6, as name-mark, with two spaces
    // between entries.
    const std::string fude =
        "福德(子):  天机-旺  太阳-陷  武曲-旺  天同-旺  廉贞-平  太阴-旺  贪狼-旺  巨门-旺  "
        "天相-旺  天梁-旺  七杀-旺  破军-旺  文昌-平  文曲-平  地劫-陷  天空-陷  火星-陷  "
        "铃星-陷  左辅-无  右弼-无  天刑-平  天姚-平  天马-无  天月-无  阴煞-无  禄存-旺  "
        "擎羊-陷  陀罗-无  天魁-旺  天钺-无  化禄-陷  化权-陷  化科-平  化忌-旺  天喜-无  红鸾-无";
    const char* expected[kDataCount] = {
        "张三",
        "男",
        "西历",
        "1975",
        "8",
        "23",
        "5",
        "一九七五",
        "七",
        "十七",
        "卯",
        "处女座",
        "乙卯",
        "戊申",
        "甲戌",
        "癸巳",
        "星期六",
        "兔",
        "",
        "9",
        "夫妻(辰):",
        "子女(巳):",
        "命宫(寅):  紫微-旺  天府-旺",
        "兄弟(卯):",
        "夫妻(辰):",
        "子女(巳):",
        "财帛(午):",
        "疾厄(未):",
        "迁移(申):",
        "奴仆(酉):",
        "官禄(戌):",
        "田宅(亥):",
        fude.c_str(),
        "父母(丑):",
        "",
    };
    // Walks all kDataCount slots through at, so the order of the fields in at is checked along
    // with their texts.
    for (int i = 0; i < kDataCount; ++i) EXPECT_EQ(u(data.at(i)), expected[i]) << "index " << i;

    EXPECT_EQ(data.BoneWeight, 9) << "the weight as a number, beside its text";
    // One past the end and −1 both give an empty text, not an error.
    EXPECT_EQ(data.at(kDataCount), "");
    EXPECT_EQ(data.at(-1), "");
}

TEST(Compose, SexCalendarLeapAndNullTexts) {
    Fixture f;
    f.info.IsMale = 0;
    f.info.IsLunar = 1;
    f.info.LunarLeap = 1;
    f.info.LunarMonth = 8;
    f.info.LunarDay = 23;
    f.info.HourBranch = 1;
    f.info.Name = nullptr;
    f.info.SignText = nullptr;
    const ChartData data = ComposeChart(f.info);
    EXPECT_EQ(u(data.Sex), "女");
    EXPECT_EQ(u(data.Calendar), "农历");
    EXPECT_EQ(data.Name, "");
    EXPECT_EQ(data.Sign, "");
    // The lunar label joins year text, 年, month text with its 闰 prefix, 月, day text, 日, hour
    // branch and 时. Here HourBranch 1 gives 丑时.
    EXPECT_EQ(u(ComposeHeader(data).lbLunar), "一九七五年闰八月二十三日丑时");
}

// ThisYear and NextYear are the whole text of the palace whose branch text equals the given one
// exactly. Null, empty, longer or unknown texts give an empty result.
TEST(Compose, YearPalaces) {
    struct Case {
        const char* thisYear;  // UTF-8, or nullptr for a null pointer
        const char* expected;
        const char* why;
    };
    const Case cases[] = {
        {"寅", "命宫(寅):  紫微-旺  天府-旺", "found: the whole palace text"},
        {"卯", "兄弟(卯):", "found: a palace without stars"},
        {"", "", "empty branch text"},
        {nullptr, "", "null branch text"},
        {"寅卯", "", "compared as a whole text, not as a prefix"},
        {"x", "", "names no branch"},
    };
    for (const auto& c : cases) {
        Fixture f;
        // branch lives through the loop body, so the pointer stored in info stays valid during
        // ComposeChart.
        const std::string branch = c.thisYear ? g(c.thisYear) : std::string();
        f.info.ThisYearBranch = c.thisYear ? branch.c_str() : nullptr;
        f.info.NextYearBranch = f.info.ThisYearBranch;
        const ChartData data = ComposeChart(f.info);
        EXPECT_EQ(u(data.ThisYear), c.expected) << c.why;
        EXPECT_EQ(data.NextYear, data.ThisYear) << c.why;
    }
}

TEST(Compose, LunarYearsOfTheBirthAndOfToday) {
    struct Case {
        const char* today;
        int expected;
        const char* why;
    };
    // Today's lunar year changes on 正月初一, not on 1 January. A date the calendar cannot convert
    // gives 0.
    const Case cases[] = {
        {"2026-12-13", 2026, "late in the year"},
        {"2027-01-20", 2026, "before 正月初一 (2027-02-06): still the lunar year 2026"},
        {"2027-02-06", 2027, "正月初一"},
        {"2150-01-01", 0, "outside the calendar"},
    };
    for (const auto& c : cases) {
        setenv("KELMORA_TODAY", c.today, 1);
        const ChartData data = ComposeChart(Fixture().info);
        EXPECT_EQ(data.TodayLunarYear, c.expected) << c.why;
        EXPECT_EQ(data.BirthLunarYear, 1975) << c.why;
    }
    // Unset after the loop so that tests run later are not pinned to the last date.
    unsetenv("KELMORA_TODAY");
}

// Every out-of-range index yields an empty word. A palace keeps its label and prints empty
// parentheses.
TEST(Compose, OutOfRangeIndicesGiveEmptyWords) {
    Fixture f;
    f.info.PalaceBranch[0] = 12;
    f.info.PalaceBranch[1] = -1;
    f.info.StarPalace[6] = 99;  // 天府 stands nowhere
    f.info.YearPillar = 60;
    f.info.Animal = -1;
    // Weigh shows the raw number 51, but the header's lbWeigh is empty because boneWeightName has
    // no entry at 51.
    f.info.BoneWeight = 51;
    f.info.Weekday = 7;
    const std::string empty;
    f.info.ThisYearBranch = empty.c_str();
    const ChartData data = ComposeChart(f.info);
    EXPECT_EQ(u(data.Palace[0]), "命宫():");
    EXPECT_EQ(u(data.Palace[1]), "兄弟():");
    EXPECT_EQ(data.YearSymb, "");
    EXPECT_EQ(data.Animal, "");
    EXPECT_EQ(data.Weekday, "");
    EXPECT_EQ(data.Weigh, "51");
    EXPECT_EQ(data.ThisYear, "") << "an empty branch must not match a palace of unknown branch";
    EXPECT_EQ(ComposeHeader(data).lbWeigh, "");
}

TEST(Compose, HeaderTextsByteForByte) {
    Fixture f;
    HeaderTexts header = ComposeHeader(ComposeChart(f.info));
    EXPECT_EQ(u(header.lbName), "张三");
    EXPECT_EQ(u(header.lbSex), "男");
    EXPECT_EQ(u(header.lbStar), "处女座");
    EXPECT_EQ(u(header.lbAnimal), "兔");
    EXPECT_EQ(u(header.lbWeigh), "三两");
    EXPECT_EQ(u(header.lbSolar), "1975年8月23日5时");
    EXPECT_EQ(u(header.lbLunar), "一九七五年七月十七日卯时");
    EXPECT_EQ(u(header.lbYearSymb), "乙卯");
    EXPECT_EQ(u(header.lbMonthSymb), "戊申");
    EXPECT_EQ(u(header.lbDateSymb), "甲戌");
    EXPECT_EQ(u(header.lbHourSymb), "癸巳");
    ASSERT_EQ(header.headerLines.size(), 3u);
    EXPECT_EQ(u(header.headerLines[0]),
              "   姓名：张三  性别：男  星座：处女座  属相：兔  骨重：三两");
    EXPECT_EQ(u(header.headerLines[1]),
              "   生辰  阳历：1975年8月23日5时  农历：一九七五年七月十七日卯时");
    EXPECT_EQ(u(header.headerLines[2]),
              "   八字  年柱：乙卯     月柱：戊申     日柱：甲戌     时柱：癸巳");

    // rfind at position 0 acts as a starts-with check on the map text.
    const std::string map = u(header.mapText);
    EXPECT_EQ(map.rfind("命宫(寅):  紫微-旺  天府-旺\n兄弟(卯):\n夫妻(辰):\n", 0), 0u);
    // In UTF-8, "\n父母(丑):" is 1 + 6 + 1 + 3 + 1 + 1 = 13 bytes, so the map ends with the last
    // palace and no trailing line feed.
    EXPECT_EQ(map.substr(map.size() - 13), "\n父母(丑):") << "no line feed at the end";

    f.name.clear();
    header = ComposeHeader(ComposeChart(f.info));
    EXPECT_EQ(header.lbName, "");
    // With an empty name, 姓名： runs straight into the two spaces before 性别.
    EXPECT_EQ(u(header.headerLines[0]), "   姓名：  性别：男  星座：处女座  属相：兔  骨重：三两");
}

}  // namespace
}  // namespace kelmora::chart
