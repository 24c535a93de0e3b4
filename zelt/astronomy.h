// The Sun's apparent longitude and the moments of the solar terms, in China
// Standard Time (UTC+8). Accurate to about a minute over 1900-2100.
#pragma once

#include <cstdint>

namespace kelmora::zelt {

/// A moment in China Standard Time as a day count: the integer part is the
/// JDN of the civil date in UTC+8, the fraction the time of day (0.5 = noon).
using CstDays = double;

constexpr CstDays cstMoment(std::int32_t jdn, int hour, int minute = 0, double second = 0) {
    return jdn + (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
}

/// ΔT = TT − UT in seconds for a decimal year (polynomial fits to the
/// observed values up to 2005, extrapolated after).
double deltaTSeconds(double year);

/// The Sun's apparent geocentric longitude in degrees, [0, 360), at a moment
/// given in Terrestrial Time as a Julian Ephemeris Day.
double apparentSolarLongitude(double jde);

/// The Sun's apparent longitude in degrees, [0, 360), at a CST moment.
double solarLongitudeAt(CstDays moment);

/// The Sun's apparent longitude from the leading terms only (about ten times
/// faster), with a bound on how far solarLongitudeAt() can lie from it.
struct ApproximateLongitude {
    double degrees;   // [0, 360)
    double maxError;  // degrees
};
ApproximateLongitude approximateSolarLongitudeAt(CstDays moment);

/// The moment in Gregorian year `year` when the Sun's apparent longitude
/// reaches `longitude` degrees (a multiple of 15: a solar term).
CstDays solarTermMoment(int year, int longitude);

}  // namespace kelmora::zelt
