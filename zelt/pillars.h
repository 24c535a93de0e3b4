// The four pillars (八字) of a birth moment: year and month pillars change at
// the exact moments of 立春 and the twelve 节, in China Standard Time.
#pragma once

#include <cstdint>

#include "zelt/astronomy.h"

namespace kelmora::zelt {

struct FourPillars {
    int year;   // [0, 59]
    int month;  // [0, 59]
    int day;    // [0, 59]
    int hour;   // [0, 59]
};

/// Pillars of the hour `hour` (minute 0) of the civil day `jdn`. At hour 23
/// the day pillar stays with the civil day and the hour pillar is the next
/// day's 子 hour.
FourPillars fourPillars(std::int32_t jdn, int hour);

/// Months since the 寅 month for the Sun at `solarLongitude` degrees, [0, 11]: 0 from 立春 (315°),
/// 1 from 惊蛰 (345°) … 10 from 大雪 (255°), 11 from 小寒 (285°).
int monthsSinceTigerAt(double solarLongitude);

/// The same at a CST moment. Far from a 节 the approximate longitude settles
/// it; near one the full computation does.
int monthsSinceTigerAtMoment(CstDays moment);

}  // namespace kelmora::zelt
