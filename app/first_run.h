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
/// gets "<startDir>/Music/" in front; a blank line names no track and is
/// dropped.
std::vector<std::string> rewritePlaylistForFirstRun(const std::vector<std::string>& lines,
                                                    const std::string& startDir);

/// The entries of a playlist file: its lines without the blank ones, so the
/// stored track index counts tracks only. Throws std::runtime_error with a
/// Chinese message naming the file and the cause when it cannot be read.
std::vector<std::string> loadPlaylist(const std::filesystem::path& file);

/// Makes the user's playlist where none exists: reads "Music.set" (found
/// ignoring case) in startDir and writes it, with the bare names turned into
/// paths, to userPlaylist, creating its folder. Whatever is at userPlaylist
/// already (the user's own list, saved in the settings dialog) is never
/// replaced: then nothing is done and the answer is false. Throws
/// std::runtime_error when the file is missing or cannot be read, or the copy
/// cannot be written (an empty userPlaylist among them).
bool FirstRunSetup(const std::filesystem::path& startDir,
                   const std::filesystem::path& userPlaylist);

}  // namespace kelmora::app
