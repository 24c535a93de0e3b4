// The installer step, run silently at every start of the program and by
// `kelmora --setup` for scripts: creates the program's keys in the settings
// store, makes the user's copy of the playlist when none exists, points the
// library and playlist paths at the installed files and the user's playlist,
// and adds every installed value that is missing (installed_values.h). It
// changes no value that exists (but a path whose file is gone), so running it
// twice changes nothing. A store it cannot read, or one holding a value of a
// type the program cannot read, is left exactly as it is and reported: what
// is wrong there is the user's to mend, and the message says how.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kelmora::app {

enum class SetupFailure {
    None,
    DamagedStore,  ///< the store cannot be read or parsed; nothing was done
    WrongType,     ///< a value the program reads has a non-string type; nothing was done
    Other,         ///< something could not be written or copied; the rest was done
};

struct SetupResult {
    SetupFailure failure = SetupFailure::None;
    std::vector<std::string> actions;  ///< one line per change, for the user (UTF-8)
    std::string error;                 ///< what went wrong, in Chinese, when failed

    bool ok() const { return failure == SetupFailure::None; }
};

/// Removes what writers killed in the middle of a write left in the folder
/// of the settings store and in the user's playlist's folder (only the
/// temporary files of ours that no live process holds; platform/atomic_file.h).
void removeStaleTemporaries(const std::filesystem::path& registry,
                            const std::filesystem::path& userPlaylist);

/// dataDir holds the installed files: kelmora.res, kelmora-data.res, Music.set
/// (only read); userPlaylist is the user's own copy of the playlist.
SetupResult runSetup(const std::filesystem::path& registry, const std::filesystem::path& dataDir,
                     const std::filesystem::path& userPlaylist);

}  // namespace kelmora::app
