// Periodic terms of the Earth's heliocentric longitude and radius (VSOP87,
// mean ecliptic and equinox of date, truncated to about one arc second).
#pragma once

#include <span>

namespace kelmora::zelt::vsop87 {

/// One term A·cos(B + C·τ), τ in Julian millennia from J2000.0 (TT); A in 1e-8 rad or AU.
struct Term {
    double a;
    double b;
    double c;
};

/// Series L0…L5 (longitude) and R0…R4 (radius): value = Σₖ τᵏ · Σ terms of series k.
std::span<const std::span<const Term>> longitudeSeries();
std::span<const std::span<const Term>> radiusSeries();

}  // namespace kelmora::zelt::vsop87
