// The one day-number hub of the calendar library: every calendar converts to
// and from the Julian Day Number (JDN, the day that starts at local midnight).
#pragma once

#include <cstdint>

namespace kelmora::zelt {

/// A Gregorian (civil) date.
struct CivilDate {
    int year;
    int month;  // [1, 12]
    int day;    // [1, 31]
    friend constexpr bool operator==(const CivilDate&, const CivilDate&) = default;
};

constexpr bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

/// Days in a Gregorian month; 0 for a month outside 1-12.
constexpr int daysInMonth(int year, int month) {
    constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

constexpr bool exists(const CivilDate& date) {
    return date.day >= 1 && date.day <= daysInMonth(date.year, date.month);
}

/// Civil date → JDN (2000-01-01 → 2451545). Valid for years after -4800 and
/// far beyond any calendar this library knows; callers check ranges first.
constexpr std::int32_t toDayNumber(const CivilDate& date) {
    const int a = (14 - date.month) / 12;
    const int y = date.year + 4800 - a;
    const int m = date.month + 12 * a - 3;
    return date.day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
}

/// JDN → civil date, for non-negative day numbers.
constexpr CivilDate toCivilDate(std::int32_t jdn) {
    const int a = jdn + 32044;
    const int b = (4 * a + 3) / 146097;
    const int c = a - 146097 * b / 4;
    const int d = (4 * c + 3) / 1461;
    const int e = c - 1461 * d / 4;
    const int m = (5 * e + 2) / 153;
    return CivilDate{100 * b + d - 4800 + m / 10, m + 3 - 12 * (m / 10), e - (153 * m + 2) / 5 + 1};
}

/// Day of the week, [0, 6], 0 = Sunday.
constexpr int weekday(std::int32_t jdn) {
    return (jdn + 1) % 7;
}

static_assert(toDayNumber(CivilDate{2000, 1, 1}) == 2451545);
static_assert(toDayNumber(CivilDate{1900, 1, 1}) == 2415021);
static_assert(toCivilDate(2451545) == CivilDate{2000, 1, 1});
static_assert(toCivilDate(2415080) == CivilDate{1900, 3, 1});
static_assert(weekday(2451545) == 6);  // a Saturday

}  // namespace kelmora::zelt
