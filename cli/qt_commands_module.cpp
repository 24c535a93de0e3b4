// The entry of kelmora-cli-qt.so (qt_commands.h).
#include <cstring>

#include "cli/qt_commands.h"

// The loader finds this function by name: extern "C" keeps the symbol unmangled and default
// visibility exports it. An unknown name gives null, which the loader reports as not in the
// module.
extern "C" __attribute__((visibility("default"))) kelmora::cli::Command kelmoraCliQtCommand(
    const char* name) {
    using namespace kelmora::cli;
    if (std::strcmp(name, "page") == 0) return runPage;
    if (std::strcmp(name, "board") == 0) return runBoard;
    if (std::strcmp(name, "people") == 0) return runPeople;
    return nullptr;
}
