// Chart assembly: every calendar value goes through the civil day number.
#include "zelt/chart.h"

#include <tuple>

#include "zelt/bone_weight.h"
#include "zelt/sexagenary.h"
#include "zelt/western_sign.h"

namespace kelmora::zelt {
namespace {

bool inBirthRange(const CivilDate& d) {
    const auto key = [](const CivilDate& c) { return std::tie(c.year, c.month, c.day); };
    return key(d) >= key(kFirstBirthDay) && key(d) <= key(kLastBirthDay);
}

/// Civil day of a valid birth.
std::int32_t birthDay(const BirthMoment& birth) {
    if (!birth.isLunar) return toDayNumber(CivilDate{birth.year, birth.month, birth.day});
    return *toDayNumber(LunarDate{birth.year, {birth.month, birth.isLeap}, birth.day});
}

}  // namespace

ZeltValidity validate(const BirthMoment& birth) {
    if (birth.hour < 0 || birth.hour > 23) return ZELT_BAD_HOUR;
    if (!birth.isLunar) {
        // Compared as numbers first, so no day number of an absurd year is formed.
        const CivilDate date{birth.year, birth.month, birth.day};
        if (!exists(date)) return ZELT_BAD_SOLAR_DATE;
        return inBirthRange(date) ? ZELT_VALID : ZELT_SOLAR_OUT_OF_RANGE;
    }
    const LunarDate date{birth.year, {birth.month, birth.isLeap}, birth.day};
    switch (check(date)) {
        case LunarCheck::outsideCalendar:
            return ZELT_LUNAR_OUT_OF_RANGE;
        case LunarCheck::noSuchMonth:
            return ZELT_BAD_LUNAR_MONTH;
        case LunarCheck::noSuchDay:
            return ZELT_BAD_LUNAR_DAY;
        case LunarCheck::ok:
            break;
    }
    return inBirthRange(toCivilDate(*toDayNumber(date))) ? ZELT_VALID : ZELT_LUNAR_OUT_OF_RANGE;
}

std::optional<int> lunarYearOn(const CivilDate& date) {
    // Any date the clock or the environment gives may arrive here; only the
    // lunar calendar's range can name its year, and no day number of an
    // absurd year is formed.
    if (!exists(date) || date.year <= 1800 || date.year >= 2200) return std::nullopt;
    const std::optional<LunarDate> lunar = toLunarDate(toDayNumber(date));
    if (!lunar) return std::nullopt;
    return lunar->year;
}

std::optional<PalaceInput> palaceInputFor(std::int32_t jdn, int hour) {
    const std::optional<LunarDate> lunar = toLunarDate(chartedDay(jdn, hour));
    if (!lunar) return std::nullopt;
    int month = lunar->month.number;
    // The second half of a leap month counts as the month after it.
    if (lunar->month.isLeap && lunar->day >= 16) month = month % 12 + 1;
    const int yearPillar = yearPillarOf(lunar->year);
    return PalaceInput{stemOf(yearPillar), branchOf(yearPillar), month, lunar->day,
                       hourBranchOf(hour)};
}

std::optional<Chart> computeChart(const BirthMoment& birth, const CivilDate& today) {
    if (validate(birth) != ZELT_VALID) return std::nullopt;
    const std::int32_t jdn = birthDay(birth);
    Chart chart{};
    chart.solar = toCivilDate(jdn);
    chart.lunar = *toLunarDate(jdn);
    chart.hour = birth.hour;
    chart.weekday = weekday(jdn);
    chart.sign = westernSign(chart.solar.month, chart.solar.day);
    chart.pillars = fourPillars(jdn, birth.hour);
    chart.hourBranch = hourBranchOf(birth.hour);
    const int lunarYearPillar = yearPillarOf(chart.lunar.year);
    chart.animal = branchOf(lunarYearPillar);
    chart.boneWeight = boneWeightIndex(lunarYearPillar, chart.lunar.month.number, chart.lunar.day,
                                       chart.hourBranch);
    if (const std::optional<int> year = lunarYearOn(today)) {
        chart.thisYearBranch = branchOf(yearPillarOf(*year));
        chart.nextYearBranch = branchOf(yearPillarOf(*year + 1));
    }
    chart.palaces = placeChart(*palaceInputFor(jdn, birth.hour));
    return chart;
}

}  // namespace kelmora::zelt
