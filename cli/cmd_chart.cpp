// `kelmora-cli chart`: one chart from flags (text or --json), or --batch JSON
// lines on standard input, one JSON line out per line in.
#include <algorithm>
#include <istream>
#include <ostream>
#include <string>

#include "cli/batch.h"
#include "cli/birth_input.h"
#include "cli/chart_output.h"
#include "cli/commands.h"
#include "cli/json.h"
#include "zelt/zelt.h"

namespace kelmora::cli {
namespace {

void usage(std::ostream& err) {
    err << "用法 (usage):\n"
           "  kelmora-cli chart"
        << birthFlagsUsage().substr(1)
        << "      [--json]   以一个 JSON 对象输出 (one JSON object)\n"
           "  kelmora-cli chart --batch   标准输入每行一个 JSON 对象 (JSON lines on stdin), 例如\n"
           "      {\"name\": \"张三\", \"male\": 1, \"lunar\": 0, \"y\": 2000, \"m\": 8, \"d\": "
           "16, \"hour\": 3, "
           "\"leap\": 0}\n";
}

}  // namespace

int runChart(std::span<const std::string_view> args, CommandIo io) {
    if (args.size() == 1 && args[0] == "--batch") {
        return runBatchLines(io, [](const BirthData& record) {
            ChartInfo chart;
            GetInfo(&chart, &record);
            return chartToJson(chart);
        });
    }
    if (std::find(args.begin(), args.end(), "--batch") != args.end()) {
        io.err
            << "kelmora-cli chart: --batch 不与其他参数同用 (--batch takes no other arguments)\n";
        usage(io.err);
        return kExitUsage;
    }
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        usage(io.out);
        return kExitOk;
    }
    const BirthParse parsed = parseBirthFlags(args);
    if (!parsed.birth) {
        io.err << "kelmora-cli chart: " << parsed.error << "\n";
        usage(io.err);
        return kExitUsage;
    }
    bool asJson = false;
    for (const std::string_view arg : parsed.rest) {
        if (arg == "--json") {
            asJson = true;
        } else {
            io.err << "kelmora-cli chart: 不认识的参数 (unknown argument) " << arg << "\n";
            usage(io.err);
            return kExitUsage;
        }
    }
    const BirthData record = parsed.birth->record();
    if (const std::int32_t validity = IsValid(&record); validity != 0) {
        if (asJson) io.out << json::write(refusalObject(validity)) << '\n';
        io.err << "kelmora-cli chart: " << refusalText(validity) << "\n";
        return kExitRefused;
    }
    ChartInfo chart;
    GetInfo(&chart, &record);
    if (asJson) {
        io.out << json::write(chartToJson(chart)) << '\n';
    } else {
        io.out << chartToText(chart);
    }
    return kExitOk;
}

}  // namespace kelmora::cli
