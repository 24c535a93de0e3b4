// Lunar calendar conversion from a compact month-length table.
#include "zelt/lunar_calendar.h"

#include <algorithm>
#include <array>
#include <bit>

#include "zelt/day_number.h"

namespace kelmora::zelt {
namespace {

// One code per lunar year 1900-2100, as issued by the official calendar
// (Hong Kong Observatory tables; includes the historical month starts of 1914,
// 1916 and 1920, the 闰五月 of 1933 and the 闰十一月 of 2033).
// Bits 0-3: number of the leap month (0 = none). Bit (16 - m): month m has 30
// days, else 29. Bit 16: the leap month has 30 days. The leap month follows
// month L directly.
// clang-format off
constexpr std::array<std::uint32_t, 201> kYearCodes = {
    /* 1900 */ 0x04bd8, 0x04ae0, 0x0a570, 0x054d5, 0x0d260, 0x0d950, 0x16554, 0x056a0, 0x09ad0, 0x055d2,
    /* 1910 */ 0x04ae0, 0x0a5b6, 0x0a4d0, 0x0d250, 0x1d255, 0x0b540, 0x0d6a0, 0x0ada2, 0x095b0, 0x14977,
    /* 1920 */ 0x04970, 0x0a4b0, 0x0b4b5, 0x06a50, 0x06d40, 0x1ab54, 0x02b60, 0x09570, 0x052f2, 0x04970,
    /* 1930 */ 0x06566, 0x0d4a0, 0x0ea50, 0x16a95, 0x05ad0, 0x02b60, 0x186e3, 0x092e0, 0x1c8d7, 0x0c950,
    /* 1940 */ 0x0d4a0, 0x1d8a6, 0x0b550, 0x056a0, 0x1a5b4, 0x025d0, 0x092d0, 0x0d2b2, 0x0a950, 0x0b557,
    /* 1950 */ 0x06ca0, 0x0b550, 0x15355, 0x04da0, 0x0a5b0, 0x14573, 0x052b0, 0x0a9a8, 0x0e950, 0x06aa0,
    /* 1960 */ 0x0aea6, 0x0ab50, 0x04b60, 0x0aae4, 0x0a570, 0x05260, 0x0f263, 0x0d950, 0x05b57, 0x056a0,
    /* 1970 */ 0x096d0, 0x04dd5, 0x04ad0, 0x0a4d0, 0x0d4d4, 0x0d250, 0x0d558, 0x0b540, 0x0b6a0, 0x195a6,
    /* 1980 */ 0x095b0, 0x049b0, 0x0a974, 0x0a4b0, 0x0b27a, 0x06a50, 0x06d40, 0x0af46, 0x0ab60, 0x09570,
    /* 1990 */ 0x04af5, 0x04970, 0x064b0, 0x074a3, 0x0ea50, 0x06b58, 0x05ac0, 0x0ab60, 0x096d5, 0x092e0,
    /* 2000 */ 0x0c960, 0x0d954, 0x0d4a0, 0x0da50, 0x07552, 0x056a0, 0x0abb7, 0x025d0, 0x092d0, 0x0cab5,
    /* 2010 */ 0x0a950, 0x0b4a0, 0x0baa4, 0x0ad50, 0x055d9, 0x04ba0, 0x0a5b0, 0x15176, 0x052b0, 0x0a930,
    /* 2020 */ 0x07954, 0x06aa0, 0x0ad50, 0x05b52, 0x04b60, 0x0a6e6, 0x0a4e0, 0x0d260, 0x0ea65, 0x0d530,
    /* 2030 */ 0x05aa0, 0x076a3, 0x096d0, 0x04afb, 0x04ad0, 0x0a4d0, 0x1d0b6, 0x0d250, 0x0d520, 0x0dd45,
    /* 2040 */ 0x0b5a0, 0x056d0, 0x055b2, 0x049b0, 0x0a577, 0x0a4b0, 0x0aa50, 0x1b255, 0x06d20, 0x0ada0,
    /* 2050 */ 0x14b63, 0x09370, 0x049f8, 0x04970, 0x064b0, 0x168a6, 0x0ea50, 0x06aa0, 0x1a6c4, 0x0aae0,
    /* 2060 */ 0x092e0, 0x0d2e3, 0x0c960, 0x0d557, 0x0d4a0, 0x0da50, 0x05d55, 0x056a0, 0x0a6d0, 0x055d4,
    /* 2070 */ 0x052d0, 0x0a9b8, 0x0a950, 0x0b4a0, 0x0b6a6, 0x0ad50, 0x055a0, 0x0aba4, 0x0a5b0, 0x052b0,
    /* 2080 */ 0x0b273, 0x06930, 0x07337, 0x06aa0, 0x0ad50, 0x14b55, 0x04b60, 0x0a570, 0x054e4, 0x0d160,
    /* 2090 */ 0x0e968, 0x0d520, 0x0daa0, 0x16aa6, 0x056d0, 0x04ae0, 0x0a9d4, 0x0a2d0, 0x0d150, 0x0f252,
    /* 2100 */ 0x0d520,
};
// clang-format on
constexpr int kTableFirstYear = 1900;
// The table must hold exactly one code per year from 1900 to kLastLunarYear (201 codes), so
// changing either end without the codes fails to compile.
static_assert(kYearCodes.size() == kLastLunarYear - kTableFirstYear + 1);

// Lunar 1900 begins on 1900-01-31; the one month before it that the calendar
// also covers is 1899's month 12 (30 days from 1900-01-01).
constexpr std::int32_t kNewYear1900 = 2415051;
// The first day the calendar covers: 1900-01-01, which is also kFirstBirthDay in the chart.
constexpr std::int32_t kMonth12Of1899 = 2415021;
constexpr int kMonth12Of1899Length = 30;
static_assert(kNewYear1900 == toDayNumber(CivilDate{1900, 1, 31}));
static_assert(kMonth12Of1899 + kMonth12Of1899Length == kNewYear1900);

// The low four bits give the number of the leap month, 0 for none; 1900's code 0x04bd8 gives 8.
constexpr int leapMonth(std::uint32_t code) {
    return static_cast<int>(code & 0xF);
}

// Month m is read from bit 16 − m, so month 1 is bit 15 and month 12 is bit 4; m must lie in 1-12.
// For 1900's code 0x04bd8, bit 15 is clear (month 1 has 29 days) and bit 14 is set (month 2 has
// 30).
constexpr int monthDays(std::uint32_t code, int month) {  // [29, 30]
    return (code & (0x10000u >> month)) != 0 ? 30 : 29;
}

// Bit 16 means something only when a leap month exists, so it is ignored otherwise.
constexpr int leapDays(std::uint32_t code) {  // 0 when there is no leap month
    if (leapMonth(code) == 0) return 0;
    return (code & 0x10000u) != 0 ? 30 : 29;
}

// Twelve months of 29 days make 348, plus one day for each 30-day month among bits 4-15, plus the
// leap month. For 1900: 348 + 7 + 29 = 384.
constexpr int yearDays(std::uint32_t code) {
    return 348 + std::popcount(code & 0xFFF0u) + leapDays(code);
}

// JDN of 正月初一 of every table year, plus the day after the last year.
constexpr auto kNewYears = [] {
    // One entry more than there are codes, so back() is the exclusive end of lunar 2100, and every
    // year's length is the gap to the next entry.
    std::array<std::int32_t, kYearCodes.size() + 1> starts{};
    starts[0] = kNewYear1900;
    for (std::size_t i = 0; i < kYearCodes.size(); ++i)
        starts[i + 1] = starts[i] + yearDays(kYearCodes[i]);
    return starts;
}();
// These pin the running sums to known new-year dates, so a wrong code for any year before 2034
// stops the build. For example, 2415051 + 384 = 2415435, which is 1901-02-19.
static_assert(kNewYears[1] == toDayNumber(CivilDate{1901, 2, 19}));
static_assert(kNewYears[2034 - kTableFirstYear] == toDayNumber(CivilDate{2034, 2, 19}));

bool inTable(int year) {
    return year >= kTableFirstYear && year <= kLastLunarYear;
}

// No range check here: callers must test inTable() first, or the index leaves the array.
std::uint32_t codeOf(int year) {
    return kYearCodes[static_cast<std::size_t>(year - kTableFirstYear)];
}

}  // namespace

// 1899 lies outside the table and so reports no leap month.
int leapMonthOf(int year) {
    return inTable(year) ? leapMonth(codeOf(year)) : 0;
}

std::optional<int> monthLength(int year, LunarMonth month) {
    if (month.number < 1 || month.number > 12) return std::nullopt;
    // 1899 is handled before inTable(), since its one month has no code.
    if (year == kFirstLunarYear) {
        if (month.number != 12 || month.isLeap) return std::nullopt;
        return kMonth12Of1899Length;
    }
    if (!inTable(year)) return std::nullopt;
    const std::uint32_t code = codeOf(year);
    // A leap month exists only if its number matches the year's leap number.
    if (month.isLeap) {
        if (leapMonth(code) != month.number) return std::nullopt;
        return leapDays(code);
    }
    return monthDays(code, month.number);
}

// The order matters: the year and the month number are tested before monthLength(), and the 1899
// test turns its other months into outsideCalendar rather than noSuchMonth.
LunarCheck check(const LunarDate& date) {
    if (date.year < kFirstLunarYear || date.year > kLastLunarYear)
        return LunarCheck::outsideCalendar;
    if (date.month.number < 1 || date.month.number > 12) return LunarCheck::noSuchMonth;
    // Of 1899 only month 12 is covered; a leap month 12 cannot exist there,
    // since 1900's 正月 follows it directly.
    if (date.year == kFirstLunarYear && date.month.number != 12) return LunarCheck::outsideCalendar;
    const std::optional<int> length = monthLength(date.year, date.month);
    if (!length) return LunarCheck::noSuchMonth;
    if (date.day < 1 || date.day > *length) return LunarCheck::noSuchDay;
    return LunarCheck::ok;
}

// check() runs first, so the codeOf() and kNewYears indices below stay inside the table.
std::optional<std::int32_t> toDayNumber(const LunarDate& date) {
    if (check(date) != LunarCheck::ok) return std::nullopt;
    if (date.year == kFirstLunarYear) return kMonth12Of1899 + date.day - 1;
    const std::uint32_t code = codeOf(date.year);
    const int leap = leapMonth(code);
    std::int32_t jdn = kNewYears[static_cast<std::size_t>(date.year - kTableFirstYear)];
    for (int m = 1; m < date.month.number; ++m) jdn += monthDays(code, m);
    // The leap month follows its regular month. A later regular month must also pass over the leap
    // month's days, and the leap month itself must pass over the regular month of its number. In
    // 1900, leap month 8 starts after months 1-8.
    if (leap != 0 && (leap < date.month.number || date.month.isLeap)) {
        if (date.month.isLeap) {
            jdn += monthDays(code, date.month.number);
        } else {
            jdn += leapDays(code);
        }
    }
    return jdn + date.day - 1;
}

std::optional<LunarDate> toLunarDate(std::int32_t jdn) {
    // Rejecting days outside the range first guarantees that upper_bound below finds a year start
    // after index 0 and never returns begin().
    if (jdn < kMonth12Of1899 || jdn >= kNewYears.back()) return std::nullopt;
    if (jdn < kNewYear1900)
        return LunarDate{kFirstLunarYear, {12, false}, jdn - kMonth12Of1899 + 1};
    // The first start greater than jdn belongs to the next year, so the entry before it is the
    // year that contains jdn.
    const auto next = std::upper_bound(kNewYears.begin(), kNewYears.end(), jdn);
    const auto index = static_cast<std::size_t>(next - kNewYears.begin() - 1);
    const std::uint32_t code = kYearCodes[index];
    const int year = kTableFirstYear + static_cast<int>(index);
    const int leap = leapMonth(code);
    int offset = jdn - kNewYears[index];  // [0, 384]
    // This subtracts month lengths in calendar order, testing the leap month right after the
    // regular month it repeats.
    for (int m = 1; m <= 12; ++m) {
        const int days = monthDays(code, m);
        if (offset < days) return LunarDate{year, {m, false}, offset + 1};
        offset -= days;
        if (m == leap) {
            const int extra = leapDays(code);
            if (offset < extra) return LunarDate{year, {m, true}, offset + 1};
            offset -= extra;
        }
    }
    return std::nullopt;  // unreachable: kNewYears bounds every year
}

std::int32_t firstCalendarDay() {
    return kMonth12Of1899;
}

// The end is inclusive: the day before the exclusive end stored in kNewYears.
std::int32_t lastCalendarDay() {
    return kNewYears.back() - 1;
}

}  // namespace kelmora::zelt
