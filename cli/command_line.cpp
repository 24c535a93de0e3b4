/*
 * Sorts a subcommand's arguments in one pass into birth flags, the command's own flags and plain
 * arguments. It stops at the first argument it cannot place and leaves the reason in problem. has
 * and value search only the command's own flags; birth hands the birth flags to birthFromFlags.
 * Every stored view points into args, so args must outlive the CommandLine.
 */
#include "cli/command_line.h"

#include <algorithm>

namespace kelmora::cli {
namespace {

// Birth flags that consume the next argument as their value.
constexpr std::string_view kBirthValued[] = {"--name", "--solar", "--lunar", "--hour"};
// Birth flags that stand alone and are stored with an empty value.
constexpr std::string_view kBirthSwitches[] = {"--male", "--female", "--leap"};

// The same lookup is written twice, once for a span and once for an initializer_list.
bool among(std::string_view arg, std::span<const std::string_view> flags) {
    return std::find(flags.begin(), flags.end(), arg) != flags.end();
}

bool among(std::string_view arg, std::initializer_list<std::string_view> flags) {
    return std::find(flags.begin(), flags.end(), arg) != flags.end();
}

}  // namespace

bool CommandLine::has(std::string_view flag) const {
    return std::any_of(flags.begin(), flags.end(),
                       [flag](const auto& given) { return given.first == flag; });
}

std::optional<std::string_view> CommandLine::value(std::string_view flag) const {
    // Searches from the end, so the last occurrence wins: "--png a --png b" gives "b".
    for (auto it = flags.rbegin(); it != flags.rend(); ++it) {
        if (it->first == flag) return it->second;
    }
    return std::nullopt;
}

BirthParse CommandLine::birth() const {
    return birthFromFlags(birthFlags);
}

// Names the first birth flag given; birthFlags must not be empty, because front() on an empty
// vector is undefined.
std::string batchWithBirthProblem(const CommandLine& line) {
    return "--batch 从标准输入读取出生资料 (--batch reads births from stdin): " +
           std::string(line.birthFlags.front().first);
}

CommandLine readCommandLine(std::span<const std::string_view> args, const CommandFlags& takes) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // When a command also lists a birth flag as its own, the birth meaning wins, because
        // birthValued is tested first.
        const bool birthValued = takes.birth && among(arg, kBirthValued);
        const bool birthSwitch = takes.birth && among(arg, kBirthSwitches);
        const bool valued = arg == kResourcesFlag || among(arg, takes.valued);
        if (birthValued || valued) {
            // A valued flag as the last argument ends the reading with a problem instead of taking
            // a value that is not there.
            if (i + 1 >= args.size()) {
                line.problem = std::string(arg) + " 缺少参数 (needs a value)";
                return line;
            }
            (birthValued ? line.birthFlags : line.flags).emplace_back(arg, args[++i]);
        } else if (birthSwitch) {
            line.birthFlags.emplace_back(arg, std::string_view());
        } else if (among(arg, takes.switches)) {
            line.flags.emplace_back(arg, std::string_view());
        } else if (!arg.starts_with("--") && line.plain.size() < takes.plain) {
            line.plain.push_back(arg);
        } else {
            line.problem = "不认识的参数 (unknown argument) " + std::string(arg);
            return line;
        }
    }
    return line;
}

}  // namespace kelmora::cli
