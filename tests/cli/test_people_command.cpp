// kelmora-cli people, run in-process on a real SQLite file in a temporary
// folder: the subcommands and their exit statuses, list lines that the batch
// commands take as they are, round trips of 1,000 people through both file
// formats, and a damaged file refused by name.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "cli/commands.h"
#include "cli/json.h"
#include "tests/cli/run_command.h"
#include "tests/platform/temp_folder.h"

namespace kelmora::cli {
namespace {

namespace fs = std::filesystem;
using kelmora::testing::readFile;
using testing::Outcome;
using testing::run;

// Each test gets its own temporary folder. KELMORA_PEOPLE_DB points the command at a database file
// inside it, and KELMORA_TODAY is fixed to one date, so a run depends neither on the real clock
// nor on another test's file.
class PeopleCommand : public kelmora::testing::TempFolder {
  protected:
    // The base SetUp runs first because it makes dir_, which the database path and every path()
    // argument are built on.
    void SetUp() override {
        TempFolder::SetUp();
        useFile(dir_ / "people.db");
        setenv("KELMORA_TODAY", "2026-03-01", 1);
    }
    // Both variables are unset before the base removes the folder, so a later test in the same
    // process never finds KELMORA_PEOPLE_DB naming a removed file, including one a test switched
    // to with useFile.
    void TearDown() override {
        unsetenv("KELMORA_PEOPLE_DB");
        unsetenv("KELMORA_TODAY");
        TempFolder::TearDown();
    }
    // The overwrite flag 1 replaces any earlier value, so a test can move to a fresh, empty
    // database partway through; the next people() call uses the new file.
    void useFile(const fs::path& file) { setenv("KELMORA_PEOPLE_DB", file.c_str(), 1); }

    // Runs the people command in-process with these arguments and gives it input as standard
    // input, which is empty unless a test passes text.
    Outcome people(std::vector<std::string_view> args, const std::string& input = "") {
        return run(runPeople, std::move(args), input);
    }
    // Builds an absolute path inside the test's folder, for arguments the command opens or writes.
    std::string path(const char* name) const { return (dir_ / name).string(); }
};

TEST_F(PeopleCommand, AddsListsShowsAndRemovesWithTheUsualStatuses) {
    // The same birth and name without a note. Adding withNote first and this second shows that a
    // kept person is recognised even though the notes differ.
    const std::vector<std::string_view> zhang{"add",       "--name", "张三", "--solar",
                                              "1975-3-16", "--hour", "8",    "--male"};
    std::vector<std::string_view> withNote = zhang;
    withNote.insert(withNote.end(), {"--note", "老朋友"});
    Outcome o = people(withNote);
    ASSERT_EQ(o.status, kExitOk) << o.err;
    EXPECT_EQ(o.out, "1\n");
    // A second add of someone already kept is not an error: it exits with kExitOk, prints the
    // existing id 1 and warns on standard error.
    o = people(zhang);
    EXPECT_EQ(o.status, kExitOk);
    EXPECT_EQ(o.out, "1\n") << "kept before: the same id";
    EXPECT_NE(o.err.find("already kept"), std::string::npos);

    // The .txt extension is what this test gives export to refuse as a usage error, and
    // missing.csv is never created, so importing it is refused.
    const std::string text = path("a.txt"), missing = path("missing.csv");
    struct Case {
        std::vector<std::string_view> args;
        int status;
    };
    // kExitUsage covers malformed arguments: no --hour, --note without a value, a flag add or list
    // does not take, an id that is not a number or is zero, an unknown subcommand, or none at all.
    // kExitRefused covers well-formed requests the data cannot meet: a February 30, an id not
    // kept, a file that is not there.
    const Case cases[] = {
        {{"add", "--solar", "1975-2-30", "--hour", "8", "--male"}, kExitRefused},
        {{"add", "--solar", "1975-3-16", "--male"}, kExitUsage},
        {{"add", "--solar", "1975-3-16", "--hour", "8", "--male", "--note"}, kExitUsage},
        {{"add", "--solar", "1975-3-16", "--hour", "8", "--male", "--json"}, kExitUsage},
        {{"show", "9"}, kExitRefused},
        {{"show", "x"}, kExitUsage},
        {{"show", "0"}, kExitUsage},
        {{"show"}, kExitUsage},
        {{"remove", "9"}, kExitRefused},
        {{"list", "--csv"}, kExitUsage},
        {{"export", text}, kExitUsage},
        {{"import", missing}, kExitRefused},
        {{"frob"}, kExitUsage},
        {{}, kExitUsage},
    };
    for (const Case& c : cases) {
        std::vector<std::string_view> args = c.args;
        // The streamed subcommand names the failing case; the empty case prints nothing.
        EXPECT_EQ(people(args).status, c.status) << (args.empty() ? "" : args[0]);
    }

    // With one person kept, the whole output parses as a single object. The keys are compared in
    // the order items() yields them, so field order is checked as well as field names.
    o = people({"list", "--json"});
    ASSERT_EQ(o.status, kExitOk);
    const Json listed = Json::parse(o.out);
    std::vector<std::string> keys;
    for (const auto& item : listed.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "name", "male", "lunar", "leap", "y", "m", "d",
                                              "hour", "note", "created"}));
    // The note from the first add survives the second add, which had none.
    EXPECT_EQ(listed.at("note"), "老朋友");
    // show prints exactly the line list --json printed for that person.
    EXPECT_EQ(people({"show", "1"}).out, o.out);
    // Plain list lines are tab-separated, with the sex as 男 and the birth written as 阳历 date plus
    // hour.
    EXPECT_NE(people({"list"}).out.find("张三\t男\t阳历1975年3月16日8时"), std::string::npos);

    EXPECT_EQ(people({"remove", "1"}).status, kExitOk);
    // The id is gone after the first remove, so the second is refused, and list --json then prints
    // nothing at all, not an empty array.
    EXPECT_EQ(people({"remove", "1"}).status, kExitRefused);
    EXPECT_EQ(people({"list", "--json"}).out, "");
}

// On a store that was never made, list succeeds, show finds no id 1, export writes an empty JSON
// array, and none of them creates people.db.
TEST_F(PeopleCommand, CommandsThatReadNeverMakeTheFile) {
    EXPECT_EQ(people({"list"}).status, kExitOk);
    EXPECT_EQ(people({"show", "1"}).status, kExitRefused);
    EXPECT_EQ(people({"export", path("none.json")}).status, kExitOk);
    EXPECT_EQ(readFile(dir_ / "none.json"), "[]\n");
    EXPECT_FALSE(fs::exists(dir_ / "people.db"));
}

TEST_F(PeopleCommand, ListedLinesAreBatchLinesAsTheyAre) {
    people({"add", "--name", "张三", "--solar", "1975-3-16", "--hour", "8", "--male"});
    // A lunar leap-month birth at hour 23, with a name holding a four-byte UTF-8 character, tests
    // that such lines pass through unchanged.
    people({"add", "--name", "李𠀀", "--lunar", "2020-4-10", "--leap", "--hour", "23", "--female"});
    const std::string lines = people({"list", "--json"}).out;
    // Every line of list --json goes to chart --batch as it stands, with no reshaping between the
    // two commands.
    const Outcome charts = run(runChart, {"--batch"}, lines);
    ASSERT_EQ(charts.status, kExitOk);
    std::istringstream answers(charts.out);
    std::string answer;
    int count = 0;
    // There must be exactly one answer line per person, each valid JSON and none carrying an
    // "error" key.
    for (; std::getline(answers, answer); ++count) {
        const Json chart = Json::parse(answer);
        EXPECT_FALSE(chart.contains("error")) << answer;
    }
    EXPECT_EQ(count, 2);
    // The second answer begins after the first newline. LunarLeap 1 shows that --leap survived the
    // trip, and the solar month expected for leap fourth month 2020 is 6.
    const Json second = Json::parse(charts.out.substr(charts.out.find('\n') + 1));
    EXPECT_EQ(second.at("LunarLeap"), 1);
    EXPECT_EQ(second.at("SolarMonth"), 6);
}

/// 1,000 people whose names and notes hold what files find hard.
std::string thousandPeople() {
    // The names hold a comma, quotes, four-byte characters, a space, text starting with "=", and
    // letters with diacritics. Appending i keeps all 1,000 names distinct, so the import can
    // report none as already kept.
    const char* names[] = {"张三,李四", "\"老三\"", "𠀀𪚥", "王 五", "=A1+1", "Ölçü"};
    Json array = Json::array();
    // Each field cycles on its own modulus: years 1901 to 2020, months 1 to 12, days 1 to 28 so
    // every solar date exists, and hours 0 to 23. Every third birth is lunar, and every fifth note
    // (200 of them) holds CRLF, a comma and quotes.
    for (int i = 0; i < 1000; ++i) {
        array.push_back(Json{{"name", std::string(names[i % 6]) + std::to_string(i)},
                             {"male", i % 2},
                             {"lunar", i % 3 == 0 ? 1 : 0},
                             {"leap", 0},
                             {"y", 1901 + i % 120},
                             {"m", 1 + i % 12},
                             {"d", 1 + i % 28},
                             {"hour", i % 24},
                             {"note", i % 5 == 0 ? "第一行\r\n第二行, \"引号\"" : ""},
                             {"created", "2020-01-02T03:04:05"}});
    }
    return array.dump();
}

TEST_F(PeopleCommand, RoundTripsAThousandPeopleThroughBothFormats) {
    std::ofstream(dir_ / "in.json") << thousandPeople();
    Outcome o = people({"import", path("in.json")});
    ASSERT_EQ(o.status, kExitOk) << o.err;
    EXPECT_NE(o.out.find("imported 1000, already kept 0, skipped 0"), std::string::npos) << o.out;
    // This listing, ids and created times included, is the reference that each re-imported copy
    // must match byte for byte.
    const std::string original = people({"list", "--json"}).out;
    ASSERT_EQ(people({"export", path("out.csv")}).status, kExitOk);
    ASSERT_EQ(people({"export", path("out.json")}).status, kExitOk);

    for (const char* exported : {"out.csv", "out.json"}) {
        // Each format is imported into a fresh database named after it, for example out.csv.db, so
        // the two round trips do not see each other's rows.
        useFile(dir_ / (std::string(exported) + ".db"));
        o = people({"import", path(exported)});
        ASSERT_EQ(o.status, kExitOk) << o.err;
        EXPECT_EQ(people({"list", "--json"}).out, original) << exported;
        // Importing the same file again adds nothing: all 1,000 are found already kept, the status
        // stays kExitOk, and the listing is unchanged.
        o = people({"import", path(exported)});
        EXPECT_EQ(o.status, kExitOk) << "importing twice is no fault";
        EXPECT_NE(o.out.find("imported 0, already kept 1000"), std::string::npos) << o.out;
        EXPECT_EQ(people({"list", "--json"}).out, original) << "one copy";
    }
}

TEST_F(PeopleCommand, NamesEachSkippedEntryAndImportsTheRest) {
    std::ofstream(dir_ / "in.csv") << "\xEF\xBB\xBFname,male,lunar,leap,y,m,d,hour,note,created\r\n"
                                      "甲,1,0,0,1990,1,1,1,,\r\n"
                                      "乙,1,0,0,1990,2,30,1,,\r\n";
    Outcome o = people({"import", path("in.csv")});
    EXPECT_EQ(o.status, kExitRefused);
    EXPECT_NE(o.err.find("第 3 行 (line 3)"), std::string::npos) << o.err;
    EXPECT_NE(o.out.find("imported 1"), std::string::npos);

    // Entries are counted from 1. The second entry lacks m, d and hour and is skipped, while the
    // first, which has no name, is kept.
    std::ofstream(dir_ / "in.json") << "[{\"y\":1990,\"m\":1,\"d\":1,\"hour\":1},{\"y\":1990}]";
    o = people({"import", path("in.json")});
    EXPECT_EQ(o.status, kExitRefused);
    EXPECT_NE(o.err.find("第 2 项 (entry 2)"), std::string::npos) << o.err;

    // Files that cannot be read as a whole, broken JSON or a CSV header without the expected
    // fields, are refused with "nothing was imported" and add no rows.
    std::ofstream(dir_ / "bad.json") << "[not json";
    std::ofstream(dir_ / "bad.csv") << "nothing,useful\r\n";
    for (const std::string& bad : {path("bad.json"), path("bad.csv")}) {
        o = people({"import", bad});
        EXPECT_EQ(o.status, kExitRefused) << bad;
        EXPECT_NE(o.err.find("nothing was imported"), std::string::npos) << o.err;
    }
    std::istringstream listed(people({"list", "--json"}).out);
    std::string line;
    int count = 0;
    while (std::getline(listed, line)) ++count;
    // Only 甲 and the first JSON entry are kept, one listed line each.
    EXPECT_EQ(count, 2) << "甲, and the first entry of the JSON file";
}

TEST_F(PeopleCommand, RefusesADamagedFileByNameAndLeavesItAlone) {
    // The file begins like an SQLite header but is not a database. list, add and import must each
    // be refused with this path on standard error, and the file's bytes must be unchanged
    // afterwards.
    std::ofstream(dir_ / "people.db") << "SQLite format 3 - not really";
    const std::string before = readFile(dir_ / "people.db");
    const std::string csvFile = path("x.csv");
    // This CSV is valid, so the only thing that can refuse the import is the damaged database.
    std::ofstream(csvFile) << "y,m,d,hour\r\n1990,1,1,1\r\n";
    for (std::vector<std::string_view> args :
         {std::vector<std::string_view>{"list"},
          {"add", "--solar", "1975-3-16", "--hour", "8", "--male"},
          {"import", csvFile}}) {
        const Outcome o = people(args);
        EXPECT_EQ(o.status, kExitRefused) << args[0];
        EXPECT_NE(o.err.find((dir_ / "people.db").string()), std::string::npos) << o.err;
    }
    EXPECT_EQ(readFile(dir_ / "people.db"), before);
}

}  // namespace
}  // namespace kelmora::cli
