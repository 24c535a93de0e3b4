// The first-run set-up of the playlist file: "Music.set" in the data folder
// may name the tracks of the "Music" folder by bare file names; the first run
// turns them into full paths.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kelmora::app {

/// A line that holds "/" or "\" is a path and stays as it is; a bare name
/// (an empty line too) gets "<startDir>/Music/" in front.
std::vector<std::string> rewritePlaylistForFirstRun(const std::vector<std::string>& lines,
                                                    const std::string& startDir);

/// Rewrites "Music.set" (found ignoring case) in startDir. Throws
/// std::runtime_error when the file is missing or cannot be read or written.
void FirstRunSetup(const std::filesystem::path& startDir);

}  // namespace kelmora::app
