// Four pillars from the civil day and the Sun's longitude at the birth moment.
#include "zelt/pillars.h"

#include <algorithm>
#include <cmath>

#include "zelt/astronomy.h"
#include "zelt/day_number.h"
#include "zelt/sexagenary.h"

namespace kelmora::zelt {

int monthsSinceTigerAt(double solarLongitude) {
    // 节 lie at 315° + 30°·k; a moment exactly on one already belongs to the new month.
    const double sinceLichun = std::fmod(solarLongitude - 315.0 + 360.0, 360.0);
    const int k = static_cast<int>(std::floor(sinceLichun / 30.0));
    return k > 11 ? 11 : k;
}

int monthsSinceTigerAtMoment(CstDays moment) {
    const ApproximateLongitude quick = approximateSolarLongitudeAt(moment);
    const double intoMonth = std::fmod(quick.degrees - 315.0 + 360.0, 30.0);  // [0, 30)
    if (std::min(intoMonth, 30.0 - intoMonth) > quick.maxError)
        return monthsSinceTigerAt(quick.degrees);
    return monthsSinceTigerAt(solarLongitudeAt(moment));
}

FourPillars fourPillars(std::int32_t jdn, int hour) {
    const int k = monthsSinceTigerAtMoment(cstMoment(jdn, hour));
    const CivilDate date = toCivilDate(jdn);
    // The 子 and 丑 months of January and early February still belong to the
    // year that began at the previous 立春; in December the 子 month is this year's.
    const int pillarYear = (date.month <= 2 && k >= 10) ? date.year - 1 : date.year;
    const int year = yearPillarOf(pillarYear);
    const int day = dayPillarOf(jdn);
    const int branch = hourBranchOf(hour);
    const int hourDay = hour == 23 ? dayPillarOf(jdn + 1) : day;
    return FourPillars{year, monthPillarOf(year, k), day, hourPillarOf(hourDay, branch)};
}

}  // namespace kelmora::zelt
