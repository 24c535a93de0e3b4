// `kelmora-cli rules`: the reading rule table as tab-separated UTF-8 text, so
// that the texts of the rules can be written against it; with a birth and
// --match, which rules apply to the palace each reading section examines.
#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <string_view>

#include "chart/compose.h"
#include "chart/reading.h"
#include "chart/reading_rules.h"
#include "chart/rule_table.h"
#include "cli/birth_input.h"
#include "cli/chart_output.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "platform/gbk.h"
#include "zelt/zelt.h"

namespace kelmora::cli {
namespace {

std::string usage() {
    return "用法 (usage):\n"
           "  kelmora-cli rules   解读规则表，制表符分隔 (the rule table, tab-separated)\n"
           "  kelmora-cli rules --match" +
           std::string(birthFlagsUsage().substr(1)) +
           "      每段解读所看的宫位及其适用的规则编号 (the palace each reading section\n"
           "      examines and the ids of the rules that apply to it), tab-separated\n";
}

// Prints a header row, then one row per rule in ReadingRuleTexts order, with fields in the
// header's column order.
void printTable(std::ostream& out) {
    out << "id\tsection\tconditions\tstar\tbranches\tbrightness\tsex\tcompanions\tactive\n";
    for (const auto& rule : chart::ReadingRuleTexts()) {
        out << rule.id << '\t' << rule.section << '\t' << rule.conditions << '\t' << rule.star
            << '\t' << rule.branches << '\t' << rule.brightness << '\t' << rule.sex << '\t'
            << rule.companions << '\t' << rule.active << '\n';
    }
}

// One reading section as printMatches reports it. palace points into the targets returned by
// sectionTargets, which must outlive the Section.
struct Section {
    std::string_view name;
    const std::string* palace;  // GBK; empty when the chart has no such year
    chart::RuleRange rules;     // the table's rows of this section
};

void printMatches(const chart::ChartData& data, std::ostream& out) {
    // Each section examines the palace the reading examines.
    const auto targets = chart::sectionTargets(data);
    // Both luck sections use kLuckRules. Each is matched against its own palace.
    const std::array<Section, 5> sections{{
        {"character", targets[chart::kSectionVorn], chart::kVornRules},
        {"love", targets[chart::kSectionLove], chart::kLoveRules},
        {"career", targets[chart::kSectionPower], chart::kPowerRules},
        {"luck_this", targets[chart::kSectionLuckThis], chart::kLuckRules},
        {"luck_next", targets[chart::kSectionLuckNext], chart::kLuckRules},
    }};
    out << "section\tpalace\trule_ids\n";
    for (const Section& section : sections) {
        // The palace is printed even when empty, so each row keeps its three columns.
        out << section.name << '\t' << gbk::toUtf8(*section.palace) << '\t';
        std::string_view separator;
        // An empty palace leaves the rule list empty, and no rule is tried against it.
        if (!section.palace->empty()) {
            // The range is half-open. With start 10 and end 13, ids 10, 11 and 12 are tried.
            for (int id = section.rules.start; id < section.rules.end; ++id) {
                if (!chart::MatchRule(id, *section.palace, data.Sex)) continue;
                // The separator is empty before the first match and a space after it, so the ids
                // print as "3 7 9".
                out << separator << id;
                separator = " ";
            }
        }
        out << '\n';
    }
}

}  // namespace

int runRules(std::span<const std::string_view> args, CommandIo io) {
    const CommandRun run("rules", usage(), io);
    if (CommandRun::asksForHelp(args)) return run.help();
    const CommandLine line = readCommandLine(args, {.birth = true, .switches = {"--match"}});
    if (!line.problem.empty()) return run.usageError(line.problem);
    // Without --match only the table is printed. Birth flags given without --match are a usage
    // error, not silently ignored.
    if (!line.has("--match")) {
        if (!line.birthFlags.empty())
            return run.usageError("生辰参数要和 --match 一起用 (birth flags go with --match)");
        printTable(io.out);
        return kExitOk;
    }
    const BirthParse parsed = line.birth();
    if (!parsed.birth) return run.usageError(parsed.error);
    const BirthData record = parsed.birth->record();
    if (const std::int32_t validity = IsValid(&record); validity != 0)
        return run.refuseBirth(validity, false);
    ChartInfo chart;
    // GetInfo fills chart from the validated record. ComposeChart turns it into the ChartData that
    // printMatches reads.
    GetInfo(&chart, &record);
    printMatches(chart::ComposeChart(chart), io.out);
    return kExitOk;
}

}  // namespace kelmora::cli
