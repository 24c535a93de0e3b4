// The --script flag of every command that prints the chart's texts: the
// script of what it prints. Without the flag, the one the settings store
// names ("Frame"/"Script"; a missing or unknown value reads "hans"), except
// for JSON, which stays 简体 unless the flag is given, so a script reading the
// output gets the program's own texts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "platform/script.h"

namespace kelmora::cli {

inline constexpr std::string_view kScriptFlag = "--script";

/// The usage line of the flag.
std::string scriptFlagUsage();

/// The script of a run, or why --script cannot be taken.
struct ChosenScript {
    script::Converter shown;
    std::string problem;  ///< a usage error; empty when the flag can be taken
};

/// The converter of the run of line (which read kScriptFlag as a flag with a
/// value). A traditional script whose data is missing is said once on
/// standard error, and the run prints 简体.
ChosenScript chosenScript(const CommandLine& line, bool asJson, const CommandRun& run);

/// A UTF-8 text of the command's own in the run's script (UTF-8).
std::string shownUtf8(const script::Converter& shown, std::string_view utf8);

}  // namespace kelmora::cli
