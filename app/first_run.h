// The first-run set-up of the playlist file: "Music.set" in the data folder
// may name the tracks of the "Music" folder by bare file names; the first run
// turns them into full paths in the user's own copy. The data folder is only
// read: an installed one belongs to root.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kelmora::app {

/// A line that holds "/" or "\" is a path and stays as it is; a bare name
/// (an empty line too) gets "<startDir>/Music/" in front.
std::vector<std::string> rewritePlaylistForFirstRun(const std::vector<std::string>& lines,
                                                    const std::string& startDir);

/// Reads "Music.set" (found ignoring case) in startDir and writes it, with
/// the bare names turned into paths, to userPlaylist, creating its folder.
/// Throws std::runtime_error when the file is missing or cannot be read, or
/// the copy cannot be written (an empty userPlaylist among them).
void FirstRunSetup(const std::filesystem::path& startDir,
                   const std::filesystem::path& userPlaylist);

}  // namespace kelmora::app
