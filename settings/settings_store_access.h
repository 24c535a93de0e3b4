// What the settings dialog reads from and writes to the settings store and
// the playlist file, as plain data, so its rules are testable without a window.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/script.h"

namespace kelmora::settings {

enum class Picture { Back, Front };

/// "Frame"/"DefaultBack" (default "backbmp") or "Frame"/"DefaultFront"
/// (default "frontbmp"): the resource name of the default picture.
std::string readDefaultPictureName(const std::filesystem::path& registry, Picture picture);

/// A picture as the main window holds it: the default of the resource
/// library, or a file (UTF-8 path).
struct PictureChoice {
    bool useDefault = true;
    std::string file;  ///< empty when the default is used
};

/// What "生效" applies: the default when "使用默认" is ticked or no file was
/// ever chosen, else the chosen file.
PictureChoice pictureToApply(bool defaultTicked, const std::string& chosenFile);

/// Stores the page border as "PreView"/"Border". Empty when written; else
/// why not (its base key missing, the file damaged or not writable), naming
/// the file and the cause.
std::string writeBorder(const std::filesystem::path& registry, int index);

/// Stores the script of the texts as "Frame"/"Script" ("hans", "tw" or
/// "hk"). Empty when written; else why not, like writeBorder.
std::string writeScript(const std::filesystem::path& registry, script::Script script);

/// The playlist file the start-up reads: "Vorn2.0"/"MusicList" below
/// "SOFTWARE\Vorn" (UTF-8); empty when it is not set.
std::string readPlaylistPath(const std::filesystem::path& registry);

/// The entries of that file; empty when it is not set or cannot be read.
std::vector<std::string> readStoredPlaylist(const std::filesystem::path& registry);

/// Replaces the playlist file the start-up reads with entries, one path per
/// line. Returns an empty text when written; else the Chinese message to show,
/// and the old file is left whole.
std::string savePlaylist(const std::filesystem::path& registry,
                         const std::vector<std::string>& entries);

}  // namespace kelmora::settings
