/*
 * Locates the program's own file through /proc and lists where a named module may lie beside it.
 * It then dlopens those candidates in order until one exports the wanted symbol.
 */
#include "platform/own_module.h"

#include <dlfcn.h>

#include <system_error>

namespace kelmora::platform {

namespace fs = std::filesystem;

fs::path runningProgram() {
    std::error_code error;
    // The error is swallowed, so a failure gives an empty path.
    return fs::read_symlink("/proc/self/exe", error);
}

std::vector<fs::path> ownModuleFiles(const fs::path& program, std::string_view name) {
    const fs::path folder = program.parent_path();
    // Only the library-folder path is normalised, lexically and without touching the disk.
    return {folder / name, (folder / KELMORA_MODULE_DIR / name).lexically_normal()};
}

void* loadModuleEntry(const std::vector<fs::path>& files, const char* symbol, std::string_view name,
                      const ModuleMessages& messages, std::string& problem) {
    // problem starts as not-found. Each later failure overwrites it, so on a null result it names
    // the last candidate's reason.
    problem = messages.notFound + std::string(name);
    for (const fs::path& file : files) {
        std::error_code error;
        if (!fs::is_regular_file(file, error)) continue;
        void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            // dlerror names the file and the library it lacks.
            const char* reason = dlerror();
            problem = messages.cannotLoad + (reason != nullptr ? reason : file.string());
            continue;
        }
        if (void* entry = dlsym(module, symbol)) return entry;
        problem = messages.invalid + file.string();
        // Only a module lacking the symbol is closed; the one returned is never closed.
        dlclose(module);
    }
    return nullptr;
}

}  // namespace kelmora::platform
