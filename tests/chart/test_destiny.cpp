// The chart's timing against the reference sample of an independent chart
// library (every value of 1,000 births on two dates), and the cases at its
// edges: each 局, both directions, hour 23, 立春, the ends of the periods.
#include "chart/destiny.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "chart/name_tables.h"
#include "platform/gbk.h"
#include "tests/zelt/reference_data.h"
#include "zelt/lunar_calendar.h"
#include "zelt/palace.h"
#include "zelt/sexagenary.h"
#include "zelt/zelt.h"

namespace kelmora::chart {
namespace {

using zelt::CivilDate;
using zelt::testing::intAt;
using zelt::testing::intElement;
using zelt::testing::Json;

ChartInfo chartOf(int year, int month, int day, int hour, bool male) {
    const BirthData birth{"", male ? 1 : 0, 0, year, month, day, hour, 0};
    ChartInfo info{};
    GetInfo(&info, &birth);
    return info;
}

constexpr std::array<CivilDate, 2> kSampleDates{{{2026, 12, 13}, {2031, 6, 1}}};

std::string isoDate(const CivilDate& d) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
    return text;
}

// Births at hour 23 whose next civil day lies in another lunar month. The
// program charts them, like the whole palace chart, as the 子 hour of the next
// day; the reference library charts the civil day: its month (a leap month as
// its own number, without the split at day 16) and, on New Year's Eve, its
// year. 命宫 and 身宫 move, and with them everything that follows. Where the
// next day begins a leap month it counts as the month before it, so 1966-04-20
// and 1987-07-25 (the eves of 闰三月 and 闰六月) agree and are not listed.
// By sample line, 1-based: 95 of the 125 births at hour 23.
const std::set<int> kNextMonthAtHour23{
    39,  41,  46,  47,  57,  64,  87,  93,  101, 104, 113, 120, 154, 181, 224, 238, 246, 252, 257,
    261, 269, 278, 295, 320, 325, 331, 347, 355, 359, 370, 387, 394, 399, 405, 416, 420, 421, 426,
    440, 453, 455, 463, 469, 475, 481, 485, 490, 503, 520, 526, 538, 544, 546, 553, 563, 572, 579,
    590, 621, 623, 639, 646, 658, 661, 664, 666, 675, 686, 700, 732, 743, 778, 780, 796, 817, 833,
    841, 853, 858, 871, 881, 885, 903, 905, 917, 922, 926, 929, 932, 943, 945, 965, 967, 982, 993,
};

// Compares one destiny with one line of the sample; returns the number of
// values that differ, reporting each when `report` is set.
int differences(const Destiny& d, const Json& line, bool report) {
    int count = 0;
    const auto check = [&](bool same, const std::string& what) {
        if (same) return;
        ++count;
        if (report) ADD_FAILURE() << line.at("in").dump() << ": " << what;
    };
    check(gbk::toUtf8(elementClassName(d.elementClass)) == line.at("five_elements"), "五行局");
    check(d.lifeBranch == intAt(line, "soul_branch"), "命宫");
    check(d.bodyBranch == intAt(line, "body_branch"), "身宫");
    check(gbk::toUtf8(starName(d.soulStar)) == line.at("soul_star"), "命主");
    check(gbk::toUtf8(starName(d.bodyStar)) == line.at("body_star"), "身主");
    const Json& stems = line.at("palace_stem_by_branch");
    const Json& ranges = line.at("decade_range_by_branch");
    for (int k = 0; k < 12; ++k) {
        const auto at = static_cast<std::size_t>(((d.lifeBranch - k) % 12 + 12) % 12);
        const auto palace = static_cast<std::size_t>(k);
        check(d.palaceStem[palace] == intElement(stems, at), "stem of palace " + std::to_string(k));
        check(d.decade[palace] ==
                  AgeRange{intElement(ranges.at(at), 0), intElement(ranges.at(at), 1)},
              "大限 of palace " + std::to_string(k));
    }
    return count;
}

// The "Now" of one date: the sample gives it only while the age lies within
// the twelve 大限; outside them the program leaves out the 大限 palace.
int nowDifferences(const Destiny& d, const Json& line, const CivilDate& date, bool report) {
    int count = 0;
    const auto check = [&](bool same, const std::string& what) {
        if (same) return;
        ++count;
        if (report)
            ADD_FAILURE() << line.at("in").dump() << " on " << isoDate(date) << ": " << what;
    };
    const Json& today = line.at("today");
    const auto entry = today.find(isoDate(date));
    if (entry == today.end()) {
        check(!d.now || !d.now->decadeBranch, "a 大限 outside the twelve");
        return count;
    }
    if (!d.now) {
        check(false, "no Now");
        return count;
    }
    check(d.now->nominalAge == intAt(*entry, "nominal_age"), "虚岁");
    check(d.now->decadeBranch == intAt(*entry, "decadal_branch"), "大限 palace");
    check(d.now->yearBranch == intAt(*entry, "yearly_branch"), "流年 palace");
    const Json& minor = entry->at("minor_branch");
    check(minor.is_null() ? !d.now->minorBranch : d.now->minorBranch == minor.get<int>(),
          "小限 palace");
    return count;
}

TEST(Destiny, EveryBirthOfTheSampleOnBothDates) {
    const auto lines = zelt::testing::readJsonLines("decades-sample.jsonl");
    ASSERT_EQ(lines.size(), 1000u);
    std::set<int> departed;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Json& line = lines[i];
        const Json& in = line.at("in");
        const int number = static_cast<int>(i) + 1;
        const bool listed = kNextMonthAtHour23.contains(number);
        const ChartInfo info = chartOf(intAt(in, "y"), intAt(in, "m"), intAt(in, "d"),
                                       intAt(in, "hour"), intAt(in, "male") != 0);
        int differ = 0;
        for (const CivilDate& date : kSampleDates) {
            const std::optional<Destiny> d = destinyOf(info, date);
            ASSERT_TRUE(d) << in.dump();
            differ += differences(*d, line, !listed) + nowDifferences(*d, line, date, !listed);
        }
        if (!listed) continue;
        if (differ > 0) departed.insert(number);
        // The reason: hour 23, the next day in another lunar month, and the
        // sample's 命宫, 身宫 and 局 are those of the civil day: its lunar
        // year and month (a leap month as its own number) at the 子 hour.
        EXPECT_EQ(intAt(in, "hour"), 23) << in.dump();
        const std::int32_t day =
            zelt::toDayNumber(CivilDate{info.SolarYear, info.SolarMonth, info.SolarDay});
        const zelt::LunarDate civil = *zelt::toLunarDate(day);
        EXPECT_NE(civil.month, zelt::toLunarDate(day + 1)->month) << in.dump();
        const int life = zelt::lifePalaceBranch(civil.month.number, 0);
        EXPECT_EQ(intAt(line, "soul_branch"), life) << in.dump();
        EXPECT_EQ(intAt(line, "body_branch"), zelt::bodyPalaceBranch(civil.month.number, 0))
            << in.dump();
        const int yearStem = zelt::stemOf(zelt::yearPillarOf(civil.year));
        EXPECT_EQ(line.at("five_elements"),
                  gbk::toUtf8(elementClassName(zelt::fiveElementClass(yearStem, life))))
            << in.dump();
    }
    // Every listed birth really departs: the list holds nothing that agrees.
    EXPECT_EQ(departed, kNextMonthAtHour23);
}

TEST(Destiny, EdgesOfTheRules) {
    constexpr int kNone = -1;
    struct Case {
        int y, m, d, hour;
        bool male;
        CivilDate date;
        int elementClass;
        bool forward;
        int life, body;
        int lifeStem;  // 天干 of 命宫
        int age;       // kNone: no Now at all
        int decade, minor, year;
        const char* why;
    };
    const Case cases[] = {
        {2000,
         8,
         16,
         3,
         true,
         {2026, 12, 13},
         3,
         true,
         6,
         10,
         8,
         27,
         8,
         0,
         6,
         "木三局, 庚 is 阳: a male runs forward; lunar 7/17 寅时: 命宫 壬午, 身宫 戌"},
        {2000,
         8,
         16,
         3,
         false,
         {2026, 12, 13},
         3,
         false,
         6,
         10,
         8,
         27,
         4,
         8,
         6,
         "the same birth, female: backward, and 小限 falls"},
        {2004,
         2,
         1,
         3,
         true,
         {2026, 12, 13},
         2,
         true,
         0,
         4,
         2,
         23,
         2,
         8,
         6,
         "水二局: 命宫 丙子 in a 甲申 year"},
        {1975,
         8,
         23,
         5,
         true,
         {2026, 12, 13},
         4,
         false,
         5,
         11,
         7,
         52,
         1,
         4,
         6,
         "金四局 (命宫 辛巳), 乙 is 阴: a male runs backward"},
        {1996,
         2,
         25,
         3,
         false,
         {2026, 12, 13},
         5,
         false,
         0,
         4,
         6,
         31,
         10,
         4,
         6,
         "土五局 (命宫 庚子), 丙 is 阳: a female runs backward"},
        {1984, 2, 10, 0, true, {2026, 12, 13}, 6, true, 2, 2, 2, 43, 5, 4, 6, "火六局: 命宫 丙寅"},
        {1984,
         2,
         10,
         0,
         true,
         {1988, 6, 1},
         6,
         true,
         2,
         2,
         2,
         5,
         kNone,
         2,
         4,
         "age 5 comes before the first 大限 at 6"},
        {1984,
         2,
         10,
         0,
         true,
         {1984, 2, 10},
         6,
         true,
         2,
         2,
         2,
         1,
         kNone,
         10,
         0,
         "the day of birth is age 1"},
        {1984,
         2,
         10,
         0,
         true,
         {1984, 2, 9},
         6,
         true,
         2,
         2,
         2,
         kNone,
         0,
         0,
         0,
         "a date before the birth has no Now"},
        {1902,
         6,
         10,
         4,
         false,
         {2021, 6, 1},
         6,
         false,
         4,
         8,
         0,
         120,
         5,
         5,
         1,
         "age 120: the last 小限"},
        {1902,
         6,
         10,
         4,
         false,
         {2026, 12, 13},
         6,
         false,
         4,
         8,
         0,
         125,
         5,
         kNone,
         6,
         "age 125: the twelfth 大限 still runs, 小限 has ended"},
        {1902,
         6,
         10,
         4,
         false,
         {2027, 6, 1},
         6,
         false,
         4,
         8,
         0,
         126,
         kNone,
         kNone,
         7,
         "age 126: past the twelfth 大限"},
        {2026,
         2,
         16,
         23,
         false,
         {2026, 2, 16},
         3,
         false,
         2,
         2,
         6,
         1,
         kNone,
         4,
         5,
         "hour 23 on New Year's Eve is charted in 丙午; its own day is still 乙巳, age 1"},
        {2026,
         2,
         16,
         23,
         false,
         {2027, 2, 6},
         3,
         false,
         2,
         2,
         6,
         2,
         kNone,
         3,
         7,
         "… and age 2 from the next 正月初一"},
        {2021,
         2,
         3,
         23,
         true,
         {2021, 2, 11},
         6,
         true,
         1,
         1,
         5,
         1,
         kNone,
         10,
         0,
         "after 立春 the year pillar is 辛丑, but the chart keeps the lunar year 庚子: 命宫 己丑"},
        {2021,
         2,
         3,
         23,
         true,
         {2021, 2, 12},
         6,
         true,
         1,
         1,
         5,
         2,
         kNone,
         11,
         1,
         "age 2 from 正月初一, not from 立春"},
    };
    const auto optional = [](int value) {
        return value == kNone ? std::optional<int>() : std::optional<int>(value);
    };
    for (const Case& c : cases) {
        const std::optional<Destiny> d = destinyOf(chartOf(c.y, c.m, c.d, c.hour, c.male), c.date);
        ASSERT_TRUE(d) << c.why;
        EXPECT_EQ(d->elementClass, c.elementClass) << c.why;
        EXPECT_EQ(d->forward, c.forward) << c.why;
        EXPECT_EQ(d->lifeBranch, c.life) << c.why;
        EXPECT_EQ(d->bodyBranch, c.body) << c.why;
        EXPECT_EQ(d->palaceStem[0], c.lifeStem) << c.why;
        EXPECT_EQ(d->decade[0], (AgeRange{c.elementClass, c.elementClass + 9})) << c.why;
        // The next palace in the direction of the 大限 takes the next ten years.
        const int next = c.forward ? 11 : 1;
        EXPECT_EQ(d->decade[static_cast<std::size_t>(next)].first, c.elementClass + 10) << c.why;
        if (c.age == kNone) {
            EXPECT_FALSE(d->now) << c.why;
            continue;
        }
        ASSERT_TRUE(d->now) << c.why;
        EXPECT_EQ(d->now->nominalAge, c.age) << c.why;
        EXPECT_EQ(d->now->decadeBranch, optional(c.decade)) << c.why;
        EXPECT_EQ(d->now->minorBranch, optional(c.minor)) << c.why;
        EXPECT_EQ(d->now->yearBranch, c.year) << c.why;
    }
}

TEST(Destiny, SoulAndBodyStarsAndTheirNames) {
    // 1975-08-23 5h: 命宫 巳 gives 武曲, the 卯 year gives 天同.
    const std::optional<Destiny> d = destinyOf(chartOf(1975, 8, 23, 5, true), {2026, 12, 13});
    ASSERT_TRUE(d);
    EXPECT_EQ(starName(d->soulStar), gbk::fromUtf8("武曲"));
    EXPECT_EQ(starName(d->bodyStar), gbk::fromUtf8("天同"));
    EXPECT_EQ(elementClassName(d->elementClass), gbk::fromUtf8("金四局"));
    EXPECT_EQ(elementClassName(1), "");
    EXPECT_EQ(elementClassName(7), "");
}

TEST(Destiny, NoneForARecordWithoutABirthOrADateOutsideTheCalendar) {
    EXPECT_FALSE(destinyOf(ChartInfo{}, {2026, 12, 13})) << "a zeroed record";
    ChartInfo wrongHour = chartOf(1975, 8, 23, 5, true);
    wrongHour.Hour = 24;
    EXPECT_FALSE(destinyOf(wrongHour, {2026, 12, 13}));
    const std::optional<Destiny> late = destinyOf(chartOf(1975, 8, 23, 5, true), {2150, 1, 1});
    ASSERT_TRUE(late);
    EXPECT_FALSE(late->now) << "the lunar calendar ends with 2100";
    EXPECT_FALSE(destinyOf(chartOf(1975, 8, 23, 5, true), {2026, 2, 30})->now);
}

}  // namespace
}  // namespace kelmora::chart
