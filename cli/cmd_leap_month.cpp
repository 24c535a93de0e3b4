// `kelmora-cli leap-month YEAR`: the month that lunar year YEAR repeats.
#include <charconv>
#include <ostream>
#include <string>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "zelt/zelt.h"

namespace kelmora::cli {
namespace {

constexpr std::string_view kUsage =
    "用法 (usage): kelmora-cli leap-month 年份 (YEAR)\n"
    "  输出农历该年闰几月，没有闰月则为 0 (prints the leap month's number, 0 if none)\n";

}  // namespace

// Parses one whole-number YEAR and asks months 1 to 12 in turn until one is reported repeated,
// printing that month or 0. The number is printed before the range check, so for a year outside
// 1899–2100 the 0 still reaches standard output and the refusal status follows.
int runLeapMonth(std::span<const std::string_view> args, CommandIo io) {
    const CommandRun run("leap-month", std::string(kUsage), io);
    if (CommandRun::asksForHelp(args)) return run.help();
    const CommandLine line = readCommandLine(args, {.plain = 1});
    if (!line.problem.empty()) return run.usageError(line.problem);
    if (line.plain.empty()) return run.usageError("缺少年份 (YEAR is required)");
    std::int32_t year = 0;
    const std::string_view text = line.plain.front();
    // from_chars must consume the whole text. For "12a" it stops at 'a', so end differs and the
    // year is rejected. "+5" fails because from_chars takes no plus sign, and a value beyond int32
    // sets an error code.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), year);
    if (ec != std::errc{} || end != text.data() + text.size())
        return run.usageError("年份应为整数 (YEAR must be a whole number): " + std::string(text));
    int leap = 0;
    // Only the low byte of IsLeapMonth's result is tested. The loop stops at the first month where
    // it is nonzero.
    for (std::int32_t m = 1; m <= 12 && leap == 0; ++m) {
        if ((IsLeapMonth(1, year, m) & 0xFF) != 0) leap = m;
    }
    io.out << leap << '\n';
    // Outside the calendar the library knows nothing: 0 there is not an answer.
    if (year < 1899 || year > 2100)
        return run.refuse("只知道农历 1899 到 2100 年 (only lunar years 1899-2100 are known)");
    return kExitOk;
}

}  // namespace kelmora::cli
