// Today's date for the year branches of the chart: KELMORA_TODAY=YYYY-MM-DD
// when set to a valid date, else the local date of the system clock.
#pragma once

#include <optional>
#include <string_view>

#include "zelt/day_number.h"

namespace kelmora::zelt {

/// A "YYYY-MM-DD" text (month and day may have one digit) as a date that
/// exists; nullopt for anything else.
std::optional<CivilDate> parseIsoDate(std::string_view text);

CivilDate today();

}  // namespace kelmora::zelt
