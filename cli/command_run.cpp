// The shared ends of a subcommand's run: help, argument errors, refusals.
#include <ostream>

#include "cli/batch.h"
#include "cli/chart_output.h"
#include "cli/commands.h"

namespace kelmora::cli {

CommandRun::CommandRun(std::string_view name, std::string usage, CommandIo io)
    : io(io), name_(name), usage_(std::move(usage)) {}

bool CommandRun::asksForHelp(std::span<const std::string_view> args) {
    // Only a lone help flag counts, so "--help --json" goes to the command's own argument reading.
    return args.size() == 1 && (args[0] == "--help" || args[0] == "-h");
}

int CommandRun::help() const {
    io.out << usage_;
    return kExitOk;
}

// Returns kExitUsage, so a script can tell bad arguments from a refused request.
int CommandRun::usageError(std::string_view problem) const {
    warn(problem);
    io.err << usage_;
    return kExitUsage;
}

int CommandRun::refuse(std::string_view problem) const {
    warn(problem);
    return kExitRefused;
}

// For JSON output the refusal object goes to standard output so the consumer gets an answer, and
// the text goes to standard error either way; the exit status is kExitRefused.
int CommandRun::refuseBirth(std::int32_t validity, bool asJson) const {
    if (asJson) io.out << jsonText(refusalObject(validity)) << '\n';
    return refuse(refusalText(validity));
}

// Every stderr line gets the same prefix with the subcommand's name.
void CommandRun::warn(std::string_view message) const {
    io.err << "kelmora-cli " << name_ << ": " << message << "\n";
}

}  // namespace kelmora::cli
