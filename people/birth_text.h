// The birth of a kept person in words, both calendars, as the result window
// writes them ("1975年3月16日8时", "一九七五年二月五日辰时"), and the order
// of births in time, for the 档案 list and `kelmora-cli people list`.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "people/kept_birth.h"

namespace kelmora::people {

/// The solar date of the birth as a day number (JDN); nothing when the birth
/// is not a valid one.
std::optional<std::int32_t> solarDayOf(const KeptBirth& birth);

/// A key that orders births by their moment; births that are not valid sort
/// first.
std::int64_t birthMomentKey(const KeptBirth& birth);

/// "阳历1975年3月16日8时  农历一九七五年二月五日辰时" (UTF-8), the calendar the
/// birth was entered in first. A birth that is not valid shows as entered.
std::string birthText(const KeptBirth& birth);

/// "男" or "女".
std::string sexText(const KeptBirth& birth);

}  // namespace kelmora::people
