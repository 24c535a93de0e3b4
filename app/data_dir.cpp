#include "app/data_dir.h"

#include <cstdlib>
#include <system_error>

namespace kelmora::app {
namespace {

namespace fs = std::filesystem;

// The resource library is the one file every data folder has; the playlist
// marks a data folder whose libraries are not built yet.
bool holdsData(const fs::path& dir) {
    std::error_code error;
    return fs::is_regular_file(dir / "kelmora.res", error) ||
           fs::is_regular_file(dir / "Music.set", error);
}

}  // namespace

fs::path findDataDir(const char* kelmoraHome, const fs::path& executable) {
    if (kelmoraHome != nullptr && *kelmoraHome != '\0') return fs::path(kelmoraHome);
    const fs::path beside = executable.parent_path();
    if (holdsData(beside)) return beside;
    return (beside.parent_path() / "share" / "kelmora").lexically_normal();
}

fs::path programDataDir() {
    std::error_code error;
    fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (error) exe = fs::current_path(error) / "kelmora";
    return findDataDir(std::getenv("KELMORA_HOME"), exe);
}

fs::path userPlaylistPath() {
    return userDataDir() / "Music.set";
}

}  // namespace kelmora::app
