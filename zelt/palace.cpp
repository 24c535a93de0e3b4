#include "zelt/palace.h"

namespace kelmora::zelt {

// Placeholder until the placement rules land.
PalaceChart placeChart(const PalaceInput& /*input*/) { return PalaceChart{}; }

}  // namespace kelmora::zelt
