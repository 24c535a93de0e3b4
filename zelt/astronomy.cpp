// Apparent solar longitude: VSOP87 heliocentric longitude of the Earth turned
// geocentric, with nutation, aberration and ΔT.
#include "zelt/astronomy.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "zelt/day_number.h"
#include "zelt/vsop87_earth.h"

namespace kelmora::zelt {
namespace {

constexpr double kJ2000 = 2451545.0;
constexpr double kDegree = std::numbers::pi / 180.0;
constexpr double kArcSecond = 1.0 / 3600.0;  // in degrees
// UTC+8 expressed as a fraction of a day.
constexpr double kCstOffset = 8.0 / 24.0;

// Leading terms of each longitude series (L0…L5) that the approximate
// longitude uses: about a hundredth of a degree, a quarter of an hour of the
// Sun's motion, which settles the solar month of nearly every moment.
constexpr std::array<std::size_t, 6> kQuickTerms = {11, 3, 2, 1, 1, 0};
// The approximation is only trusted within this many millennia of J2000.
constexpr double kQuickTauLimit = 0.2;

double seriesValue(std::span<const std::span<const vsop87::Term>> series, double tau,
                   std::span<const std::size_t> termCounts = {}) {
    double value = 0;
    double power = 1;
    for (std::size_t k = 0; k < series.size(); ++k) {
        const std::span<const vsop87::Term> terms =
            termCounts.empty() ? series[k]
                               : series[k].first(std::min(termCounts[k], series[k].size()));
        double sum = 0;
        for (const vsop87::Term& t : terms) sum += t.a * std::cos(t.b + t.c * tau);
        value += sum * power;
        power *= tau;
    }
    return value * 1e-8;
}

/// Largest difference between the approximate and the full longitude, in
/// degrees, for |τ| up to kQuickTauLimit.
double quickLongitudeErrorBound() {
    const auto series = vsop87::longitudeSeries();
    double radians = 0;
    double power = 1;
    for (std::size_t k = 0; k < series.size(); ++k) {
        for (std::size_t i = kQuickTerms[k]; i < series[k].size(); ++i)
            radians += std::abs(series[k][i].a) * 1e-8 * power;
        power *= kQuickTauLimit;
    }
    // Nutation terms left out (1.76″) and the aberration taken at 1 AU
    // (20.49″ × 1.7 %), with a margin.
    const double otherArcSeconds = 1.76 + 0.36 + 0.1;
    return radians / kDegree + otherArcSeconds * kArcSecond;
}

double normalizedDegrees(double degrees) {
    const double d = std::fmod(degrees, 360.0);
    return d < 0 ? d + 360.0 : d;
}

/// Nutation in longitude in degrees from its four leading terms (good to
/// half an arc second, about twelve seconds of solar motion).
double nutationInLongitude(double centuries) {
    const double t = centuries;
    const double moonNode = (125.04452 - 1934.136261 * t + 0.0020708 * t * t) * kDegree;
    const double sunMean = (280.4665 + 36000.7698 * t) * kDegree;
    const double moonMean = (218.3165 + 481267.8813 * t) * kDegree;
    return (-17.20 * std::sin(moonNode) - 1.32 * std::sin(2 * sunMean) -
            0.23 * std::sin(2 * moonMean) + 0.21 * std::sin(2 * moonNode)) *
           kArcSecond;
}

double toJde(CstDays moment) {
    const double jdUt = moment - 0.5 - kCstOffset;
    const double year = 2000.0 + (jdUt - kJ2000) / 365.25;
    return jdUt + deltaTSeconds(year) / 86400.0;
}

}  // namespace

double deltaTSeconds(double y) {
    // Polynomial expressions of Espenak and Meeus (NASA eclipse tables).
    if (y < 1860) {
        const double u = (y - 1820) / 100;
        return -20 + 32 * u * u;
    }
    if (y < 1900) {
        const double t = y - 1860;
        return 7.62 + 0.5737 * t - 0.251754 * t * t + 0.01680668 * t * t * t -
               0.0004473624 * std::pow(t, 4) + std::pow(t, 5) / 233174;
    }
    if (y < 1920) {
        const double t = y - 1900;
        return -2.79 + 1.494119 * t - 0.0598939 * t * t + 0.0061966 * t * t * t -
               0.000197 * std::pow(t, 4);
    }
    if (y < 1941) {
        const double t = y - 1920;
        return 21.20 + 0.84493 * t - 0.076100 * t * t + 0.0020936 * t * t * t;
    }
    if (y < 1961) {
        const double t = y - 1950;
        return 29.07 + 0.407 * t - t * t / 233 + t * t * t / 2547;
    }
    if (y < 1986) {
        const double t = y - 1975;
        return 45.45 + 1.067 * t - t * t / 260 - t * t * t / 718;
    }
    if (y < 2005) {
        const double t = y - 2000;
        return 63.86 + 0.3345 * t - 0.060374 * t * t + 0.0017275 * t * t * t +
               0.000651814 * std::pow(t, 4) + 0.00002373599 * std::pow(t, 5);
    }
    if (y < 2050) {
        const double t = y - 2000;
        return 62.92 + 0.32217 * t + 0.005589 * t * t;
    }
    if (y < 2150) {
        const double u = (y - 1820) / 100;
        return -20 + 32 * u * u - 0.5628 * (2150 - y);
    }
    const double u = (y - 1820) / 100;
    return -20 + 32 * u * u;
}

double apparentSolarLongitude(double jde) {
    const double tau = (jde - kJ2000) / 365250.0;  // Julian millennia
    const double earthLongitude = seriesValue(vsop87::longitudeSeries(), tau) / kDegree;
    const double radius = seriesValue(vsop87::radiusSeries(), tau);  // AU
    // Geocentric longitude of the Sun, converted to the FK5 system.
    const double geometric = earthLongitude + 180.0 - 0.09033 * kArcSecond;
    const double aberration = -20.4898 * kArcSecond / radius;
    return normalizedDegrees(geometric + nutationInLongitude(tau * 10) + aberration);
}

double solarLongitudeAt(CstDays moment) {
    return apparentSolarLongitude(toJde(moment));
}

ApproximateLongitude approximateSolarLongitudeAt(CstDays moment) {
    static const double bound = quickLongitudeErrorBound();
    const double jde = toJde(moment);
    const double tau = (jde - kJ2000) / 365250.0;
    if (std::abs(tau) > kQuickTauLimit)
        return ApproximateLongitude{apparentSolarLongitude(jde), 0.0};
    const double earthLongitude =
        seriesValue(vsop87::longitudeSeries(), tau, kQuickTerms) / kDegree;
    const double moonNode = (125.04452 - 1934.136261 * tau * 10) * kDegree;
    const double nutation = -17.20 * std::sin(moonNode) * kArcSecond;
    const double degrees =
        earthLongitude + 180.0 - 0.09033 * kArcSecond + nutation - 20.4898 * kArcSecond;
    return ApproximateLongitude{normalizedDegrees(degrees), bound};
}

CstDays solarTermMoment(int year, int longitude) {
    // Start from the Sun's mean motion counted from the March equinox. Terms
    // beyond 270° fall before it, in January to March; 270° itself (冬至) is
    // the December one, so it counts forward like the rest.
    const double target = longitude;
    const double before = longitude > 270 ? target - 360.0 : target;
    CstDays moment = toDayNumber(CivilDate{year, 3, 20}) + before / 360.0 * 365.2422;
    // Newton steps with the mean rate; the Sun's speed varies by ±3.4 %, so
    // each step gains about 1.5 digits.
    for (int i = 0; i < 10; ++i) {
        double delta = target - solarLongitudeAt(moment);
        delta -= 360.0 * std::floor((delta + 180.0) / 360.0);  // [-180, 180)
        const double step = delta / 360.0 * 365.2422;
        moment += step;
        if (std::abs(step) < 1e-7) break;  // below 0.01 s
    }
    return moment;
}

}  // namespace kelmora::zelt
