// kelmora-cli's birth input and its chart and leap-month subcommands, run
// in-process on string streams.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "cli/batch.h"
#include "cli/birth_input.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/json.h"
#include "platform/gbk.h"
#include "tests/cli/run_command.h"
#include "tests/support/scoped_env.h"

namespace kelmora::cli {
namespace {

using testing::Outcome;
using testing::run;

// Holds KELMORA_TODAY at 2026-03-01 for each test of this fixture, so the age and the current 大限
// in the expected outputs do not move with the clock.
class Commands : public ::testing::Test {
  protected:
    const kelmora::testing::ScopedEnv today_{"KELMORA_TODAY", "2026-03-01"};
};

// Each case goes through readCommandLine with only the birth flags allowed, then through birth();
// flags may come in any order.
TEST(BirthFlags, ReadsEveryFormAndRefusesIncompleteOnes) {
    struct Case {
        std::vector<std::string_view> args;
        bool ok;
        BirthInput expected;
    };
    // Expected values in the order name, male, lunar, year, month, day, hour, leap; the name stays
    // empty because the comparison below leaves it out, and the third case shows a female solar
    // birth as male 0, lunar 0.
    const Case cases[] = {
        {{"--name", "张三", "--solar", "1975-8-23", "--hour", "5", "--male"},
         true,
         {"", 1, 0, 1975, 8, 23, 5, 0}},
        {{"--lunar", "2020-4-10", "--leap", "--hour", "23", "--female"},
         true,
         {"", 0, 1, 2020, 4, 10, 23, 1}},
        {{"--female", "--hour", "0", "--solar", "2000-01-01"}, true, {"", 0, 0, 2000, 1, 1, 0, 0}},
        {{"--solar", "2000-2-30", "--hour", "99", "--male"},
         true,
         {"", 1, 0, 2000, 2, 30, 99, 0}},                     // IsValid judges
        {{"--solar", "2000-1-1", "--hour", "1"}, false, {}},  // no sex
        {{"--solar", "2000-1-1", "--male"}, false, {}},       // no hour
        {{"--hour", "1", "--male"}, false, {}},               // no date
        {{"--solar", "2000/1/1", "--hour", "1", "--male"}, false, {}},
        {{"--solar", "2000-1-1", "--hour", "noon", "--male"}, false, {}},
        {{"--solar", "2000-1-1", "--hour", "1", "--male", "--leap"},
         false,
         {}},  // leap needs a lunar date
        {{"--solar", "2000-1-1", "--lunar", "2000-1-1", "--hour", "1", "--male"}, false, {}},
        {{"--solar", "2000-1-1", "--hour", "1", "--male", "--female"}, false, {}},
        {{"--solar", "99999999999-1-1", "--hour", "1", "--male"}, false, {}},  // beyond 32 bits
        {{"--solar", "2000-1-1", "--hour"}, false, {}},
    };
    const CommandFlags birthOnly{.birth = true};
    for (const Case& c : cases) {
        const CommandLine line = readCommandLine(c.args, birthOnly);
        // When readCommandLine already found a problem, birth() is not called and the problem
        // stands as the parse error, so refusals from either step pass through the same check.
        const BirthParse p = line.problem.empty() ? line.birth() : BirthParse{{}, line.problem};
        ASSERT_EQ(p.birth.has_value(), c.ok) << c.args[0] << " " << p.error;
        if (!c.ok) {
            EXPECT_FALSE(p.error.empty());
            continue;
        }
        const BirthData r = p.birth->record();
        const BirthData e = c.expected.record();
        // std::tie compares the seven fields as tuples, so one expectation covers a whole record;
        // a failure shows both tuples.
        EXPECT_EQ(std::tie(r.IsMale, r.IsLunar, r.Year, r.Month, r.Day, r.Hour, r.IsLeap),
                  std::tie(e.IsMale, e.IsLunar, e.Year, e.Month, e.Day, e.Hour, e.IsLeap));
    }
    // The name is checked separately, and in GBK, since the UTF-8 argument is converted when read.
    const BirthParse named = readCommandLine(cases[0].args, birthOnly).birth();
    EXPECT_EQ(named.birth->gbkName, gbk::fromUtf8("张三"));
}

// One reading of the arguments for every command: birth flags, the command's
// own switches and flags with a value, --resources, plain arguments.
TEST(CommandLineReading, SortsTheArgumentsOrSaysWhatIsWrong) {
    // Flags shaped like the page command's: "--ops" takes no value, while "--png" takes the
    // argument after it.
    const CommandFlags page{.birth = true, .switches = {"--ops"}, .valued = {"--png"}};
    const std::vector<std::string_view> args{"--png", "a.png",       "--solar", "2000-1-1",
                                             "--ops", "--resources", "r.res",   "--male",
                                             "--png", "b.png"};
    const CommandLine line = readCommandLine(args, page);
    EXPECT_EQ(line.problem, "");
    // "--png" appears twice in args; only "b.png" is kept.
    EXPECT_EQ(line.value("--png"), "b.png") << "the last value counts";
    EXPECT_EQ(line.value("--resources"), "r.res") << "every command takes it";
    EXPECT_TRUE(line.has("--ops"));
    EXPECT_FALSE(line.has("--json"));
    // Two birth flags are present, "--solar" and "--male"; "--resources" and the page flags are
    // not counted among them.
    EXPECT_EQ(line.birthFlags.size(), 2u);

    struct Case {
        std::vector<std::string_view> args;
        CommandFlags takes;
        std::string problem;
    };
    // "--resources" is known even when a command declares no flags, yet it still needs a value;
    // "--male" is unknown where birth flags are not taken; plain = 1 allows one plain argument, so
    // the second, "5", is refused.
    const Case cases[] = {
        {{"--json"}, {.birth = true}, "不认识的参数 (unknown argument) --json"},
        {{"--solar"}, {.birth = true}, "--solar 缺少参数 (needs a value)"},
        {{"--resources"}, {}, "--resources 缺少参数 (needs a value)"},
        {{"--male"}, {}, "不认识的参数 (unknown argument) --male"},
        {{"2020", "5"}, {.plain = 1}, "不认识的参数 (unknown argument) 5"},
        {{"--png", "--ops"}, page, ""},  // a value may look like a flag
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readCommandLine(c.args, c.takes).problem, c.problem) << c.args[0];
    }
}

TEST(BirthJson, DefaultsTypesAndErrors) {
    // Each text goes through Json::parse and then parseBirthJson, so malformed JSON fails before
    // parseBirthJson is reached.
    const auto parseLine = [](const char* text) { return parseBirthJson(Json::parse(text)); };
    const BirthParse full = parseLine(
        R"({"name": "李四", "male": 0, "lunar": 1, "y": 2020, "m": 4, "d": 10, "hour": 3, "leap": 1})");
    ASSERT_TRUE(full.birth);
    EXPECT_EQ(full.birth->gbkName, gbk::fromUtf8("李四"));
    EXPECT_EQ(full.birth->isMale, 0);
    EXPECT_EQ(full.birth->isLunar, 1);
    EXPECT_EQ(full.birth->isLeap, 1);

    // Absent keys give an empty name, male 1, lunar 0 and leap 0, and the unknown key "note" is
    // ignored.
    const BirthParse defaults =
        parseLine(R"({"y": 2000, "m": 8, "d": 16, "hour": 3, "note": "ignored"})");
    ASSERT_TRUE(defaults.birth);
    EXPECT_EQ(defaults.birth->gbkName, "");
    EXPECT_EQ(defaults.birth->isMale, 1);
    EXPECT_EQ(defaults.birth->isLunar, 0);
    EXPECT_EQ(defaults.birth->isLeap, 0);

    // "male" accepts a JSON boolean as well as a number.
    EXPECT_TRUE(parseLine(R"({"y": 2000, "m": 8, "d": 16, "hour": 3, "male": false})").birth);
    // 2e3 and 8.0 are whole numbers by value, so they read as 2000 and 8.
    const BirthParse written = parseLine(R"({"y": 2e3, "m": 8.0, "d": 16, "hour": 3})");
    ASSERT_TRUE(written.birth) << "a number counts by its value";
    EXPECT_EQ(written.birth->year, 2000);
    EXPECT_EQ(written.birth->month, 8);
    // Each text is refused with a message: a missing year, a year given as a string, a fraction,
    // 4294967296 beyond 32 bits, a non-string name, a name holding a NUL, a boolean hour, and an
    // array instead of an object.
    for (const char* bad :
         {R"({"m": 8, "d": 16, "hour": 3})", R"({"y": "2000", "m": 8, "d": 16, "hour": 3})",
          R"({"y": 2000.5, "m": 8, "d": 16, "hour": 3})",
          R"({"y": 4294967296, "m": 8, "d": 16, "hour": 3})",
          R"({"y": 2000, "m": 8, "d": 16, "hour": 3, "name": 5})",
          R"({"y": 2000, "m": 8, "d": 16, "hour": 3, "name": "a\u0000b"})",
          R"({"y": 2000, "m": 8, "d": 16, "hour": true})", "[1, 2]"}) {
        const BirthParse p = parseLine(bad);
        EXPECT_FALSE(p.birth) << bad;
        EXPECT_FALSE(p.error.empty()) << bad;
    }
}

TEST_F(Commands, BatchAnswersEveryLineInOrder) {
    // Seven lines, the empty one included: a leading byte-order mark, a CRLF ending, text that is
    // not JSON, an empty line, a name in non-UTF-8 bytes, a record with only a year, and a last
    // line with no newline.
    const std::string input =
        "\xEF\xBB\xBF"  // a byte-order mark before the first line is not part of it
        "{\"name\": \"张三\", \"male\": 1, \"lunar\": 0, \"y\": 2000, \"m\": 8, \"d\": 16, "
        "\"hour\": 3, \"leap\": 0}\n"
        "{\"y\": 2031, \"m\": 1, \"d\": 1, \"hour\": 3}\r\n"
        "not json\n"
        "\n"
        "{\"y\": 2000, \"m\": 8, \"d\": 16, \"hour\": 3, \"name\": \"\xD5\xC5\"}\n"  // GBK, not
                                                                                     // UTF-8
        "{\"y\": 2000}\n"
        "{\"lunar\": 1, \"y\": 2020, \"m\": 4, \"d\": 10, \"hour\": 23, \"leap\": 1, \"male\": "
        "0}";  // no final newline
    const Outcome r = run(runChart, {"--batch"}, input);
    EXPECT_EQ(r.status, kExitOk);
    std::vector<Json> lines;
    std::istringstream out(r.out);
    for (std::string line; std::getline(out, line);) lines.push_back(Json::parse(line));
    // One answer per input line, in order, so the empty line also gets an answer.
    ASSERT_EQ(lines.size(), 7u);

    const Json& chart = lines[0];
    EXPECT_EQ(chart.at("Name"), "张三");
    EXPECT_EQ(chart.at("SignText"), "狮子座");
    EXPECT_EQ(chart.at("ThisYearBranch"), "午");
    EXPECT_EQ(chart.at("YearPillar"), 16);  // 庚辰
    EXPECT_EQ(chart.at("PalaceBranch").size(), 12u);
    EXPECT_EQ(chart.at("StarPalace").size(), 38u);
    const char* fields[] = {
        "Name",        "IsMale",     "IsLunar",      "SolarYear",      "SolarMonth",
        "SolarDay",    "LunarYear",  "LunarMonth",   "LunarDay",       "Hour",
        "LunarLeap",   "Weekday",    "SignText",     "BoneWeight",     "YearPillar",
        "MonthPillar", "DayPillar",  "HourPillar",   "ThisYearBranch", "NextYearBranch",
        "Animal",      "HourBranch", "PalaceBranch", "StarPalace",     "Destiny"};
    // The loop requires exactly these keys in exactly this order, not merely their presence.
    ASSERT_EQ(chart.size(), std::size(fields));
    std::size_t i = 0;
    for (const auto& [key, value] : chart.items()) EXPECT_EQ(key, fields[i++]);

    // 庚辰 7/17 寅时, male: 命宫 壬午, 木三局, running forward; on 2026-03-01
    // (丙午) age 27, in the 大限 of 申.
    EXPECT_EQ(chart.at("Destiny"), Json::parse(R"({"FiveElements": "木三局", "SoulStar": "破军",
        "BodyStar": "文昌", "BodyBranch": 10, "PalaceStem": [8, 7, 6, 5, 4, 5, 4, 3, 2, 1, 0, 9],
        "Decade": [[3, 12], [113, 122], [103, 112], [93, 102], [83, 92], [73, 82], [63, 72],
                   [53, 62], [43, 52], [33, 42], [23, 32], [13, 22]],
        "Now": {"Date": "2026-03-01", "NominalAge": 27, "DecadeBranch": 8, "MinorBranch": 0,
                "YearBranch": 6}})"));
    EXPECT_TRUE(lines[6].contains("Destiny"));

    EXPECT_EQ(lines[1].at("IsValid"), 4);  // after the range
    EXPECT_TRUE(lines[1].at("error").is_string());
    for (std::size_t k : {2u, 3u, 4u, 5u}) {
        EXPECT_TRUE(lines[k].at("error").is_string()) << k;
        EXPECT_FALSE(lines[k].contains("IsValid")) << k;
    }
    EXPECT_EQ(lines[4], Json({{"error", "invalid JSON: not UTF-8 text"}}));
    EXPECT_EQ(lines[6].at("LunarLeap"), 1);
    EXPECT_EQ(lines[6].at("IsMale"), 0);
    EXPECT_EQ(lines[6].at("SolarMonth"), 6);  // 闰四月初十 2020 = 06-01
}

// Whatever a line holds, it gets exactly one answer line and the lines after
// it are answered too: generated lines of every kind, numbers out of any
// range among them, and a line too long to read whole.
TEST_F(Commands, EveryBatchLineGetsExactlyOneAnswer) {
    // Valid, out-of-range, overflowing, truncated, non-text, non-object and empty lines; each must
    // still get exactly one answer.
    const std::string pieces[] = {
        R"({"y": 1990, "m": 5, "d": 17, "hour": 12, "male": true})",
        R"({"y": 1e400, "m": 5, "d": 17, "hour": 12})",
        R"({"y": -1e309, "m": 5, "d": 17, "hour": 12})",
        R"({"y": 1990, "m": 5e308, "d": 17, "hour": 12})",
        R"({"y": 99999999999999999999999, "m": 5, "d": 17, "hour": 12})",
        R"({"y": 1990, "m": 5, "d": 17, "hour": -12})",
        R"({"y": 1990)",
        std::string("\0\x01\xff", 3),
        "[]",
        "",
    };
    std::string input;
    std::size_t lines = 0;
    // A linear congruential generator with a fixed seed makes the 20000 lines the same on every
    // run; e.g. 12345 becomes 87628868, whose high half 1337 picks pieces[7] (the three raw bytes)
    // and whose remainder 5 modulo 7 picks "\n".
    std::uint32_t seed = 12345;
    for (; lines < 20000; ++lines) {
        seed = seed * 1664525u + 1013904223u;
        // (seed >> 16) % 10 chooses the piece, and a seed divisible by 7 ends the line with CRLF
        // instead of LF.
        input += pieces[(seed >> 16) % std::size(pieces)] + (seed % 7 == 0 ? "\r\n" : "\n");
    }
    // One hundred thousand nines overflow the JSON number parser, and the answer quotes the whole
    // number back.
    input += "[" + std::string(100000, '9') + "]\n";
    // Ten bytes past kMaxBatchLineBytes: the line is refused as too long, and the following line
    // must still be read as a fresh line.
    input += std::string(kMaxBatchLineBytes + 10, ' ') + "\n";
    input += pieces[0];  // no newline at the end
    // The three lines added after the loop: the long number, the over-long line and the final
    // piece.
    lines += 3;

    const Outcome r = run(runChart, {"--batch"}, input);
    EXPECT_EQ(r.status, kExitOk);
    std::istringstream out(r.out);
    std::vector<Json> answers;
    for (std::string line; std::getline(out, line);) answers.push_back(Json::parse(line));
    // Exactly one answer per line; a skipped or split line would change this count.
    ASSERT_EQ(answers.size(), lines);
    EXPECT_EQ(
        answers[answers.size() - 2],
        Json({{"error", "line longer than " + std::to_string(kMaxBatchLineBytes) + " bytes"}}));
    EXPECT_EQ(answers[answers.size() - 3].at("error"),
              "invalid JSON: number overflow parsing '" + std::string(100000, '9') + "'");
    // The final piece is the 1990-05-17 birth, and its answer has a full chart with SignText 金牛座.
    EXPECT_EQ(answers.back().at("SignText"), "金牛座") << "the line after a long one is read";
}

TEST_F(Commands, SingleChartAsTextOrJsonAndRefusals) {
    const Outcome text =
        run(runChart, {"--name", "张三", "--solar", "1975-8-23", "--hour", "5", "--male"});
    EXPECT_EQ(text.status, kExitOk);
    EXPECT_NE(text.out.find("姓名：张三"), std::string::npos);
    EXPECT_NE(text.out.find("年柱：乙卯     月柱：甲申"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("\n命宫(巳):  天相-平  天马-平\n"), std::string::npos) << text.out;

    const Outcome asJson =
        run(runChart, {"--lunar", "1975-7-17", "--hour", "5", "--male", "--json"});
    EXPECT_EQ(asJson.status, kExitOk);
    EXPECT_EQ(Json::parse(asJson.out).at("SolarDay"), 23);

    // 2000-02-30 is refused: the JSON on standard output carries IsValid 3, the status is
    // kExitRefused, and a message goes to standard error.
    const Outcome refused =
        run(runChart, {"--solar", "2000-2-30", "--hour", "5", "--male", "--json"});
    EXPECT_EQ(refused.status, kExitRefused);
    EXPECT_EQ(Json::parse(refused.out).at("IsValid"), 3);
    EXPECT_FALSE(refused.err.empty());

    // 2021 has no leap month (leap-month prints 0 for it below), so "--leap" with a 2021 lunar
    // date is refused.
    const Outcome badLeap =
        run(runChart, {"--lunar", "2021-4-1", "--leap", "--hour", "5", "--male"});
    EXPECT_EQ(badLeap.status, kExitRefused);

    // Three usage mistakes: no arguments, an unknown flag, and "--batch" mixed with birth flags;
    // each puts the usage, which mentions "--solar", on standard error and nothing on standard
    // output.
    for (const std::vector<std::string_view>& args :
         {std::vector<std::string_view>{},
          {"--solar", "2000-1-1", "--hour", "5", "--male", "--bogus"},
          {"--batch", "--solar", "2000-1-1"}}) {
        const Outcome usage = run(runChart, args);
        EXPECT_EQ(usage.status, kExitUsage);
        EXPECT_NE(usage.err.find("--solar"), std::string::npos);
        EXPECT_TRUE(usage.out.empty());
    }
}

// --json goes with --batch, and --resources with every command; the board
// takes it too (and needs no library).
TEST_F(Commands, JsonGoesWithBatchAndEveryCommandTakesResources) {
    const std::string line = R"({"y": 2000, "m": 8, "d": 16, "hour": 3})";
    // "--json" is accepted before or after "--batch", and each answer is JSON either way.
    for (const std::vector<std::string_view>& args :
         {std::vector<std::string_view>{"--json", "--batch"},
          {"--batch", "--json"},
          {"--batch", "--resources", "/nowhere.res"}}) {
        const Outcome o = run(runChart, args, line + "\n");
        EXPECT_EQ(o.status, kExitOk) << o.err;
        EXPECT_EQ(Json::parse(o.out).at("SolarYear"), 2000);
    }
    // The "--resources" path does not exist, and chart, leap-month and rules still succeed.
    const Outcome chart = run(
        runChart, {"--solar", "2000-8-16", "--hour", "3", "--male", "--resources", "/nowhere.res"});
    EXPECT_EQ(chart.status, kExitOk) << chart.err;
    const Outcome leap = run(runLeapMonth, {"--resources", "/nowhere.res", "2020"});
    EXPECT_EQ(leap.status, kExitOk) << leap.err;
    EXPECT_EQ(leap.out, "4\n");
    const Outcome rules = run(runRules, {"--resources", "/nowhere.res"});
    EXPECT_EQ(rules.status, kExitOk) << rules.err;
}

// A refusal of the arguments says what is wrong on one line, then the
// command's usage, once.
TEST_F(Commands, ARefusalIsTheMessageALineBreakAndTheUsageOnce) {
    struct Case {
        Command command;
        const char* name;
        std::vector<std::string_view> args;
        std::string message;
    };
    const Case cases[] = {
        {runChart,
         "chart",
         {"--solar", "2000-1-1", "--hour", "5", "--male", "--bogus"},
         "不认识的参数 (unknown argument) --bogus"},
        {runChart,
         "chart",
         {"--batch", "--male"},
         "--batch 从标准输入读取出生资料 (--batch reads births from stdin): --male"},
        {runChart, "chart", {}, "缺少日期 (--solar or --lunar is required)"},
        {runLeapMonth, "leap-month", {}, "缺少年份 (YEAR is required)"},
        {runLeapMonth, "leap-month", {"20x0"}, "年份应为整数 (YEAR must be a whole number): 20x0"},
        {runLeapMonth, "leap-month", {"2020", "5"}, "不认识的参数 (unknown argument) 5"},
        {runRules,
         "rules",
         {"--male"},
         "生辰参数要和 --match 一起用 (birth flags go with --match)"},
        {runReading, "reading", {"--hour"}, "--hour 缺少参数 (needs a value)"},
        {runPage,
         "page",
         {"--solar", "2000-1-1", "--hour", "5", "--male"},
         "没有指定输出 (no output: --pdf, --png or --ops)"},
        {runBoard,
         "board",
         {"--solar", "2000-1-1", "--hour", "5", "--male", "--size"},
         "--size 缺少参数 (needs a value)"},
        {runPeople, "people", {}, "缺少命令 (give add, list, show, remove, export or import)"},
        {runPeople, "people", {"list", "--csv"}, "不认识的参数 (unknown argument) --csv"},
    };
    // The usage is whatever "--help" prints, so the expectation below follows the help text
    // wherever it changes.
    for (const Case& c : cases) {
        const std::string usage = run(c.command, {"--help"}).out;
        ASSERT_FALSE(usage.empty()) << c.name;
        const Outcome o = run(c.command, c.args);
        EXPECT_EQ(o.status, kExitUsage) << c.name << " " << c.message;
        // The standard error output must be the exact concatenation "kelmora-cli <name>:
        // <message>", a newline, then the usage, with nothing repeated.
        EXPECT_EQ(o.err, "kelmora-cli " + std::string(c.name) + ": " + c.message + "\n" + usage);
        EXPECT_TRUE(o.out.empty()) << c.name;
    }
}

TEST(ChartDestiny, NowLeavesOutWhatTheDateDoesNotHave) {
    struct Case {
        const char* today;
        std::vector<std::string> keys;  // of "Now"; empty: no "Now" at all
    };
    // 1902-06-10 4h, female: 火六局, the first 大限 from age 6.
    const Case cases[] = {
        {"1902-06-09", {}},                                                   // before the birth
        {"1902-06-10", {"Date", "NominalAge", "MinorBranch", "YearBranch"}},  // age 1
        {"2021-06-01", {"Date", "NominalAge", "DecadeBranch", "MinorBranch", "YearBranch"}},
        {"2026-12-13", {"Date", "NominalAge", "DecadeBranch", "YearBranch"}},  // 125
        {"2027-06-01", {"Date", "NominalAge", "YearBranch"}},                  // 126
    };
    for (const Case& c : cases) {
        // This is a plain TEST with no fixture, so the date is set and unset by hand around each
        // run.
        setenv("KELMORA_TODAY", c.today, 1);
        const Outcome r =
            run(runChart, {"--solar", "1902-6-10", "--hour", "4", "--female", "--json"});
        unsetenv("KELMORA_TODAY");
        ASSERT_EQ(r.status, kExitOk);
        const Json destiny = Json::parse(r.out).at("Destiny");
        EXPECT_EQ(destiny.at("FiveElements"), "火六局");
        if (c.keys.empty()) {
            EXPECT_FALSE(destiny.contains("Now")) << c.today;
            continue;
        }
        std::vector<std::string> keys;
        for (const auto& [key, value] : destiny.at("Now").items()) keys.push_back(key);
        EXPECT_EQ(keys, c.keys) << c.today;
        EXPECT_EQ(destiny.at("Now").at("Date"), c.today);
    }
}

TEST_F(Commands, ChartTextShowsTheTiming) {
    // This replaces the fixture's 2026-03-01 with 2026-12-13, which gives nominal age 52 and marks
    // the 44-53 财帛 大限 as current.
    setenv("KELMORA_TODAY", "2026-12-13", 1);
    const Outcome text = run(runChart, {"--solar", "1975-8-23", "--hour", "5", "--male"});
    EXPECT_EQ(text.status, kExitOk);
    for (const char* line :
         {"\n   命局  五行局：金四局  命主：武曲  身主：天同  身宫：迁移(亥)\n",
          "\n   行限  2026-12-13  虚岁：52  大限：财帛(丑)  小限：兄弟(辰)  流年：父母(午)\n",
          "\n大限：\n   4-13岁  命宫(巳) 辛巳  1978-1987年\n",
          "\n  44-53岁  财帛(丑) 己丑  2018-2027年  ← 当前\n",
          "\n114-123岁  父母(午) 壬午  2088-2097年\n"}) {
        EXPECT_NE(text.out.find(line), std::string::npos) << line << text.out;
    }
}

TEST(LeapMonthCommand, AsksTheLibrary) {
    struct Case {
        std::vector<std::string_view> args;
        int status;
        std::string out;
    };
    // Years with no leap month print 0; 1899 prints 0 with kExitOk, while 2200 prints 0 with
    // kExitRefused; a non-numeric, missing or extra argument prints nothing and is a usage error.
    const Case cases[] = {
        {{"2033"}, kExitOk, "11\n"}, {{"2020"}, kExitOk, "4\n"},      {{"2021"}, kExitOk, "0\n"},
        {{"1899"}, kExitOk, "0\n"},  {{"2200"}, kExitRefused, "0\n"}, {{"abc"}, kExitUsage, ""},
        {{}, kExitUsage, ""},        {{"2020", "5"}, kExitUsage, ""}, {{"2020x"}, kExitUsage, ""},
    };
    for (const Case& c : cases) {
        const Outcome r = run(runLeapMonth, c.args);
        EXPECT_EQ(r.status, c.status) << (c.args.empty() ? "" : c.args[0]);
        EXPECT_EQ(r.out, c.out) << (c.args.empty() ? "" : c.args[0]);
    }
    // Asking for help is not a mistake: the usage goes to standard output.
    const Outcome help = run(runLeapMonth, {"--help"});
    EXPECT_EQ(help.status, kExitOk);
    EXPECT_NE(help.out.find("leap-month"), std::string::npos);
    EXPECT_TRUE(help.err.empty());
}

}  // namespace
}  // namespace kelmora::cli
