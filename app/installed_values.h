// The values the installer step writes into the settings store, in one list.
// The installer writes each where the store has none; the program's start-up
// reads them where the store has none or cannot be read at all; kelmora-cli
// reads them on an account whose store the program never made. Where one
// differs from the default a reader falls back on without it (the library
// and playlist paths, "DispMap", the rule ranges), the installer's value is
// the one that gives a working program.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kelmora::app {

struct InstalledValue {
    std::string_view key;      ///< platform::kVornKey or platform::kVorn20Key
    std::string_view section;  ///< a section of key
    std::string_view name;
    std::string value;  ///< the text written (integers as decimal text); paths in UTF-8
};

class InstalledValues {
  public:
    /// For this run's data folder (the libraries) and the user's playlist.
    InstalledValues(const std::filesystem::path& dataDir,
                    const std::filesystem::path& userPlaylist);

    /// Every value, in the order the installer writes them.
    const std::vector<InstalledValue>& all() const { return values_; }

    /// The text the installer writes for key/section/name (names compare
    /// ignoring ASCII case); throws std::out_of_range for a value it never
    /// writes, which is a mistake in the program.
    const std::string& text(std::string_view key, std::string_view section,
                            std::string_view name) const;
    /// text as a number.
    std::int32_t number(std::string_view key, std::string_view section,
                        std::string_view name) const;

  private:
    std::vector<InstalledValue> values_;
};

}  // namespace kelmora::app
