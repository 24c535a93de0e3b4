// The subcommands that need Qt (page and board draw with QtGui, people keeps
// its records with Qt SQL) live in a module of their own, kelmora-cli-qt.so,
// which kelmora-cli loads only when one of them runs: the other subcommands
// then start without loading Qt and the libraries it brings, which took most
// of a short run's time.
#pragma once

#include <string_view>

#include "cli/commands.h"

namespace kelmora::cli {

inline constexpr std::string_view kQtCommandsModuleName = "kelmora-cli-qt.so";
/// The module's one entry: the subcommand of that name, or null.
inline constexpr const char* kQtCommandsSymbol = "kelmoraCliQtCommand";
using QtCommandLookup = Command (*)(const char* name);

/// Runs the subcommand name of the module, loading the module at the first
/// call; a module that cannot be loaded is said on standard error.
int runQtCommand(std::string_view name, std::span<const std::string_view> args, CommandIo io);

}  // namespace kelmora::cli
