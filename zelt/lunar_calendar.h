// The Chinese lunar calendar from lunar 1899 month 12 (1900-01-01) to the end
// of lunar 2100, from a compact table of month lengths and leap months.
#pragma once

#include <cstdint>
#include <optional>

namespace kelmora::zelt {

/// A lunar month: its number and whether it is the leap month that repeats it.
struct LunarMonth {
    int number;  // [1, 12]
    bool isLeap;
    friend constexpr bool operator==(const LunarMonth&, const LunarMonth&) = default;
};

struct LunarDate {
    int year;  // the lunar year, numbered as the Gregorian year of its 正月初一
    LunarMonth month;
    int day;  // [1, 30]
    friend constexpr bool operator==(const LunarDate&, const LunarDate&) = default;
};

/// The lunar years the calendar knows; of 1899 only month 12 is known.
inline constexpr int kFirstLunarYear = 1899;
inline constexpr int kLastLunarYear = 2100;

/// Number of the month that lunar `year` repeats as a leap month, 0 when it has
/// none or lies outside the calendar.
int leapMonthOf(int year);

enum class LunarCheck {
    ok,
    outsideCalendar,  // year (or, in 1899, month) not covered
    noSuchMonth,      // number outside 1-12, or no leap month of that number
    noSuchDay,        // the month is shorter
};

/// Whether `date` exists in the calendar.
LunarCheck check(const LunarDate& date);

/// Length of an existing month (29 or 30); nullopt when check() would not say
/// ok for day 1 of it.
std::optional<int> monthLength(int year, LunarMonth month);

/// Lunar date → JDN; nullopt unless check() says ok.
std::optional<std::int32_t> toDayNumber(const LunarDate& date);

/// JDN → lunar date; nullopt outside the calendar.
std::optional<LunarDate> toLunarDate(std::int32_t jdn);

/// First and last JDN the calendar covers.
std::int32_t firstCalendarDay();
std::int32_t lastCalendarDay();

}  // namespace kelmora::zelt
