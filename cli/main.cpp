// kelmora-cli: the command-line front of the program, for people and scripts.
// Each subcommand lives in its own cmd_<name>.cpp; this file only dispatches.
#include <array>
#include <iostream>
#include <string_view>
#include <vector>

#include "cli/commands.h"
#include "cli/qt_commands.h"

namespace {

using namespace kelmora::cli;

// One subcommand: the name typed after kelmora-cli, its run function and the line shown in the
// usage text.
struct Entry {
    std::string_view name;
    Command run;
    std::string_view summary;
};

// The subcommands that need Qt run from their module.
template <const char* Name>
int qtCommand(std::span<const std::string_view> args, CommandIo io) {
    // Loads the Qt module only when one of these commands runs.
    return runQtCommand(Name, args, io);
}
// A template's pointer parameter must name an object with linkage, so these names are constexpr
// arrays rather than string literals.
constexpr char kPage[] = "page";
constexpr char kBoard[] = "board";
constexpr char kPeople[] = "people";

// The order here is the order the usage text lists the commands in.
constexpr std::array kCommands{
    Entry{"chart", runChart, "命盘：历法、八字、星座、骨重与十二宫 (the chart)"},
    Entry{"leap-month", runLeapMonth, "农历某年闰几月 (the leap month of a lunar year)"},
    Entry{"rules", runRules, "解读规则表与适用的规则 (the reading rules, and which apply)"},
    Entry{"reading", runReading, "命盘文字与解读，同结果窗口 (the chart texts and the reading)"},
    Entry{kPage, qtCommand<kPage>,
          "打印的页面：PDF、PNG 或绘图操作 (the printed page: PDF, PNG or its drawing)"},
    Entry{kBoard, qtCommand<kBoard>, "命盘图，写成 SVG 或 PNG (the palace board as SVG or PNG)"},
    Entry{kPeople, qtCommand<kPeople>, "档案：记下、列出、导入导出的人 (the people kept)"},
};

int usage(std::ostream& err, int status) {
    err << "用法 (usage): kelmora-cli <命令> [参数]\n\n命令 (commands):\n";
    // Each command goes on its own line as its name, a tab and its summary.
    for (const Entry& e : kCommands) err << "  " << e.name << "\t" << e.summary << "\n";
    err << "\n每个命令的参数见 kelmora-cli <命令> --help (each command's flags: kelmora-cli "
           "<command> --help)\n"
           "每个命令都接受 --resources 路径，不需要资源库的命令不用它 (every command takes "
           "--resources PATH; those that need no texts ignore it)\n";
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    // Drops the program's own name; the views point into argv, which lives for the whole run.
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    // No arguments at all is a usage error: the list goes to standard error with exit status 2.
    if (args.empty()) return usage(std::cerr, kExitUsage);
    for (const Entry& e : kCommands) {
        if (e.name == args[0]) {
            // The subcommand gets the arguments after its name and the process's standard streams.
            return e.run(std::span(args).subspan(1), CommandIo{std::cin, std::cout, std::cerr});
        }
    }
    // Help asked at top level is not a mistake, so the list goes to standard output with exit 0.
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help")
        return usage(std::cout, kExitOk);
    std::cerr << "kelmora-cli: 没有这个命令 (unknown command) " << args[0] << "\n";
    return usage(std::cerr, kExitUsage);
}
