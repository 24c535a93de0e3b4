// The exported C functions: records in, records out; texts in GBK.
#include <cstring>
#include <string>

#include "zelt/branch_name.h"
#include "zelt/chart.h"
#include "zelt/lunar_calendar.h"
#include "zelt/today.h"
#include "zelt/western_sign.h"
#include "zelt/zelt.h"

namespace {

using namespace kelmora::zelt;

// Any nonzero IsLunar or IsLeap becomes true, and the other fields pass through unchanged. IsValid
// and GetInfo both build their moment here, so they judge the same input.
BirthMoment momentOf(const BirthData& birth) {
    return BirthMoment{birth.IsLunar != 0, birth.Year, birth.Month,
                       birth.Day,          birth.Hour, birth.IsLeap != 0};
}

/// The caller's name is copied so the chart's pointer stays valid while the
/// caller frees its BirthData (until the next GetInfo on this thread).
const char* keepName(const char* name) {
    // One buffer per thread keeps concurrent GetInfo calls on other threads from overwriting this
    // Name. Each call on the same thread replaces the text the previous chart pointed at.
    thread_local std::string kept;
    kept.assign(name != nullptr ? name : "");
    return kept.c_str();
}

}  // namespace

extern "C" int32_t IsValid(const BirthData* birth) {
    if (birth == nullptr) return ZELT_NO_RECORD;
    return validate(momentOf(*birth));
}

extern "C" void GetInfo(ChartInfo* info, const BirthData* birth) {
    if (info == nullptr || birth == nullptr) return;
    // Zeroing first sets every reserved slot, and on a refused record every number. The texts are
    // then pointed at "" so a caller never receives a null text.
    std::memset(info, 0, sizeof *info);
    info->Name = keepName(birth->Name);
    info->IsMale = birth->IsMale != 0 ? 1 : 0;
    info->IsLunar = birth->IsLunar != 0 ? 1 : 0;
    info->SignText = "";
    info->ThisYearBranch = "";
    info->NextYearBranch = "";

    // An empty result returns here, leaving the zeroed chart with only the name, the flags and the
    // empty texts.
    const std::optional<Chart> chart = computeChart(momentOf(*birth), today());
    if (!chart) return;
    info->SolarYear = chart->solar.year;
    info->SolarMonth = chart->solar.month;
    info->SolarDay = chart->solar.day;
    info->LunarYear = chart->lunar.year;
    info->LunarMonth = chart->lunar.month.number;
    info->LunarDay = chart->lunar.day;
    info->Hour = chart->hour;
    info->LunarLeap = chart->lunar.month.isLeap ? 1 : 0;
    info->Weekday = chart->weekday;
    // The name lives in a function-static std::string, so this zero-terminated pointer stays valid
    // for the life of the program.
    info->SignText = westernSignName(chart->sign).data();
    info->BoneWeight = chart->boneWeight;
    info->YearPillar = chart->pillars.year;
    info->MonthPillar = chart->pillars.month;
    info->DayPillar = chart->pillars.day;
    info->HourPillar = chart->pillars.hour;
    // An absent year branch keeps the empty text set above.
    if (chart->thisYearBranch) info->ThisYearBranch = branchName(*chart->thisYearBranch).data();
    if (chart->nextYearBranch) info->NextYearBranch = branchName(*chart->nextYearBranch).data();
    info->Animal = chart->animal;
    info->HourBranch = chart->hourBranch;
    // The loop bounds 12 and 38 match the array sizes of both PalaceChart and ChartInfo.
    for (std::size_t i = 0; i < 12; ++i) info->PalaceBranch[i] = chart->palaces.palaceBranch[i];
    for (std::size_t i = 0; i < 38; ++i) info->StarPalace[i] = chart->palaces.starPalace[i];
}

extern "C" int32_t IsLeapMonth(int32_t isLunar, int32_t year, int32_t month) {
    // Because of short-circuiting, a solar flag or a month outside 1-12 answers 0 without
    // consulting leapMonthOf.
    return isLunar != 0 && month >= 1 && month <= 12 && leapMonthOf(year) == month ? 1 : 0;
}
