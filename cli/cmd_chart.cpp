// `kelmora-cli chart`: one chart from flags (text or --json), or --batch JSON
// lines on standard input, one JSON line out per line in.
#include <algorithm>
#include <optional>
#include <ostream>
#include <string>

#include "cli/batch.h"
#include "cli/birth_input.h"
#include "cli/chart_output.h"
#include "cli/commands.h"
#include "cli/json.h"
#include "cli/script_option.h"
#include "zelt/zelt.h"

namespace kelmora::cli {
namespace {

std::string usage() {
    return "用法 (usage):\n"
           "  kelmora-cli chart" +
           std::string(birthFlagsUsage().substr(1)) +
           "      [--json]   以一个 JSON 对象输出 (one JSON object)\n" + scriptFlagUsage() +
           "  kelmora-cli chart --batch   标准输入每行一个 JSON 对象 (JSON lines on stdin), 例如\n"
           "      {\"name\": \"张三\", \"male\": 1, \"lunar\": 0, \"y\": 2000, \"m\": 8, \"d\": "
           "16, \"hour\": 3, \"leap\": 0}\n"
           "  行限 (大限、小限、流年) 按今天推算，或 KELMORA_TODAY=年-月-日 (the timing is for "
           "today, or KELMORA_TODAY)\n";
}

}  // namespace

int runChart(std::span<const std::string_view> args, CommandIo io) {
    const CommandRun run("chart", usage(), io);
    if (args.size() == 1 && args[0] == "--batch") {
        return runBatchLines(io, [](const BirthData& record) {
            ChartInfo chart;
            GetInfo(&chart, &record);
            return chartToJson(chart);
        });
    }
    if (std::find(args.begin(), args.end(), "--batch") != args.end())
        return run.usageError("--batch 不与其他参数同用 (--batch takes no other arguments)");
    if (CommandRun::asksForHelp(args)) return run.help();
    const BirthParse parsed = parseBirthFlags(args);
    if (!parsed.birth) return run.usageError(parsed.error);
    bool asJson = false;
    std::optional<std::string_view> scriptFlag;
    for (std::size_t i = 0; i < parsed.rest.size(); ++i) {
        const std::string_view arg = parsed.rest[i];
        if (arg == kScriptFlag) {
            if (i + 1 >= parsed.rest.size())
                return run.usageError("--script 缺少参数 (needs a value)");
            scriptFlag = parsed.rest[++i];
            if (const std::string problem = scriptFlagProblem(*scriptFlag); !problem.empty())
                return run.usageError(problem);
        } else if (arg == "--json") {
            asJson = true;
        } else {
            return run.usageError("不认识的参数 (unknown argument) " + std::string(arg));
        }
    }
    const BirthData record = parsed.birth->record();
    if (const std::int32_t validity = IsValid(&record); validity != 0)
        return run.refuseBirth(validity, asJson);
    ChartInfo chart;
    GetInfo(&chart, &record);
    const script::Converter shown = chosenScript(scriptFlag, asJson, run);
    io.out << (asJson ? jsonText(chartToJson(chart, shown)) + "\n" : chartToText(chart, shown));
    return kExitOk;
}

}  // namespace kelmora::cli
