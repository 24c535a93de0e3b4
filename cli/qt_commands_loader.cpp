// kelmora-cli's side of the Qt subcommands: finds and loads the module.
#include <dlfcn.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "cli/qt_commands.h"

namespace kelmora::cli {
namespace {

namespace fs = std::filesystem;

// Beside the executable (the build tree), then where the installer puts it.
std::vector<fs::path> moduleFiles() {
    std::error_code error;
    const fs::path folder = fs::read_symlink("/proc/self/exe", error).parent_path();
    return {folder / kQtCommandsModuleName,
            (folder / KELMORA_CLI_MODULE_DIR / kQtCommandsModuleName).lexically_normal()};
}

// The lookup, or null with the reason in problem. The module stays loaded
// for the rest of the run.
QtCommandLookup loadModule(std::string& problem) {
    problem = "找不到模块 (module not found) " + std::string(kQtCommandsModuleName);
    for (const fs::path& file : moduleFiles()) {
        std::error_code error;
        if (!fs::is_regular_file(file, error)) continue;
        void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            // dlerror names the file and the library it lacks.
            const char* reason = dlerror();
            problem = "无法加载模块 (cannot load the module): " +
                      std::string(reason != nullptr ? reason : file.string());
            continue;
        }
        const auto lookup = reinterpret_cast<QtCommandLookup>(dlsym(module, kQtCommandsSymbol));
        if (lookup != nullptr) return lookup;
        problem = "模块无效 (not a kelmora-cli module): " + file.string();
        dlclose(module);
    }
    return nullptr;
}

}  // namespace

int runQtCommand(std::string_view name, std::span<const std::string_view> args, CommandIo io) {
    std::string problem;
    const QtCommandLookup lookup = loadModule(problem);
    const Command command = lookup != nullptr ? lookup(std::string(name).c_str()) : nullptr;
    if (command == nullptr) {
        io.err << "kelmora-cli " << name << ": "
               << (lookup != nullptr ? "模块里没有这个命令 (not in the module)" : problem) << "\n";
        return kExitRefused;
    }
    return command(args, io);
}

}  // namespace kelmora::cli
