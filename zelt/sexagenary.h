// Stem-branch (干支) arithmetic: the sixty-cycle index of years, months, days
// and hours. Stems 甲 = 0 … 癸 = 9, branches 子 = 0 … 亥 = 11, 甲子 = 0 … 癸亥 = 59.
#pragma once

#include <cstdint>

namespace kelmora::zelt {

/// a mod n in [0, n) for any sign of a.
constexpr int floorMod(int a, int n) {
    return ((a % n) + n) % n;
}

constexpr int stemOf(int pillar) {
    return pillar % 10;
}  // [0, 9]
constexpr int branchOf(int pillar) {
    return pillar % 12;
}  // [0, 11]

/// Cycle index of a stem and a branch of the same parity, [0, 59].
constexpr int pillarIndex(int stem, int branch) {
    return floorMod(6 * stem - 5 * branch, 60);
}

/// Pillar of a year counted the Chinese way (lunar year or 立春 year), [0, 59].
constexpr int yearPillarOf(int year) {
    return floorMod(year - 4, 60);
}

/// Day pillar of a civil day, [0, 59]: 1900-01-01 (JDN 2415021) is 甲戌.
constexpr int dayPillarOf(std::int32_t jdn) {
    return floorMod(jdn + 49, 60);
}

/// Branch of a clock hour, [0, 11]: 23:00-00:59 子, 01:00-02:59 丑, …
constexpr int hourBranchOf(int hour) {
    return ((hour + 1) / 2) % 12;
}

/// Hour pillar from the pillar of the day that the hour's 子 begins (五鼠遁).
constexpr int hourPillarOf(int dayPillar, int hourBranch) {
    return pillarIndex((2 * (stemOf(dayPillar) % 5) + hourBranch) % 10, hourBranch);
}

/// Month pillar from the 立春 year's pillar and the months since 寅 (五虎遁);
/// monthsSinceTiger [0, 11]: 0 = 寅 month (from 立春) … 11 = 丑 month.
constexpr int monthPillarOf(int yearPillar, int monthsSinceTiger) {
    return pillarIndex((2 * (stemOf(yearPillar) % 5) + 2 + monthsSinceTiger) % 10,
                       (monthsSinceTiger + 2) % 12);
}

static_assert(pillarIndex(2, 2) == 2 && pillarIndex(1, 11) == 11 && pillarIndex(9, 11) == 59);
static_assert(yearPillarOf(1984) == 0 && yearPillarOf(2026) == 42);
static_assert(dayPillarOf(2415021) == 10 && dayPillarOf(2451545) == 54);
static_assert(hourBranchOf(23) == 0 && hourBranchOf(0) == 0 && hourBranchOf(1) == 1 &&
              hourBranchOf(22) == 11);
static_assert(monthPillarOf(yearPillarOf(2026), 0) == 26);   // 丙午 year: 庚寅 month
static_assert(monthPillarOf(yearPillarOf(2025), 11) == 25);  // 乙巳 year: 己丑 month

}  // namespace kelmora::zelt
