// The installer step (`kelmora --setup`): creates the program's keys in the
// settings store, points the library and playlist paths at the installed
// files and adds every default value that is missing. It changes no value
// that exists (but a path whose file is gone), so running it twice changes
// nothing.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kelmora::app {

struct SetupResult {
    bool ok = true;
    std::vector<std::string> actions;  ///< one line per change, for the user (UTF-8)
    std::string error;                 ///< why nothing could be done, when !ok
};

/// dataDir holds the installed files: kelmora.res, kelmora-data.res, Music.set.
SetupResult runSetup(const std::filesystem::path& registry, const std::filesystem::path& dataDir);

}  // namespace kelmora::app
