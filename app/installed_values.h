// The values the installer step writes into the settings store: the settings
// table's installed values (platform/settings_keys.h), with the library and
// playlist paths made real for this run's data folder and the user's
// playlist. The installer writes each where the store has none; the
// program's start-up reads them where the store has none or cannot be read at
// all; kelmora-cli reads them on an account whose store the program never
// made.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/settings_keys.h"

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

    /// Every value of the settings table, in its order.
    const std::vector<InstalledValue>& all() const { return values_; }

    /// The file a path value names once installed (UTF-8).
    std::string path(const platform::PathSetting& setting) const;

  private:
    std::filesystem::path dataDir_;
    std::filesystem::path userPlaylist_;
    std::vector<InstalledValue> values_;
};

}  // namespace kelmora::app
