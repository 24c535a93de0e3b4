// A whole chart from a birth moment: validation, calendar conversion, pillars,
// sign, bone weight, animal, year branches and the palace placement.
#pragma once

#include <cstdint>
#include <optional>

#include "zelt/day_number.h"
#include "zelt/lunar_calendar.h"
#include "zelt/palace.h"
#include "zelt/pillars.h"
#include "zelt/zelt.h"

namespace kelmora::zelt {

/// The birth as entered: a solar or a lunar date and the clock hour (CST).
struct BirthMoment {
    bool isLunar;
    int year;
    int month;
    int day;
    int hour;
    bool isLeap;  // lunar dates only
};

/// The days a birth may fall on.
inline constexpr CivilDate kFirstBirthDay{1900, 1, 1};
inline constexpr CivilDate kLastBirthDay{2030, 12, 31};

/// ZELT_VALID or the reason the birth cannot be computed.
ZeltValidity validate(const BirthMoment& birth);

struct Chart {
    CivilDate solar;
    LunarDate lunar;
    int hour;        // [0, 23]
    int weekday;     // [0, 6]
    int sign;        // [0, 11], see western_sign.h
    int boneWeight;  // [0, 50]
    FourPillars pillars;
    int animal;                         // [0, 11]
    int hourBranch;                     // [0, 11]
    std::optional<int> thisYearBranch;  // [0, 11]; none outside the calendar
    std::optional<int> nextYearBranch;
    PalaceChart palaces;
};

/// The chart of a valid birth (nullopt when validate() refuses it); `today`
/// selects the year branches.
std::optional<Chart> computeChart(const BirthMoment& birth, const CivilDate& today);

/// The lunar year (numbered as the Gregorian year of its 正月初一) that
/// contains a civil date; nullopt for a date outside the lunar calendar or one
/// that does not exist.
std::optional<int> lunarYearOn(const CivilDate& date);

/// The civil day whose lunar date a palace chart is cast on: a birth at hour
/// 23 is charted as the 子 hour of the next day.
constexpr std::int32_t chartedDay(std::int32_t jdn, int hour) {
    return hour == 23 ? jdn + 1 : jdn;
}

/// What the palace placement is given for a birth on civil day `jdn` at
/// `hour`: the hour-23 and leap-month conventions already applied. Nullopt
/// when the charted day lies outside the lunar calendar.
std::optional<PalaceInput> palaceInputFor(std::int32_t jdn, int hour);

}  // namespace kelmora::zelt
