#include "app/data_dir.h"

#include <cstdlib>
#include <system_error>

namespace kelmora::app {

std::filesystem::path programDataDir() {
    if (const char* home = std::getenv("KELMORA_HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home);
    }
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) return exe.parent_path();
    return std::filesystem::current_path(error);
}

}  // namespace kelmora::app
