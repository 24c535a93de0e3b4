// kelmora-cli's side of the Qt subcommands: finds and loads the module.
#include <string>

#include "cli/qt_commands.h"
#include "platform/own_module.h"

namespace kelmora::cli {
namespace {

// The lookup, or null with the reason in problem. The module stays loaded
// for the rest of the run.
QtCommandLookup loadModule(std::string& problem) {
    static const platform::ModuleMessages kMessages{
        "找不到模块 (module not found) ",
        "无法加载模块 (cannot load the module): ", "模块无效 (not a kelmora-cli module): "};
    return reinterpret_cast<QtCommandLookup>(platform::loadModuleEntry(
        platform::ownModuleFiles(platform::runningProgram(), kQtCommandsModuleName),
        kQtCommandsSymbol, kQtCommandsModuleName, kMessages, problem));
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
