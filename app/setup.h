// The installer step, run silently at every start of the program and by
// `kelmora --setup` for scripts: creates the program's keys in the settings
// store, makes the user's copy of the playlist when it is missing, points the
// library and playlist paths at the installed files and the user's playlist,
// and adds every default value that is missing. It changes no value that
// exists (but a path whose file is gone), so running it twice changes
// nothing; a damaged settings file is left as it is.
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

/// dataDir holds the installed files: kelmora.res, kelmora-data.res, Music.set
/// (only read); userPlaylist is the user's own copy of the playlist.
SetupResult runSetup(const std::filesystem::path& registry, const std::filesystem::path& dataDir,
                     const std::filesystem::path& userPlaylist);

}  // namespace kelmora::app
