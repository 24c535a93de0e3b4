// Finding and loading a module of the program's own (lib/kelmora/*.so): the
// sound back end of the windows, the Qt subcommands of kelmora-cli.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kelmora::platform {

/// What the user is told when a module cannot be used; each is followed by
/// the module's name, the loader's reason, or the file.
struct ModuleMessages {
    std::string notFound;
    std::string cannotLoad;
    std::string invalid;
};

/// The running program's file.
std::filesystem::path runningProgram();

/// Where a program looks for the module name: beside itself (a build tree),
/// then in its private library folder (an installed tree, whatever its
/// prefix).
std::vector<std::filesystem::path> ownModuleFiles(const std::filesystem::path& program,
                                                  std::string_view name);

/// The entry symbol of the first of files that loads and exports it; null
/// when none does, with problem saying why. The module stays loaded for the
/// rest of the run.
void* loadModuleEntry(const std::vector<std::filesystem::path>& files, const char* symbol,
                      std::string_view name, const ModuleMessages& messages, std::string& problem);

}  // namespace kelmora::platform
