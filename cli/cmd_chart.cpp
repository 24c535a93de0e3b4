// `kelmora-cli chart`: one chart from flags (text or --json), or --batch JSON
// lines on standard input, one JSON line out per line in.
#include <ostream>
#include <string>

#include "cli/batch.h"
#include "cli/birth_input.h"
#include "cli/chart_output.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/json.h"
#include "cli/script_option.h"
#include "zelt/zelt.h"

namespace kelmora::cli {
namespace {

std::string usage() {
    // The birth usage is appended from its second character, so one space follows "chart".
    return "用法 (usage):\n"
           "  kelmora-cli chart" +
           std::string(birthFlagsUsage().substr(1)) +
           "      [--json]   以一个 JSON 对象输出 (one JSON object)\n" + scriptFlagUsage() +
           "  kelmora-cli chart --batch [--json]   标准输入每行一个 JSON 对象 (JSON lines on "
           "stdin), 例如\n"
           "      {\"name\": \"张三\", \"male\": 1, \"lunar\": 0, \"y\": 2000, \"m\": 8, \"d\": "
           "16, \"hour\": 3, \"leap\": 0}\n"
           "  行限 (大限、小限、流年) 按今天推算，或 KELMORA_TODAY=年-月-日 (the timing is for "
           "today, or KELMORA_TODAY)\n";
}

}  // namespace

// Help is handled first, then flag reading, script choice, and either the batch loop or one birth
// that is read, checked by IsValid, filled by GetInfo and printed.
int runChart(std::span<const std::string_view> args, CommandIo io) {
    const CommandRun run("chart", usage(), io);
    if (CommandRun::asksForHelp(args)) return run.help();
    const CommandLine line = readCommandLine(
        args, {.birth = true, .switches = {"--json", "--batch"}, .valued = {kScriptFlag}});
    if (!line.problem.empty()) return run.usageError(line.problem);
    const bool asJson = line.has("--json");
    // A batch answers in JSON lines whether or not --json says so.
    const bool batch = line.has("--batch");
    // A batch counts as JSON output here even without --json.
    const ChosenScript chosen = chosenScript(line, asJson || batch, run);
    if (!chosen.problem.empty()) return run.usageError(chosen.problem);
    const script::Converter& shown = chosen.shown;
    if (batch) {
        // In a batch the births come from standard input, so birth flags are refused rather than
        // ignored.
        if (!line.birthFlags.empty()) return run.usageError(batchWithBirthProblem(line));
        // shown is captured by reference; chosen outlives the call. Each record reaches GetInfo
        // only after runBatchTextLines has passed it through IsValid. Bad lines become error
        // objects, and the run still returns kExitOk.
        return runBatchLines(io, [&shown](const BirthData& record) {
            ChartInfo chart;
            GetInfo(&chart, &record);
            return chartToJson(chart, shown);
        });
    }
    const BirthParse parsed = line.birth();
    if (!parsed.birth) return run.usageError(parsed.error);
    const BirthData record = parsed.birth->record();
    if (const std::int32_t validity = IsValid(&record); validity != 0)
        return run.refuseBirth(validity, asJson);
    ChartInfo chart;
    GetInfo(&chart, &record);
    // JSON gets its line feed here; the text from chartToText already ends in one.
    io.out << (asJson ? jsonText(chartToJson(chart, shown)) + "\n" : chartToText(chart, shown));
    return kExitOk;
}

}  // namespace kelmora::cli
