/*
 * Gives the settings dialog plain functions over the settings store and the playlist file,
 * returning text, flags or lists instead of touching widgets. Each function opens its own
 * RegIniFile on the given path: kVorn20Key for pictures, border and script, and kVornKey for the
 * playlist path. Write failures come back as the store's writeProblem text, not as exceptions.
 * readStoredPlaylist and savePlaylist both get their file from readPlaylistPath, so they use the
 * same file.
 */
#include "settings/settings_store_access.h"

#include <stdexcept>

#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "platform/text_lines.h"

namespace kelmora::settings {

using platform::RegIniFile;

std::string readDefaultPictureName(const std::filesystem::path& registry, Picture picture) {
    const RegIniFile store(registry, platform::kVorn20Key);
    return store.Read(picture == Picture::Back ? platform::setting::DefaultBack
                                               : platform::setting::DefaultFront);
}

PictureChoice pictureToApply(bool defaultTicked, const std::string& chosenFile) {
    // Ticked wins over a chosen file. An empty chosenFile also means the default: unticked with ""
    // still gives {true, ""}, so an empty path is never applied.
    if (defaultTicked || chosenFile.empty()) return PictureChoice{true, {}};
    return PictureChoice{false, chosenFile};
}

std::string writeBorder(const std::filesystem::path& registry, int index) {
    RegIniFile store(registry, platform::kVorn20Key);
    // An empty result means success; callers only test empty() to decide whether to show the
    // message.
    if (store.Write(platform::setting::Border, index)) return {};
    return store.writeProblem();
}

std::string writeScript(const std::filesystem::path& registry, script::Script script) {
    RegIniFile store(registry, platform::kVorn20Key);
    if (store.Write(platform::setting::Script, script::scriptName(script))) return {};
    return store.writeProblem();
}

std::string readPlaylistPath(const std::filesystem::path& registry) {
    return RegIniFile(registry, platform::kVornKey).Read(platform::setting::MusicList);
}

std::vector<std::string> readStoredPlaylist(const std::filesystem::path& registry) {
    const std::string path = readPlaylistPath(registry);
    if (path.empty()) return {};
    try {
        return platform::loadLines(path);
    } catch (const std::runtime_error&) {
        // An unreadable file gives the same empty list as an unset path; only runtime_error is
        // caught, other exceptions still propagate.
        return {};
    }
}

std::string savePlaylist(const std::filesystem::path& registry,
                         const std::vector<std::string>& entries) {
    // The file the next start reads, so what plays now plays again then.
    const std::string path = readPlaylistPath(registry);
    // With no path set, nothing is written and the caller gets this message.
    if (path.empty()) return "无法保存播放列表：设置中没有指定播放列表文件（MusicList）。";
    try {
        platform::saveLines(path, entries);
    } catch (const std::runtime_error& error) {
        // The library's own error text follows the fixed first line.
        return std::string("无法保存播放列表，原有的播放列表保持不变。\n") + error.what();
    }
    return {};
}

}  // namespace kelmora::settings
