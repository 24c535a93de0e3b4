// The subcommands of kelmora-cli and the base they share. To add one: write
// cli/cmd_<name>.cpp with a run function of this shape that answers through
// a CommandRun, declare it here and list it in main.cpp.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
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

/// One run of a subcommand: its streams, and the ways the run ends. Every
/// message on standard error starts with "kelmora-cli <name>: ".
class CommandRun {
  public:
    CommandRun(std::string_view name, std::string usage, CommandIo io);

    CommandIo io;

    /// A lone --help or -h.
    static bool asksForHelp(std::span<const std::string_view> args);

    /// The usage on standard output: asking for help is not a mistake.
    int help() const;
    /// The problem, a line break and the usage, once, on standard error.
    int usageError(std::string_view problem) const;
    /// The problem on standard error.
    int refuse(std::string_view problem) const;
    /// A birth the calendar library refuses (IsValid's code): the error
    /// object on standard output when the answer was asked for as JSON, the
    /// reason on standard error.
    int refuseBirth(std::int32_t validity, bool asJson) const;
    /// A message on standard error that does not end the run.
    void warn(std::string_view message) const;

  private:
    std::string name_;
    std::string usage_;
};

/// Arguments after the subcommand's name.
using Command = int (*)(std::span<const std::string_view> args, CommandIo io);

int runChart(std::span<const std::string_view> args, CommandIo io);
int runLeapMonth(std::span<const std::string_view> args, CommandIo io);
int runRules(std::span<const std::string_view> args, CommandIo io);
int runReading(std::span<const std::string_view> args, CommandIo io);
int runPage(std::span<const std::string_view> args, CommandIo io);
int runBoard(std::span<const std::string_view> args, CommandIo io);
int runPeople(std::span<const std::string_view> args, CommandIo io);

}  // namespace kelmora::cli
