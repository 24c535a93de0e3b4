// The calendar core against the reference data: day numbers, the lunar
// calendar (every sampled day, every year's months), solar terms, signs.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>

#include "platform/gbk.h"
#include "tests/zelt/reference_data.h"
#include "zelt/astronomy.h"
#include "zelt/day_number.h"
#include "zelt/lunar_calendar.h"
#include "zelt/pillars.h"
#include "zelt/sexagenary.h"
#include "zelt/western_sign.h"

namespace kelmora::zelt {
namespace {

using testing::readTsv;

// Departure of the reference: the official calendar begins the ninth month of
// 2057 on 09-28 (the new moon falls seconds before midnight, and the issued
// calendar counts it to that day); the reference's astronomical computation
// says 09-29. From 2057-09-28 to 10-27 the official date is one day later in
// the month than the reference's.
bool inOfficial2057Window(const CivilDate& d) {
    // Compares day numbers rather than CivilDate fields so that the inclusive range can be tested
    // with two integer comparisons; it spans 3 days of September and 27 of October, 30 days in
    // all, which is what the sample-count check at the end of the lunar sampling test expects.
    const std::int32_t jdn = toDayNumber(d);
    return jdn >= toDayNumber(CivilDate{2057, 9, 28}) &&
           jdn <= toDayNumber(CivilDate{2057, 10, 27});
}

/// The reference's lunar date in that window, moved to the official calendar.
LunarDate official2057(const LunarDate& reference) {
    // The reference counts 2057-09-28 as the last day of month 8, so that day becomes official
    // 9/1. Every later day in the window is the reference's month-9 day moved up by one. For
    // example, reference 9/1 on 09-29 becomes 9/2, and reference 9/29 on 10-27 becomes 9/30.
    if (reference.month.number == 8) return LunarDate{2057, {9, false}, 1};
    return LunarDate{2057, {9, false}, reference.day + 1};
}

TEST(DayNumber, RoundTripsEveryDayOfTheCalendar) {
    // Runs 400 days past both ends of the lunar calendar, so the civil-date conversion is proved
    // to round-trip beyond the range that the lunar tables cover.
    for (std::int32_t jdn = firstCalendarDay() - 400; jdn <= lastCalendarDay() + 400; ++jdn) {
        const CivilDate d = toCivilDate(jdn);
        ASSERT_TRUE(exists(d)) << jdn;
        ASSERT_EQ(toDayNumber(d), jdn);
    }
}

TEST(DayNumber, ExistenceOfDates) {
    struct Case {
        CivilDate date;
        bool exists;
    };
    const Case cases[] = {
        {{1900, 2, 29}, false},  // a century year that is not a leap year
        {{2000, 2, 29}, true},   // one that is
        {{2024, 2, 29}, true},  {{2023, 2, 29}, false}, {{2030, 2, 30}, false},
        {{2030, 4, 31}, false}, {{2030, 12, 31}, true}, {{2030, 13, 1}, false},
        {{2030, 0, 1}, false},  {{2030, 1, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(exists(c.date), c.exists)
            << c.date.year << "-" << c.date.month << "-" << c.date.day;
}

TEST(LunarCalendar, EverySampledDayMatchesTheReference) {
    const auto rows = readTsv("days-sample.tsv");
    // Guards against an empty or truncated sample file, with which the loop would pass without
    // checking anything.
    ASSERT_GT(rows.size(), 12000u);
    int windowDays = 0;
    for (const auto& r : rows) {
        ASSERT_GE(r.size(), 11u);
        const CivilDate date{std::stoi(r[0]), std::stoi(r[1]), std::stoi(r[2])};
        const std::string where = r[0] + "-" + r[1] + "-" + r[2];
        // Column layout: 0–2 are the civil year, month and day; 3–5 are the lunar year, month and
        // day; 6 is the leap flag ("1" for a leap month); 7 is the weekday; 8 is the day pillar; 9
        // is the UTF-8 sign name; 10 is the 节 field read by the solar-term test.
        LunarDate expected{std::stoi(r[3]), {std::stoi(r[4]), r[6] == "1"}, std::stoi(r[5])};
        // The window adjustment is applied to the expectation, not to the result, so the library
        // is held to the official calendar.
        if (inOfficial2057Window(date)) {
            expected = official2057(expected);
            ++windowDays;
        }
        const std::int32_t jdn = toDayNumber(date);
        const std::optional<LunarDate> lunar = toLunarDate(jdn);
        ASSERT_TRUE(lunar) << where;
        EXPECT_EQ(*lunar, expected)
            << where << ": got " << lunar->year << "/" << lunar->month.number
            << (lunar->month.isLeap ? "L" : "") << "/" << lunar->day;
        // Converts the expected lunar date back to a day number as well, which checks the
        // lunar-to-civil direction on the same sample.
        EXPECT_EQ(toDayNumber(expected), jdn) << where;
        EXPECT_EQ(weekday(jdn), std::stoi(r[7])) << where;
        EXPECT_EQ(dayPillarOf(jdn), std::stoi(r[8])) << where;
        // The library's sign names are GBK and the reference file is UTF-8, so the name is
        // converted before comparing.
        EXPECT_EQ(gbk::toUtf8(westernSignName(westernSign(date.month, date.day))), r[9]) << where;
    }
    EXPECT_EQ(windowDays, 30);  // the sample holds the whole window
}

TEST(LunarCalendar, EveryYearsMonthsAndLeapMonthMatchTheReference) {
    const auto rows = readTsv("leap-months.tsv");
    // One row per lunar year. Columns: 1 is the leap month (0 for none); 2–13 are the lengths of
    // months 1–12; 14 is the leap month's length; 15 is the year's total days; 16 is the new-year
    // date as YYYY-MM-DD.
    ASSERT_EQ(rows.size(), 202u);
    for (const auto& r : rows) {
        ASSERT_GE(r.size(), 17u);
        const int year = std::stoi(r[0]);
        const int leap = std::stoi(r[1]);
        EXPECT_EQ(leapMonthOf(year), leap) << year;
        // The first lunar year is only partly inside the calendar, so just the length of its month
        // 12 is compared, and month 11 must report no length at all.
        if (year == kFirstLunarYear) {
            // Only month 12 of lunar 1899 lies in the calendar.
            EXPECT_EQ(monthLength(year, {12, false}), std::stoi(r[13]));
            EXPECT_EQ(monthLength(year, {11, false}), std::nullopt);
            continue;
        }
        std::array<int, 12> lengths{};
        for (int m = 1; m <= 12; ++m)
            lengths[static_cast<std::size_t>(m - 1)] =
                std::stoi(r[static_cast<std::size_t>(m + 1)]);
        // Moving 2057-09-28 from month 8 to month 9 takes one day from month 8 and gives it to
        // month 9. Swapping the reference's 30 and 29 yields the official lengths while leaving
        // the year's total in column 15 unchanged.
        if (year == 2057)
            std::swap(lengths[7], lengths[8]);  // official: month 8 has 29 days, month 9 30
        int total = 0;
        for (int m = 1; m <= 12; ++m) {
            EXPECT_EQ(monthLength(year, {m, false}), lengths[static_cast<std::size_t>(m - 1)])
                << year << "/" << m;
            // A leap version of month m must exist exactly when m is the year's leap month; with
            // leap 0, no month may have one.
            EXPECT_EQ(monthLength(year, {m, true}).has_value(), m == leap) << year << "/" << m;
            total += *monthLength(year, {m, false});
        }
        // The leap month's days are added separately, so the total also matches in 13-month years.
        if (leap != 0) {
            EXPECT_EQ(monthLength(year, {leap, true}), std::stoi(r[14])) << year;
            total += *monthLength(year, {leap, true});
        }
        EXPECT_EQ(total, std::stoi(r[15])) << year;
        const std::string& ny = r[16];
        // Parses the fixed-width date by position: year from characters 0–3, month from 5–6, day
        // from 8–9.
        const CivilDate newYear{std::stoi(ny.substr(0, 4)), std::stoi(ny.substr(5, 2)),
                                std::stoi(ny.substr(8, 2))};
        EXPECT_EQ(toDayNumber(LunarDate{year, {1, false}, 1}), toDayNumber(newYear)) << year;
    }
}

TEST(LunarCalendar, ConvertsBothWaysOverTheWholeCalendar) {
    std::optional<LunarDate> previous;
    // Walks every day of the calendar once. Within a month each day number must be the previous
    // one plus one, and only day 1 may break that sequence.
    for (std::int32_t jdn = firstCalendarDay(); jdn <= lastCalendarDay(); ++jdn) {
        const std::optional<LunarDate> lunar = toLunarDate(jdn);
        ASSERT_TRUE(lunar) << jdn;
        ASSERT_EQ(toDayNumber(*lunar), jdn);
        if (previous && lunar->day != 1) {
            ASSERT_EQ(lunar->day, previous->day + 1) << jdn;
        }
        previous = lunar;
    }
    // The days just outside both ends must give no lunar date.
    EXPECT_FALSE(toLunarDate(firstCalendarDay() - 1));
    EXPECT_FALSE(toLunarDate(lastCalendarDay() + 1));
}

TEST(LunarCalendar, KnownDatesAndChecks) {
    struct Case {
        LunarDate date;
        LunarCheck check;
        CivilDate solar;  // when the check is ok
        const char* why;
    };
    const Case cases[] = {
        {{1899, {12, false}, 1}, LunarCheck::ok, {1900, 1, 1}, "first day of the calendar"},
        {{1899, {12, false}, 30}, LunarCheck::ok, {1900, 1, 30}, "last day of lunar 1899"},
        {{1899, {11, false}, 1}, LunarCheck::outsideCalendar, {}, "before the calendar"},
        {{1899, {12, true}, 1}, LunarCheck::noSuchMonth, {}, "1899 has no leap month 12"},
        {{1898, {12, false}, 1}, LunarCheck::outsideCalendar, {}, "before the calendar"},
        {{2101, {1, false}, 1}, LunarCheck::outsideCalendar, {}, "after the calendar"},
        {{1933, {5, true}, 30},
         LunarCheck::ok,
         {1933, 7, 22},
         "闰五月三十, wrong in some old tables"},
        {{2033, {11, true}, 1}, LunarCheck::ok, {2033, 12, 22}, "the 2033 leap month"},
        {{2033, {7, true}, 1}, LunarCheck::noSuchMonth, {}, "2033 has no 闰七月"},
        {{1916, {1, false}, 1}, LunarCheck::ok, {1916, 2, 3}, "month start of the issued calendar"},
        {{1914, {10, false}, 1},
         LunarCheck::ok,
         {1914, 11, 17},
         "month start of the issued calendar"},
        {{1920, {10, false}, 1},
         LunarCheck::ok,
         {1920, 11, 10},
         "month start of the issued calendar"},
        {{2020, {4, true}, 1}, LunarCheck::ok, {2020, 5, 23}, "闰四月 2020"},
        {{2014, {9, true}, 1}, LunarCheck::ok, {2014, 10, 24}, "闰九月 2014"},
        {{2057, {9, false}, 1}, LunarCheck::ok, {2057, 9, 28}, "official calendar"},
        {{2000, {13, false}, 1}, LunarCheck::noSuchMonth, {}, "month 13"},
        {{2000, {0, false}, 1}, LunarCheck::noSuchMonth, {}, "month 0"},
        {{2000, {1, false}, 0}, LunarCheck::noSuchDay, {}, "day 0"},
        {{2000, {1, false}, 31}, LunarCheck::noSuchDay, {}, "day 31"},
        {{2000, {1, false}, 30}, LunarCheck::ok, {2000, 3, 5}, "month 1 of 2000 has 30 days"},
        {{2000, {3, false}, 30}, LunarCheck::noSuchDay, {}, "month 3 of 2000 has 29 days"},
        {{2030, {12, false}, 7}, LunarCheck::ok, {2030, 12, 31}, "last day of the birth range"},
    };
    for (const Case& c : cases) {
        // For refused dates the lunar-to-day-number conversion must return an empty optional as
        // well, not just a failed check.
        EXPECT_EQ(check(c.date), c.check) << c.why;
        if (c.check == LunarCheck::ok) {
            EXPECT_EQ(toDayNumber(c.date), toDayNumber(c.solar)) << c.why;
        } else {
            EXPECT_FALSE(toDayNumber(c.date)) << c.why;
        }
    }
}

// The twelve 节 by name, with the Sun's longitude at each.
const std::map<std::string, int>& jieLongitudes() {
    // A function-local static, built once on the first call and shared by every later lookup.
    static const std::map<std::string, int> table = {
        {"小寒", 285}, {"立春", 315}, {"惊蛰", 345}, {"清明", 15},  {"立夏", 45},  {"芒种", 75},
        {"小暑", 105}, {"立秋", 135}, {"白露", 165}, {"寒露", 195}, {"立冬", 225}, {"大雪", 255},
    };
    return table;
}

TEST(SolarTerms, EveryJieOfTheSampleWithinAMinute) {
    // The sample holds every day with a 节 from 1900 to 2100 with its time to
    // the second (UTC+8). A truncated VSOP87 and a ΔT model are good to well
    // under a minute; the reference's own error is of the same order.
    const auto rows = readTsv("days-sample.tsv");
    int count = 0;
    double worst = 0;
    std::string worstAt;
    for (const auto& r : rows) {
        // "-" marks a day without a 节. Otherwise the field reads name@HH:MM:SS, which is why the
        // hour, minute and second are read at offsets 1, 4 and 7 after the '@'.
        if (r[10] == "-") continue;
        const std::size_t at = r[10].find('@');
        ASSERT_NE(at, std::string::npos);
        const std::string name = r[10].substr(0, at);
        // A name outside the table of twelve 节 would have no longitude to compute, so it fails at
        // once.
        ASSERT_TRUE(jieLongitudes().contains(name)) << name;
        const int h = std::stoi(r[10].substr(at + 1, 2));
        const int m = std::stoi(r[10].substr(at + 4, 2));
        const int s = std::stoi(r[10].substr(at + 7, 2));
        const CivilDate date{std::stoi(r[0]), std::stoi(r[1]), std::stoi(r[2])};
        const CstDays expected = cstMoment(toDayNumber(date), h, m, s);
        const CstDays got = solarTermMoment(date.year, jieLongitudes().at(name));
        // The difference is in days, so multiplying by 86400 gives seconds; for example, 0.0005
        // days is 43.2 s.
        const double seconds = std::abs(got - expected) * 86400;
        if (seconds > worst) {
            worst = seconds;
            worstAt = r[0] + "-" + r[1] + "-" + r[2] + " " + name;
        }
        EXPECT_LT(seconds, 60) << r[0] << "-" << r[1] << "-" << r[2] << " " << name;
        ++count;
    }
    // 201 Gregorian years (1900–2100) with twelve 节 each, which is 2412 rows.
    EXPECT_EQ(count, 201 * 12);
    // The worst case is stored as a test property in the report as well as printed, so it can be
    // tracked across runs.
    RecordProperty("worst_seconds", std::to_string(worst) + " at " + worstAt);
    std::printf("largest difference from the reference: %.1f s (%s)\n", worst, worstAt.c_str());
}

TEST(SolarTerms, EveryTermFallsInTheYearAskedForInCalendarOrder) {
    // 小寒 (285°) opens the Gregorian year and 冬至 (270°) closes it.
    for (int year = 1900; year <= 2100; ++year) {
        // Starting from midnight on 1 January, k runs over the longitudes 285, 300, …, 345, 0, 15,
        // …, 270. For example, k = 5 gives (285+75)%360 = 0, and k = 23 gives 630%360 = 270. Each
        // term must be later than the one before it.
        CstDays previous = toDayNumber(CivilDate{year, 1, 1});
        for (int k = 0; k < 24; ++k) {
            const int longitude = (285 + 15 * k) % 360;
            const CstDays term = solarTermMoment(year, longitude);
            ASSERT_GT(term, previous) << year << " " << longitude;
            previous = term;
        }
        // The last term, at 270°, must still come before the next 1 January.
        EXPECT_LT(previous, toDayNumber(CivilDate{year + 1, 1, 1})) << year;
    }
    // 冬至 2000 at 21:37 CST.
    EXPECT_NEAR(solarTermMoment(2000, 270), cstMoment(toDayNumber(CivilDate{2000, 12, 21}), 21, 37),
                2.0 / 1440);
}

TEST(SolarTerms, LongitudeAtTheMomentOfATerm) {
    // 立春 2026 at 04:02 (CST): the Sun crosses 315° between 04:00 and 04:05.
    const std::int32_t day = toDayNumber(CivilDate{2026, 2, 4});
    // Brackets the crossing from both sides, five minutes apart.
    EXPECT_LT(solarLongitudeAt(cstMoment(day, 4, 0)), 315.0);
    EXPECT_GE(solarLongitudeAt(cstMoment(day, 4, 5)), 315.0);
    // Longitude wraps to [0, 360) at the March equinox.
    const double equinox = solarTermMoment(2000, 0);
    EXPECT_GT(solarLongitudeAt(equinox + 0.01), 0.0);
    EXPECT_LT(solarLongitudeAt(equinox + 0.01), 1.0);
    EXPECT_GT(solarLongitudeAt(equinox - 0.01), 359.0);
    // The test treats the integer part of a moment as the day number of the day it falls on,
    // matching how cstMoment builds moments from a day number.
    EXPECT_EQ(toCivilDate(static_cast<std::int32_t>(std::floor(equinox))),
              (CivilDate{2000, 3, 20}));
}

TEST(SolarTerms, ApproximateLongitudeStaysWithinItsBound) {
    double worst = 0;
    // The step of 0.7371 days is not a round fraction, so the samples drift through every time of
    // day. The range also extends 30 days beyond each end of the calendar.
    for (CstDays t = firstCalendarDay() - 30; t < lastCalendarDay() + 30; t += 0.7371) {
        const ApproximateLongitude quick = approximateSolarLongitudeAt(t);
        double diff = std::abs(quick.degrees - solarLongitudeAt(t));
        // Takes the shorter way round the circle: a difference of 359.98 between 359.99 and 0.01
        // becomes 0.02.
        diff = std::min(diff, 360 - diff);
        worst = std::max(worst, diff);
        ASSERT_LE(diff, quick.maxError) << t;
        ASSERT_LT(quick.maxError,
                  0.02);  // still a useful shortcut: well under half an hour of motion
    }
    std::printf("approximate longitude: largest error %.5f deg, bound %.5f deg\n", worst,
                approximateSolarLongitudeAt(2451545).maxError);
}

TEST(SolarTerms, SolarMonthAroundEveryJieAgreesWithTheFullComputation) {
    // Minutes before and after each 节 of the birth range: the shortcut must
    // hand these to the full computation and get the boundary right.
    for (int year = 1900; year <= 2030; ++year) {
        // Longitudes 15, 45, …, 345 are the twelve 节, the same values as in the name table above.
        for (int longitude = 15; longitude < 360; longitude += 30) {
            const CstDays term = solarTermMoment(year, longitude);
            // Offsets on both sides of each term, down to one minute, are where the shortcut must
            // hand over to the full computation.
            for (const int minutes : {-40, -20, -3, -1, 1, 3, 20, 40}) {
                const CstDays t = term + minutes / 1440.0;
                ASSERT_EQ(monthsSinceTigerAtMoment(t), monthsSinceTigerAt(solarLongitudeAt(t)))
                    << year << " " << longitude;
            }
            // One minute after a term the month count is fixed: 315 gives 0, 345 gives 1, 15 gives
            // 60/30 = 2, and 285 gives 330/30 = 11.
            EXPECT_EQ(monthsSinceTigerAtMoment(term + 1 / 1440.0),
                      (longitude - 315 + 360) % 360 / 30)
                << year;
        }
    }
}

TEST(WesternSign, FirstAndLastDayOfEverySign) {
    const char* kNames[12] = {"白羊座", "金牛座", "双子座", "巨蟹座", "狮子座", "处女座",
                              "天秤座", "天蝎座", "射手座", "摩羯座", "水瓶座", "双鱼座"};
    struct Case {
        int month, day, sign;
    };
    // Pairs the last day of each sign with the first day of the next; 12-31 and 1-1 check that
    // sign 9 spans the turn of the year.
    const Case cases[] = {
        {1, 19, 9},  {1, 20, 10}, {2, 18, 10}, {2, 19, 11}, {3, 20, 11}, {3, 21, 0},  {4, 19, 0},
        {4, 20, 1},  {5, 20, 1},  {5, 21, 2},  {6, 21, 2},  {6, 22, 3},  {7, 22, 3},  {7, 23, 4},
        {8, 22, 4},  {8, 23, 5},  {9, 22, 5},  {9, 23, 6},  {10, 23, 6}, {10, 24, 7}, {11, 22, 7},
        {11, 23, 8}, {12, 21, 8}, {12, 22, 9}, {12, 31, 9}, {1, 1, 9},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(westernSign(c.month, c.day), c.sign) << c.month << "-" << c.day;
        // Sign names are GBK in the library and UTF-8 in this table, so they are compared after
        // conversion.
        EXPECT_EQ(gbk::toUtf8(westernSignName(c.sign)), kNames[c.sign]);
    }
}

}  // namespace
}  // namespace kelmora::zelt
