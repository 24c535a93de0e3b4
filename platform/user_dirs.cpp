/*
 * Builds the program's per-user data and config folders, each ending in kelmora, from an XDG
 * variable or from a folder under the home directory.
 */
#include "platform/user_dirs.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace kelmora::platform {
namespace {

namespace fs = std::filesystem;

fs::path programFolder(const char* xdgVariable, const char* underHome) {
    if (const char* xdg = std::getenv(xdgVariable); xdg != nullptr && *xdg == '/') {
        return fs::path(xdg) / "kelmora";
    }
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0') {
        const passwd* user = ::getpwuid(::getuid());
        // Without HOME, the account's home from the password database is used; failing that, ".",
        // the working directory.
        home = user != nullptr && user->pw_dir != nullptr ? user->pw_dir : ".";
    }
    return fs::path(home) / underHome / "kelmora";
}

}  // namespace

fs::path userDataDir() {
    return programFolder("XDG_DATA_HOME", ".local/share");
}

fs::path userConfigDir() {
    return programFolder("XDG_CONFIG_HOME", ".config");
}

}  // namespace kelmora::platform
