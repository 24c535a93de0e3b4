// The program's keys in the settings store, below HKEY_LOCAL_MACHINE, for
// every layer that reads or writes them.
#pragma once

#include <string_view>

namespace kelmora::platform {

/// The maker's key. The paths of the libraries and the playlist ("Methd",
/// "Resource", "MusicList") are values of its section kVorn20Section.
inline constexpr const char* kVornKey = "SOFTWARE\\Vorn";
inline constexpr const char* kVorn20Section = "Vorn2.0";
/// The program's own key, whose sections ("Frame", "Result", "PreView") hold
/// the rest of its settings.
inline constexpr const char* kVorn20Key = "SOFTWARE\\Vorn\\Vorn2.0";

static_assert(std::string_view(kVorn20Key).size() ==
                  std::string_view(kVornKey).size() + 1 + std::string_view(kVorn20Section).size() &&
              std::string_view(kVorn20Key).starts_with(kVornKey) &&
              std::string_view(kVorn20Key).ends_with(kVorn20Section));

}  // namespace kelmora::platform
