// The --script flag of every command that prints the chart's texts: the
// script of what it prints. Without the flag, the one the settings store
// names ("Frame"/"Script"; a missing or unknown value reads "hans"), except
// for JSON, which stays 简体 unless the flag is given, so a script reading the
// output gets the program's own texts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cli/commands.h"
#include "platform/script.h"

namespace kelmora::cli {

inline constexpr std::string_view kScriptFlag = "--script";

/// The usage line of the flag.
std::string scriptFlagUsage();

/// Why a value of --script cannot be taken, or "" when it can.
std::string scriptFlagProblem(std::string_view value);

/// The converter of the run. A traditional script whose data is missing is
/// said once on standard error, and the run prints 简体.
script::Converter chosenScript(std::optional<std::string_view> flag, bool asJson,
                               const CommandRun& run);

/// A UTF-8 text of the command's own in the run's script (UTF-8).
std::string shownUtf8(const script::Converter& shown, std::string_view utf8);

}  // namespace kelmora::cli
