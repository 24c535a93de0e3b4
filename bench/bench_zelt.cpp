// Speed of the calendar library: a whole chart (IsValid + GetInfo) per birth,
// and the day conversions that every chart goes through.
#include <benchmark/benchmark.h>

#include <vector>

#include "zelt/astronomy.h"
#include "zelt/day_number.h"
#include "zelt/lunar_calendar.h"
#include "zelt/zelt.h"

namespace {

using namespace kelmora::zelt;

/// Births spread over the whole range and all hours.
std::vector<BirthData> sampleBirths() {
    std::vector<BirthData> births;
    const std::int32_t first = toDayNumber(CivilDate{1900, 1, 1});
    const std::int32_t last = toDayNumber(CivilDate{2030, 12, 31});
    // Steps 47 days at a time from 1900-01-01 to 2030-12-31; the hour field counts 0 to 23 over
    // consecutive births, and the second field alternates 0 and 1.
    for (std::int32_t jdn = first, i = 0; jdn <= last; jdn += 47, ++i) {
        const CivilDate d = toCivilDate(jdn);
        births.push_back(BirthData{"", i % 2, 0, d.year, d.month, d.day, i % 24, 0});
    }
    return births;
}

void BM_ChartPerBirth(benchmark::State& state) {
    const std::vector<BirthData> births = sampleBirths();
    std::size_t i = 0;
    ChartInfo info;
    for (auto _ : state) {
        const BirthData& b = births[i++ % births.size()];
        // Only a birth that IsValid accepts is charted; after a rejected one, `info` still holds
        // the previous chart.
        if (IsValid(&b) == 0) GetInfo(&info, &b);
        benchmark::DoNotOptimize(info);
    }
}
BENCHMARK(BM_ChartPerBirth);

void BM_SolarDayToLunar(benchmark::State& state) {
    const std::int32_t first = firstCalendarDay();
    const std::int32_t span = lastCalendarDay() - first + 1;
    std::int32_t offset = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(toLunarDate(first + offset));
        // The offset wraps modulo the span, so `first + offset` stays between firstCalendarDay and
        // lastCalendarDay: 0, 7919, 15838, and so on.
        offset = (offset + 7919) % span;  // a prime stride visits the days out of order
    }
}
BENCHMARK(BM_SolarDayToLunar);

void BM_LunarToSolarDay(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        // Year, month and day cycle independently: i = 13 gives year 1913, month 2, day 14.
        const LunarDate date{1900 + i % 200, {1 + i % 12, false}, 1 + i % 29};
        benchmark::DoNotOptimize(toDayNumber(date));
        ++i;
    }
}
BENCHMARK(BM_LunarToSolarDay);

void BM_CivilToDayNumberAndBack(benchmark::State& state) {
    std::int32_t jdn = 2415021;
    for (auto _ : state) {
        const CivilDate d = toCivilDate(jdn);
        benchmark::DoNotOptimize(toDayNumber(d));
        // Walks forward in steps of 37 until it passes 2488000, then starts again at 2415021.
        jdn = jdn < 2488000 ? jdn + 37 : 2415021;
    }
}
BENCHMARK(BM_CivilToDayNumberAndBack);

void BM_SolarLongitude(benchmark::State& state) {
    double moment = toDayNumber(CivilDate{1990, 1, 1});
    for (auto _ : state) {
        benchmark::DoNotOptimize(solarLongitudeAt(moment));
        // A step of 1.37 days keeps changing the fraction of the day passed to solarLongitudeAt.
        moment += 1.37;
    }
}
BENCHMARK(BM_SolarLongitude);

}  // namespace

BENCHMARK_MAIN();
