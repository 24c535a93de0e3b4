// The C interface of libzelt.so against the reference births and lunar
// inputs, its validity rules and texts, and the chart conventions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/gbk.h"
#include "tests/support/scoped_env.h"
#include "tests/zelt/reference_data.h"
#include "zelt/chart.h"
#include "zelt/lunar_calendar.h"
#include "zelt/zelt.h"

namespace kelmora::zelt {
namespace {

using testing::intAt;
using testing::intElement;
using testing::Json;
using testing::readJsonLines;

BirthData solar(int y, int m, int d, int hour, const char* name = "") {
    // Field order as birthOf uses it: name, male flag, lunar flag, year, month, day, hour, leap
    // flag. This helper gives a male solar record with no leap flag.
    return BirthData{name, 1, 0, y, m, d, hour, 0};
}

BirthData lunar(int y, int m, int d, int hour, bool leap = false) {
    return BirthData{"", 1, 1, y, m, d, hour, leap ? 1 : 0};
}

/// The record of a reference line's "in": {"y", "m", "d", "hour", "male"},
/// and "leap" for a lunar date.
BirthData birthOf(const Json& in, bool isLunar) {
    // The leap member is read only for lunar inputs, since solar reference lines need not have it.
    return BirthData{"",
                     intAt(in, "male"),
                     isLunar ? 1 : 0,
                     intAt(in, "y"),
                     intAt(in, "m"),
                     intAt(in, "d"),
                     intAt(in, "hour"),
                     isLunar ? intAt(in, "leap") : 0};
}

bool hasTag(const Json& line, std::string_view tag) {
    const auto tags = line.find("tags");
    // A line without "tags" has none; entries that are not strings are skipped rather than failing
    // the comparison.
    return tags != line.end() && std::any_of(tags->begin(), tags->end(), [tag](const Json& t) {
               return t.is_string() && t.get_ref<const std::string&>() == tag;
           });
}

/// Within two minutes of a 节 the pillar depends on the term's exact second,
/// on which good computations differ by up to a minute: either neighbour of
/// the boundary is accepted there.
bool samePillarOrNeighbour(int got, int expected) {
    // Pillar indices wrap at 60, so expected 59 also accepts 0 and 58, and expected 0 accepts 1
    // and 59.
    return got == expected || got == (expected + 1) % 60 || got == (expected + 59) % 60;
}

class ChartTest : public ::testing::Test {
  protected:
    // Fixes the date that GetInfo reads for its year-branch texts, for the lifetime of each
    // fixture test, so those fields do not depend on the clock.
    const kelmora::testing::ScopedEnv today_{"KELMORA_TODAY", "2026-03-01"};
};

TEST_F(ChartTest, EveryBirthOfTheSampleMatchesTheReference) {
    const auto births = readJsonLines("births-sample.jsonl");
    ASSERT_EQ(births.size(), 1000u);
    for (const Json& b : births) {
        const Json& in = b.at("in");
        const std::string where = in.dump();
        const BirthData birth = birthOf(in, false);
        // Stops at the first refused record, since its chart would hold nothing to compare.
        ASSERT_EQ(IsValid(&birth), ZELT_VALID) << where;
        ChartInfo c;
        GetInfo(&c, &birth);

        EXPECT_EQ(c.IsMale, birth.IsMale) << where;
        EXPECT_EQ(c.IsLunar, 0) << where;
        EXPECT_EQ(c.SolarYear, birth.Year) << where;
        EXPECT_EQ(c.SolarMonth, birth.Month) << where;
        EXPECT_EQ(c.SolarDay, birth.Day) << where;
        EXPECT_EQ(c.Hour, birth.Hour) << where;
        const Json& l = b.at("lunar");
        EXPECT_EQ(c.LunarYear, intAt(l, "y")) << where;
        EXPECT_EQ(c.LunarMonth, intAt(l, "m")) << where;
        EXPECT_EQ(c.LunarDay, intAt(l, "d")) << where;
        EXPECT_EQ(c.LunarLeap, intAt(l, "leap")) << where;
        EXPECT_EQ(c.Weekday, intAt(b, "weekday")) << where;
        EXPECT_EQ(gbk::toUtf8(c.SignText), b.at("sign").get<std::string>()) << where;

        const Json& p = b.at("pillars");
        // Only the year and month pillars turn over at a 节, so only they get the tolerance; the
        // day and hour pillars are always compared exactly.
        const bool nearJie = hasTag(b, "jie_within_2min");
        if (nearJie) {
            EXPECT_TRUE(samePillarOrNeighbour(c.YearPillar, intAt(p, "year"))) << where;
            EXPECT_TRUE(samePillarOrNeighbour(c.MonthPillar, intAt(p, "month"))) << where;
        } else {
            EXPECT_EQ(c.YearPillar, intAt(p, "year")) << where;
            EXPECT_EQ(c.MonthPillar, intAt(p, "month")) << where;
        }
        EXPECT_EQ(c.DayPillar, intAt(p, "day")) << where;
        EXPECT_EQ(c.HourPillar, intAt(p, "hour")) << where;
        EXPECT_EQ(c.Animal, intAt(b, "animal")) << where;
        EXPECT_EQ(c.HourBranch, intAt(b, "hour_branch")) << where;
        EXPECT_EQ(c.BoneWeight, intAt(b, "bone_weight")) << where;

        const Json& palaces = b.at("palace_branch");
        // Each of the 12 palace branches and 38 star palaces is compared by position against the
        // reference arrays.
        for (std::size_t i = 0; i < 12; ++i)
            EXPECT_EQ(c.PalaceBranch[i], intElement(palaces, i)) << where << " palace " << i;
        const Json& stars = b.at("star_palace");
        for (std::size_t i = 0; i < 38; ++i)
            EXPECT_EQ(c.StarPalace[i], intElement(stars, i)) << where << " star " << i;
    }
}

TEST_F(ChartTest, EveryLunarInputOfTheSample) {
    const auto inputs = readJsonLines("lunar-inputs-sample.jsonl");
    ASSERT_EQ(inputs.size(), 250u);
    for (const Json& line : inputs) {
        const Json& in = line.at("in");
        const std::string where = line.dump();
        const BirthData birth = birthOf(in, true);
        const Json& expect = line.at("expect");
        // Any non-valid code is accepted here; only the kind of refusal is left unchecked.
        if (expect.is_string()) {  // "invalid": the month or the day does not exist
            EXPECT_NE(IsValid(&birth), ZELT_VALID) << where;
            continue;
        }
        const std::string& status = expect.at("status").get<std::string>();
        const Json& solarDate = expect.at("solar");
        if (status == "out_of_range") {
            EXPECT_NE(IsValid(&birth), ZELT_VALID) << where;
            // The solar date is checked where the calendar reaches: it does not
            // cover lunar 1899 before month 12.
            const LunarDate date{birth.Year, {birth.Month, birth.IsLeap != 0}, birth.Day};
            if (check(date) == LunarCheck::ok) {
                EXPECT_EQ(toDayNumber(date),
                          toDayNumber(CivilDate{intElement(solarDate, 0), intElement(solarDate, 1),
                                                intElement(solarDate, 2)}))
                    << where;
            } else {
                // The only lunar dates the core cannot convert here are those before its first
                // day, so anything other than outsideCalendar is a failure.
                EXPECT_EQ(check(date), LunarCheck::outsideCalendar) << where;
            }
            continue;
        }
        // From here on the record must be valid, and both its solar date and its pillars are
        // compared.
        ASSERT_EQ(IsValid(&birth), ZELT_VALID) << where;
        ChartInfo c;
        GetInfo(&c, &birth);
        EXPECT_EQ(c.IsLunar, 1) << where;
        EXPECT_EQ(c.SolarYear, intElement(solarDate, 0)) << where;
        EXPECT_EQ(c.SolarMonth, intElement(solarDate, 1)) << where;
        EXPECT_EQ(c.SolarDay, intElement(solarDate, 2)) << where;
        EXPECT_EQ(c.LunarYear, birth.Year) << where;
        EXPECT_EQ(c.LunarMonth, birth.Month) << where;
        EXPECT_EQ(c.LunarDay, birth.Day) << where;
        EXPECT_EQ(c.LunarLeap, birth.IsLeap) << where;
        EXPECT_EQ(c.Weekday, intAt(expect, "weekday")) << where;
        const Json& p = expect.at("pillars");
        EXPECT_EQ(c.YearPillar, intElement(p, 0)) << where;
        EXPECT_EQ(c.MonthPillar, intElement(p, 1)) << where;
        EXPECT_EQ(c.DayPillar, intElement(p, 2)) << where;
        EXPECT_EQ(c.HourPillar, intElement(p, 3)) << where;
        EXPECT_EQ(c.HourBranch, intAt(expect, "hour_branch")) << where;
    }
}

TEST(IsValid, RangeDatesHoursAndLeapFlags) {
    struct Case {
        BirthData birth;
        int32_t expected;
        const char* why;
    };
    const Case cases[] = {
        {solar(1900, 1, 1, 0), ZELT_VALID, "first day of the range"},
        {solar(2030, 12, 31, 23), ZELT_VALID, "last day of the range, last hour"},
        {solar(1899, 12, 31, 12), ZELT_SOLAR_OUT_OF_RANGE, "day before the range"},
        {solar(2031, 1, 1, 0), ZELT_SOLAR_OUT_OF_RANGE, "day after the range"},
        {solar(2000, 2, 30, 12), ZELT_BAD_SOLAR_DATE, "30th of the second month"},
        {solar(1900, 2, 29, 12), ZELT_BAD_SOLAR_DATE, "1900 is not a leap year"},
        {solar(2000, 2, 29, 12), ZELT_VALID, "2000 is"},
        {solar(2000, 13, 1, 12), ZELT_BAD_SOLAR_DATE, "month 13"},
        {solar(2000, 0, 1, 12), ZELT_BAD_SOLAR_DATE, "month 0"},
        {solar(2000, 1, 0, 12), ZELT_BAD_SOLAR_DATE, "day 0"},
        {solar(2000, 1, 1, 24), ZELT_BAD_HOUR, "hour 24"},
        {solar(2000, 1, 1, -1), ZELT_BAD_HOUR, "hour -1"},
        {solar(2147483647, 12, 31, 0), ZELT_SOLAR_OUT_OF_RANGE, "absurd year"},
        {solar(-2147483647 - 1, 1, 1, 0), ZELT_SOLAR_OUT_OF_RANGE, "absurd year"},
        {BirthData{"", 1, 0, 2000, 1, 1, 0, 1}, ZELT_VALID, "leap flag ignored for a solar date"},
        {lunar(1899, 12, 1, 0), ZELT_VALID, "lunar date of 1900-01-01"},
        {lunar(1899, 11, 30, 0), ZELT_LUNAR_OUT_OF_RANGE, "before the range"},
        {lunar(2030, 12, 7, 0), ZELT_VALID, "lunar date of 2030-12-31"},
        {lunar(2030, 12, 8, 0), ZELT_LUNAR_OUT_OF_RANGE, "lunar date of 2031-01-01"},
        {lunar(2100, 1, 1, 0), ZELT_LUNAR_OUT_OF_RANGE, "exists, but after the range"},
        {lunar(2101, 1, 1, 0), ZELT_LUNAR_OUT_OF_RANGE, "beyond the calendar"},
        {lunar(2020, 4, 30, 0, true), ZELT_BAD_LUNAR_DAY, "闰四月 2020 has 29 days"},
        {lunar(2020, 4, 29, 0, true), ZELT_VALID, "its last day"},
        {lunar(2020, 5, 1, 0, true), ZELT_BAD_LUNAR_MONTH, "2020 repeats month 4, not 5"},
        {lunar(2021, 4, 1, 0, true), ZELT_BAD_LUNAR_MONTH, "2021 has no leap month"},
        {lunar(2000, 13, 1, 0), ZELT_BAD_LUNAR_MONTH, "month 13"},
        {lunar(2000, 1, 31, 0), ZELT_BAD_LUNAR_DAY, "day 31"},
        {lunar(2000, 1, 1, 24), ZELT_BAD_HOUR, "hour first"},
        {BirthData{nullptr, 0, 0, 2000, 1, 1, 0, 0}, ZELT_VALID, "the name is not judged"},
        {BirthData{"", 7, 0, 2000, 1, 1, 0, 0}, ZELT_VALID, "nor the sex flag"},
    };
    // Each case names its reason, which is printed on failure because the cases share one loop.
    for (const Case& c : cases) EXPECT_EQ(IsValid(&c.birth), c.expected) << c.why;
    // A null record gets its own code instead of being read.
    EXPECT_EQ(IsValid(nullptr), ZELT_NO_RECORD);
}

TEST(IsLeapMonth, EveryYearOfTheReferenceAndTheFlag) {
    const auto rows = testing::readTsv("leap-months.tsv");
    ASSERT_EQ(rows.size(), 202u);
    for (const auto& r : rows) {
        const int year = std::stoi(r[0]);
        const int leap = std::stoi(r[1]);
        // Months 0–13 include values that are not months, which must never be reported as leap.
        // Only the low byte of the lunar result is compared.
        for (int m = 0; m <= 13; ++m) {
            EXPECT_EQ(IsLeapMonth(1, year, m) & 0xFF, m == leap && leap != 0 ? 1 : 0)
                << year << "/" << m;
            EXPECT_EQ(IsLeapMonth(0, year, m), 0) << year << "/" << m;
        }
    }
    // Years outside the table report no leap month.
    EXPECT_EQ(IsLeapMonth(1, 1898, 0), 0);
    EXPECT_EQ(IsLeapMonth(1, 2101, 0), 0);
    EXPECT_EQ(IsLeapMonth(1, 2033, 7), 0);  // not the 闰七月 of some old tables
    EXPECT_EQ(IsLeapMonth(1, 2033, 11), 1);
}

TEST(GetInfo, YearBranchesFollowTheLunarYearOfToday) {
    struct Case {
        const char* today;
        const char* thisYear;
        const char* nextYear;
    };
    // The unpadded "2026-2-17" must parse like the padded form. Dates outside the calendar give
    // empty branch texts.
    const Case cases[] = {
        {"2026-02-16", "巳", "午"},                              // 除夕 of 乙巳
        {"2026-02-17", "午", "未"},                              // 正月初一 of 丙午
        {"2026-2-17", "午", "未"},  {"1900-01-01", "亥", "子"},  // lunar 1899
        {"1899-12-31", "", ""},                                  // before the calendar
        {"2101-12-31", "", ""},                                  // after it
    };
    // One fixed birth, so only the date in KELMORA_TODAY varies between cases.
    const BirthData birth = solar(2000, 8, 16, 3);
    for (const Case& c : cases) {
        // Declared inside the loop, so each case sets its own date before GetInfo.
        const kelmora::testing::ScopedEnv today("KELMORA_TODAY", c.today);
        ChartInfo info;
        GetInfo(&info, &birth);
        EXPECT_EQ(std::string(info.ThisYearBranch), gbk::fromUtf8(c.thisYear)) << c.today;
        EXPECT_EQ(std::string(info.NextYearBranch), gbk::fromUtf8(c.nextYear)) << c.today;
    }
    // A value that is not a date falls back to the clock, which names a year.
    const kelmora::testing::ScopedEnv notADate("KELMORA_TODAY", "2026-02-30");
    ChartInfo info;
    GetInfo(&info, &birth);
    // One branch character is two bytes in GBK, so a length of 2 shows that some year was named.
    EXPECT_EQ(std::strlen(info.ThisYearBranch), 2u);
}

TEST(GetInfo, TextsAreGbkAndTheNameIsKept) {
    const std::string gbkName = gbk::fromUtf8("张三");
    std::vector<char> buffer(gbkName.begin(), gbkName.end());
    buffer.push_back('\0');
    BirthData birth = solar(2000, 3, 21, 3, buffer.data());
    ChartInfo info;
    GetInfo(&info, &birth);
    // Overwriting the caller's buffer after the call shows that info.Name does not point into it.
    std::fill(buffer.begin(), buffer.end(), 'x');  // the caller frees its copy
    EXPECT_EQ(std::string(info.Name), gbkName);
    EXPECT_EQ(std::string(info.SignText), gbk::fromUtf8("白羊座"));

    // Each thread keeps its own name: another thread's GetInfo leaves ours be.
    std::thread([] {
        const BirthData other = solar(2000, 3, 21, 3, "another name");
        ChartInfo elsewhere;
        GetInfo(&elsewhere, &other);
        EXPECT_STREQ(elsewhere.Name, "another name");
    }).join();
    // The other thread's GetInfo ran after ours, yet our name is unchanged, so the name is not
    // kept in storage shared between threads.
    EXPECT_EQ(std::string(info.Name), gbkName);

    birth.Name = nullptr;
    GetInfo(&info, &birth);
    // A null name comes back as an empty string, not a null pointer.
    EXPECT_STREQ(info.Name, "");
}

TEST(GetInfo, RefusedRecordGivesAZeroedChartAndNullsAreIgnored) {
    const BirthData birth = solar(2031, 1, 1, 12, "x");
    ChartInfo info;
    // Fills the chart with nonzero bytes, so any field the call leaves untouched would show up.
    std::memset(&info, 0x5A, sizeof info);
    // 2031-01-01 is after the range: the chart is zeroed except for the name.
    GetInfo(&info, &birth);
    EXPECT_STREQ(info.Name, "x");
    EXPECT_STREQ(info.SignText, "");
    EXPECT_STREQ(info.ThisYearBranch, "");
    EXPECT_EQ(info.SolarYear, 0);
    EXPECT_EQ(info.StarPalace[37], 0);
    GetInfo(nullptr, &birth);  // nowhere to write: nothing happens
    GetInfo(&info, nullptr);
    // The second call has no birth, so the "x" from the first call must still be there.
    EXPECT_STREQ(info.Name, "x") << "without a birth the chart is left as it was";
}

TEST(GetInfo, ReservedSlotsAreZero) {
    ChartInfo info;
    std::memset(&info, 0x5A, sizeof info);
    // A leap-month lunar date at hour 23, checked as valid before the reserved fields are read.
    const BirthData birth = lunar(2028, 5, 20, 23, true);
    ASSERT_EQ(IsValid(&birth), ZELT_VALID);
    GetInfo(&info, &birth);
    EXPECT_EQ(info.Reserved20, 0);
    for (const int32_t r : info.Reserved22) EXPECT_EQ(r, 0);
    for (const int32_t r : info.Reserved28) EXPECT_EQ(r, 0);
    EXPECT_EQ(info.Reserved42, 0);
    EXPECT_EQ(info.Reserved81, 0);
    EXPECT_EQ(info.LunarLeap, 1);
    EXPECT_EQ(info.LunarMonth, 5);
}

TEST(GetInfo, EveryDayOfTheRangeGivesIndicesInRange) {
    // The program reads its name tables with these numbers unchecked.
    const auto in = [](int value, int low, int high) { return value >= low && value <= high; };
    // Every day of the birth range at hours 0, 1, 12, 22 and 23, the hours on both sides of the
    // day change at 23 and 1.
    for (std::int32_t jdn = toDayNumber(kFirstBirthDay); jdn <= toDayNumber(kLastBirthDay); ++jdn) {
        const CivilDate d = toCivilDate(jdn);
        for (const int hour : {0, 1, 12, 22, 23}) {
            const BirthData birth = solar(d.year, d.month, d.day, hour);
            ASSERT_EQ(IsValid(&birth), ZELT_VALID);
            ChartInfo c;
            GetInfo(&c, &birth);
            const bool ok =
                in(c.LunarMonth, 1, 12) && in(c.LunarDay, 1, 30) && in(c.Weekday, 0, 6) &&
                in(c.BoneWeight, 0, 50) && in(c.YearPillar, 0, 59) && in(c.MonthPillar, 0, 59) &&
                in(c.DayPillar, 0, 59) && in(c.HourPillar, 0, 59) && in(c.Animal, 0, 11) &&
                in(c.HourBranch, 0, 11) && std::strlen(c.SignText) == 6 &&
                std::all_of(std::begin(c.PalaceBranch), std::end(c.PalaceBranch),
                            [&](int b) { return in(b, 0, 11); }) &&
                std::all_of(std::begin(c.StarPalace), std::end(c.StarPalace),
                            [&](int b) { return in(b, 0, 11); });
            ASSERT_TRUE(ok) << d.year << "-" << d.month << "-" << d.day << " " << hour;
        }
    }
}

TEST(ChartConventions, LeapMonthSplitAndHour23) {
    struct Case {
        CivilDate civil;
        int hour;
        PalaceInput expected;  // year stem, year branch, month, day, hour branch
        const char* why;
    };
    // 2020 repeats month 4 from 05-23 (29 days); 2033 repeats month 11 from 12-22.
    const Case cases[] = {
        {{2020, 6, 6}, 12, {6, 0, 4, 15, 6}, "闰四月十五 counts as month 4"},
        {{2020, 6, 7}, 12, {6, 0, 5, 16, 6}, "闰四月十六 counts as month 5"},
        {{2020, 6, 6}, 23, {6, 0, 5, 16, 0}, "hour 23 of 十五 is charted as the 子 hour of 十六"},
        {{2020, 5, 22}, 23, {6, 0, 4, 1, 0}, "hour 23 of 四月三十 is 闰四月初一"},
        {{2034, 1, 5}, 12, {9, 1, 11, 15, 6}, "闰十一月十五 of 2033 counts as month 11"},
        {{2034, 1, 6}, 12, {9, 1, 12, 16, 6}, "闰十一月十六 counts as month 12"},
        {{2027, 2, 5},
         23,
         {3, 7, 1, 1, 0},
         "hour 23 of 除夕 is charted in the new lunar year (丁未)"},
        {{2027, 2, 5}, 22, {2, 6, 12, 29, 11}, "hour 22 of 除夕 stays in 丙午"},
    };
    for (const Case& c : cases) {
        // An empty result would mean the day lies outside the calendar, so every case requires
        // one.
        const std::optional<PalaceInput> in = palaceInputFor(toDayNumber(c.civil), c.hour);
        ASSERT_TRUE(in) << c.why;
        EXPECT_EQ(in->yearStem, c.expected.yearStem) << c.why;
        EXPECT_EQ(in->yearBranch, c.expected.yearBranch) << c.why;
        EXPECT_EQ(in->month, c.expected.month) << c.why;
        EXPECT_EQ(in->day, c.expected.day) << c.why;
        EXPECT_EQ(in->hourBranch, c.expected.hourBranch) << c.why;
    }
}

TEST(ChartConventions, WorkedExamplesOfTheField) {
    // Pillars and dates of well-known charts (China Standard Time).
    struct Case {
        BirthData birth;
        int lunarYear, lunarMonth, lunarDay, leap;
        int year, month, day, hour;  // pillars
        const char* why;
    };
    // Both 2026-02-04 cases keep the lunar date 2025/12/17, while the year and month pillars
    // advance across 立春. At hour 23 of 2030-12-31 GetInfo still reports lunar day 7, unlike
    // palaceInputFor, which moves hour 23 to the next day.
    const Case cases[] = {
        {solar(1900, 1, 1, 0), 1899, 12, 1, 0, 35, 12, 10, 0, "己亥 丙子 甲戌 甲子"},
        {solar(1900, 1, 31, 12), 1900, 1, 1, 0, 35, 13, 40, 6, "before 立春: 己亥 丁丑 甲辰 庚午"},
        {solar(2026, 2, 4, 3), 2025, 12, 17, 0, 41, 25, 45, 2,
         "before 立春 04:02: 乙巳 己丑 己酉 丙寅"},
        {solar(2026, 2, 4, 5), 2025, 12, 17, 0, 42, 26, 45, 3, "after it: 丙午 庚寅 己酉 丁卯"},
        {solar(2030, 12, 31, 23), 2030, 12, 7, 0, 46, 24, 36, 24, "hour 23: 庚戌 戊子 庚子 戊子"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(IsValid(&c.birth), ZELT_VALID) << c.why;
        ChartInfo info;
        GetInfo(&info, &c.birth);
        EXPECT_EQ(info.LunarYear, c.lunarYear) << c.why;
        EXPECT_EQ(info.LunarMonth, c.lunarMonth) << c.why;
        EXPECT_EQ(info.LunarDay, c.lunarDay) << c.why;
        EXPECT_EQ(info.LunarLeap, c.leap) << c.why;
        EXPECT_EQ(info.YearPillar, c.year) << c.why;
        EXPECT_EQ(info.MonthPillar, c.month) << c.why;
        EXPECT_EQ(info.DayPillar, c.day) << c.why;
        EXPECT_EQ(info.HourPillar, c.hour) << c.why;
    }
}

}  // namespace
}  // namespace kelmora::zelt
