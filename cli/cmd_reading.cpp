// `kelmora-cli reading`: the chart texts and the reading of one birth, as the
// result window shows them, from flags (text or --json) or --batch JSON lines.
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "chart/compose.h"
#include "chart/reading.h"
#include "chart/result_settings.h"
#include "cli/batch.h"
#include "cli/birth_input.h"
#include "cli/chart_output.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/json.h"
#include "cli/reading_context.h"
#include "cli/reading_json.h"
#include "cli/script_option.h"
#include "platform/gbk.h"
#include "platform/resource_module.h"
#include "platform/settings_store.h"
#include "zelt/zelt.h"

namespace kelmora::cli {
namespace {

std::string usage() {
    return "用法 (usage):\n"
           "  kelmora-cli reading" +
           std::string(birthFlagsUsage().substr(1)) +
           "      [--json]             以一个 JSON 对象输出 (one JSON object)\n" +
           scriptFlagUsage() +
           "      [--resources 路径]   资源库文件 (the resource library; default: the "
           "settings store's \"Resource\", else the data folder's)\n"
           "  kelmora-cli reading --batch [--json] [--resources 路径]   标准输入每行一个 JSON 对象 "
           "(JSON lines on stdin),\n"
           "      与 kelmora-cli chart --batch 相同 (as for kelmora-cli chart --batch)\n";
}

// The library's texts are GBK. Every line printed by toText passes through here.
std::string utf8(const std::string& gbkText) {
    return gbk::toUtf8(gbkText);
}

using Result = ReadingResult;

// Builds the plain-text form: header lines, the verse if there is one, five captioned sections,
// and a row count. Captions and the count line go through the chosen script, while the library's
// GBK texts are only turned into UTF-8.
std::string toText(const Result& r, const script::Converter& shown) {
    std::string text;
    auto line = [&text](const std::string& gbkLine) { text += utf8(gbkLine) + "\n"; };
    auto tab = [&](const char* caption, const std::vector<std::string>& lines) {
        text += "\n" + shownUtf8(shown, std::string("【") + caption + "】") + "\n";
        for (const auto& l : lines) line(l);
    };
    for (const auto& l : r.header.headerLines) line(l);
    if (!r.reading.verse.empty()) text += "\n" + utf8(r.reading.verse) + "\n";
    tab("性格", r.reading.vornRich);
    tab("爱情", r.reading.loveRich);
    tab("事业", r.reading.powerRich);
    tab("运程", r.reading.luckRich);
    tab("布局", r.reading.mapRich);
    // For example, totalRows 42 gives "共 42 行" in the chosen script, followed by " (rows)".
    text +=
        "\n" + shownUtf8(shown, "共 " + std::to_string(r.reading.totalRows) + " 行") + " (rows)\n";
    return text;
}

}  // namespace

int runReading(std::span<const std::string_view> args, CommandIo io) {
    const CommandRun run("reading", usage(), io);
    if (CommandRun::asksForHelp(args)) return run.help();
    const CommandLine line = readCommandLine(
        args, {.birth = true, .switches = {"--json", "--batch"}, .valued = {kScriptFlag}});
    if (!line.problem.empty()) return run.usageError(line.problem);
    const bool batch = line.has("--batch");
    const bool asJson = line.has("--json");
    // Batch lines are JSON.
    const ChosenScript chosen = chosenScript(line, asJson || batch, run);
    if (!chosen.problem.empty()) return run.usageError(chosen.problem);
    // Set only for a single run. In batch mode each birth comes from a standard-input line
    // instead.
    std::optional<BirthInput> birth;
    if (!batch) {
        const BirthParse parsed = line.birth();
        if (!parsed.birth) return run.usageError(parsed.error);
        birth = parsed.birth;
    } else if (!line.birthFlags.empty()) {
        return run.usageError(batchWithBirthProblem(line));
    }

    const auto resources = line.value(kResourcesFlag);
    ReadingContext context;
    // The context is loaded once, before either mode, and is shared by every batch line.
    if (!loadReadingContext(resources.value_or(std::string_view()), resources.has_value(), context,
                            run)) {
        return kExitRefused;
    }
    context.shown = chosen.shown;

    if (batch) {
        // For each input line's record, the callback computes the reading with the shared context
        // and writes its JSON into answers.
        return runBatchTextLines(io, [&context](const BirthData& record, std::string& answers) {
            writeReadingJson(computeReading(record, context), context.shown, answers);
        });
    }

    const BirthData record = birth->record();
    // A single birth is validated before computing. asJson is passed along with the validity code.
    if (const std::int32_t validity = IsValid(&record); validity != 0)
        return run.refuseBirth(validity, asJson);
    const Result result = computeReading(record, context);
    if (asJson) {
        std::string text;
        writeReadingJson(result, context.shown, text);
        io.out << text << '\n';
    } else {
        io.out << toText(result, context.shown);
    }
    return kExitOk;
}

}  // namespace kelmora::cli
