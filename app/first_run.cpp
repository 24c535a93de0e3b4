/*
 * Makes the user's playlist copy on first run and loads playlists for playback. FirstRunSetup
 * finds "Music.set" ignoring case, reads it with platform::loadLines, rewrites bare names through
 * rewritePlaylistForFirstRun, creates the target's folder and saves the copy. loadPlaylist reads a
 * playlist back without its blank lines. Both drop lines by the same isBlank rule.
 */
#include "app/first_run.h"

#include <stdexcept>
#include <system_error>

#include "platform/file_problem.h"
#include "platform/text_lines.h"

namespace kelmora::app {
namespace {

// Only spaces and tabs count as blank, and an empty line is blank as well.
bool isBlank(const std::string& line) {
    return line.find_first_not_of(" \t") == std::string::npos;
}

}  // namespace

std::vector<std::string> rewritePlaylistForFirstRun(const std::vector<std::string>& lines,
                                                    const std::string& startDir) {
    std::vector<std::string> result;
    result.reserve(lines.size());
    for (const std::string& line : lines) {
        if (isBlank(line)) continue;
        // With startDir "/opt/k", "song.mid" becomes "/opt/k/Music/song.mid", while "x/y.mid" or
        // "C:\a.mid" stays as it is.
        if (line.find_first_of("/\\") != std::string::npos) {
            result.push_back(line);
        } else {
            result.push_back(startDir + "/Music/" + line);
        }
    }
    return result;
}

std::vector<std::string> loadPlaylist(const std::filesystem::path& file) {
    std::vector<std::string> entries = platform::loadLines(file);
    std::erase_if(entries, isBlank);
    return entries;
}

bool FirstRunSetup(const std::filesystem::path& startDir,
                   const std::filesystem::path& userPlaylist) {
    if (userPlaylist.empty()) throw std::runtime_error("无法写入文件：（没有用户播放列表路径）");
    std::error_code error;
    // Anything there (a folder too, or a link to one) is the user's: a link
    // to nothing yet is followed when the copy is written.
    if (std::filesystem::exists(userPlaylist, error)) return false;
    const auto file = platform::findIgnoringCase(startDir, "Music.set");
    if (!file) throw std::runtime_error("找不到播放列表文件：" + (startDir / "Music.set").string());
    const auto lines = rewritePlaylistForFirstRun(platform::loadLines(*file), startDir.string());
    // A folder that already exists is no error here; any other failure becomes a message naming
    // the folder.
    std::filesystem::create_directories(userPlaylist.parent_path(), error);
    if (error) {
        throw std::runtime_error(platform::fileProblemText(
            userPlaylist.parent_path(), platform::FileAccess::Write,
            platform::fileErrorCause(error.value(), platform::FileAccess::Write)));
    }
    platform::saveLines(userPlaylist, lines);
    return true;
}

}  // namespace kelmora::app
