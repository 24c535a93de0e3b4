// The subcommands of kelmora-cli. To add one: write cli/cmd_<name>.cpp with a
// run function of this shape, declare it here and list it in main.cpp.
#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

namespace kelmora::cli {

/// Where a subcommand reads and writes (the process's streams, or a test's).
struct CommandIo {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
};

/// Exit statuses shared by the subcommands.
inline constexpr int kExitOk = 0;
inline constexpr int kExitRefused = 1;  // the request was understood but cannot be answered
inline constexpr int kExitUsage = 2;    // bad arguments; the usage text was printed

/// Arguments after the subcommand's name.
using Command = int (*)(std::span<const std::string_view> args, CommandIo io);

int runChart(std::span<const std::string_view> args, CommandIo io);
int runLeapMonth(std::span<const std::string_view> args, CommandIo io);
int runRules(std::span<const std::string_view> args, CommandIo io);
int runReading(std::span<const std::string_view> args, CommandIo io);

}  // namespace kelmora::cli
