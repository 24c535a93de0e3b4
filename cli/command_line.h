// The one reading of a subcommand's arguments: every command names the
// flags it takes, and one loop sorts the arguments into birth flags, the
// command's own switches and flags with a value, and plain arguments. Every
// command takes --resources PATH (those that draw no texts ignore it), so a
// script can hand the same library to each.
#pragma once

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/birth_input.h"

namespace kelmora::cli {

/// What one subcommand takes besides --resources.
struct CommandFlags {
    bool birth = false;                                     ///< the birth flags
    std::initializer_list<std::string_view> switches = {};  ///< flags on their own: --json
    std::initializer_list<std::string_view> valued = {};    ///< flags with a value: --png FILE
    std::size_t plain = 0;                                  ///< at most this many plain arguments
};

/// Flag every command takes: the resource library.
inline constexpr std::string_view kResourcesFlag = "--resources";

/// The arguments, sorted. A flag given twice keeps its last value.
struct CommandLine {
    /// The birth flags in the order given, with their values ("" for a switch).
    std::vector<std::pair<std::string_view, std::string_view>> birthFlags;
    std::vector<std::pair<std::string_view, std::string_view>> flags;
    std::vector<std::string_view> plain;
    /// Why the arguments cannot be read (an unknown flag, a missing value,
    /// too many plain arguments); empty when they can.
    std::string problem;

    bool has(std::string_view flag) const;
    std::optional<std::string_view> value(std::string_view flag) const;

    /// The birth of the birth flags; its error when they do not make one.
    BirthParse birth() const;
};

/// Why --batch cannot go with the birth flags given.
std::string batchWithBirthProblem(const CommandLine& line);

CommandLine readCommandLine(std::span<const std::string_view> args, const CommandFlags& takes);

}  // namespace kelmora::cli
