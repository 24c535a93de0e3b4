// kelmora-cli reading and rules, run in-process: the shape of their answers
// and that they agree with the program's own composition and matcher.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/data_dir.h"
#include "app/setup.h"
#include "chart/reading_rules.h"
#include "chart/result_settings.h"
#include "cli/commands.h"
#include "cli/json.h"
#include "platform/gbk.h"
#include "platform/settings_store.h"
#include "tests/cli/run_command.h"
#include "tests/platform/temp_folder.h"
#include "tests/support/scoped_env.h"

namespace kelmora::cli {
namespace {

using testing::Outcome;
using testing::run;

// The environment is set by members, so it holds for each test's whole run. The fixed date and the
// absent store make every answer reproducible.
class ReadingCommands : public ::testing::Test {
  protected:
    const kelmora::testing::ScopedEnv today_{"KELMORA_TODAY", "2026-03-01"};
    // A store that does not exist: the installer's values apply.
    const kelmora::testing::ScopedEnv store_{"KELMORA_REGISTRY",
                                             "/nonexistent/kelmora/registry.reg"};
};

TEST_F(ReadingCommands, ReadingAsJsonCarriesEveryPart) {
    // The reading's texts come from kelmora.res in the build's data folder, given explicitly with
    // --resources.
    const std::string library = std::string(KELMORA_BUILD_DATA_DIR) + "/kelmora.res";
    const Outcome o = run(runReading, {"--name", "张三", "--solar", "1975-8-23", "--hour", "5",
                                       "--male", "--json", "--resources", library});
    ASSERT_EQ(o.status, kExitOk) << o.err;
    const Json v = Json::parse(o.out);
    ASSERT_EQ(v.at("DATA").size(), 35u);
    EXPECT_EQ(v.at("DATA")[0], "张三");
    EXPECT_EQ(v.at("header").size(), 3u);
    // rfind with start 0 equal to 0 is a starts-with check: the map must open with the life-palace
    // line.
    EXPECT_EQ(v.at("map").get<std::string>().rfind("命宫(巳):  天相-平  天马-平\n", 0), 0u);
    EXPECT_EQ(v.at("labels").at("lbSolar"), "1975年8月23日5时");
    EXPECT_EQ(v.at("labels").at("lbLunar"), "一九七五年七月十七日卯时");
    EXPECT_EQ(v.at("labels").at("lbWeigh"), "三两六钱");
    // Each of the five sections must carry at least one raw text and at least one row.
    for (const char* section : {"character", "love", "career", "luck_this", "luck_next"}) {
        const Json& s = v.at("sections").at(section);
        EXPECT_GE(s.at("raw").size(), 1u) << section;
        EXPECT_GE(s.at("rows").get<int>(), 1) << section;
    }
    // The installer's rule ranges: texts of the rule table, not the four
    // section defaults alone.
    EXPECT_GT(v.at("sections").at("character").at("raw").size(), 1u);
    EXPECT_TRUE(v.contains("verse"));
    EXPECT_LE(v.at("total_rows").get<int>(), 30);
}

// On an account where the program never ran (no settings store, as right
// after installing the package) the command line reads as it does once the
// installer step has run, and writes nothing.
TEST_F(ReadingCommands, AFreshAccountReadsAsAnInstalledOne) {
    // The process id keeps parallel test processes from sharing one home. Any leftover folder from
    // an earlier run is removed first.
    const std::filesystem::path home = std::filesystem::temp_directory_path() /
                                       ("kelmora-fresh-home-" + std::to_string(::getpid()));
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    // HOME is replaced and the four variables are unset, so every default location follows from
    // the fresh home alone.
    setenv("HOME", home.c_str(), 1);
    for (const char* name :
         {"KELMORA_REGISTRY", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "KELMORA_HOME"})
        unsetenv(name);
    const std::vector<std::string_view> birth{"--solar", "1975-8-23", "--hour",
                                              "5",       "--male",    "--json"};

    // A first run with nothing set up must succeed silently and must not create ~/.config.
    const Outcome fresh = run(runReading, birth);
    ASSERT_EQ(fresh.status, kExitOk) << fresh.err;
    EXPECT_EQ(fresh.err, "");
    EXPECT_FALSE(std::filesystem::exists(home / ".config")) << "the store is never written";

    // runSetup writes the store under the fresh home. The same reading must then match the fresh
    // run byte for byte, and love having more than one raw text shows that the fresh run already
    // used rule texts.
    ASSERT_TRUE(app::runSetup(platform::defaultRegistryPath(), app::programDataDir(),
                              app::userPlaylistPath())
                    .ok());
    ASSERT_TRUE(std::filesystem::exists(home / ".config" / "kelmora" / "registry.reg"));
    const Outcome installed = run(runReading, birth);
    EXPECT_EQ(fresh.out, installed.out);
    EXPECT_GT(Json::parse(fresh.out).at("sections").at("love").at("raw").size(), 1u);
    std::filesystem::remove_all(home);
}

TEST_F(ReadingCommands, RulesListTheTableAndTheMatchesOfABirth) {
    // With no arguments the command prints the rule table, one header row and then tab-separated
    // rows. Because the header sits at index 0, row index 480 holds id 480.
    const Outcome table = run(runRules, {});
    ASSERT_EQ(table.status, kExitOk) << table.err;
    std::istringstream lines(table.out);
    std::string line;
    std::vector<std::string> rows;
    while (std::getline(lines, line)) rows.push_back(line);
    ASSERT_EQ(rows.size(), 509u);
    EXPECT_EQ(rows[0],
              "id\tsection\tconditions\tstar\tbranches\tbrightness\tsex\tcompanions\tactive");
    EXPECT_EQ(rows[480], "480\tL\tCE\t*\t*\t陷\t*\t擎羊-陀罗-化忌-天刑\t1");

    // --match prints one line per section: the section key, the palace text it examined, and the
    // matched ids separated by spaces.
    const Outcome match =
        run(runRules, {"--match", "--solar", "1975-8-23", "--hour", "5", "--male"});
    ASSERT_EQ(match.status, kExitOk) << match.err;
    // The ids are the ones the matcher accepts for the palace the section
    // examines, whatever the table's rows say today.
    const std::string palace = "命宫(巳):  天相-平  天马-平";
    // The expected ids come from calling chart::MatchRule directly on the palace and the sex, both
    // converted to GBK. The check therefore follows the matcher rather than a fixed list.
    std::string ids;
    for (int id = 1; id < 271; ++id) {
        if (!chart::MatchRule(id, gbk::fromUtf8(palace), gbk::fromUtf8("男"))) continue;
        ids += (ids.empty() ? "" : " ") + std::to_string(id);
    }
    ASSERT_FALSE(ids.empty());
    EXPECT_NE(match.out.find("character\t" + palace + "\t" + ids + "\n"), std::string::npos)
        << match.out;
    EXPECT_NE(match.out.find("luck_this\t"), std::string::npos);

    // A birth after the fixture's KELMORA_TODAY of 2026-03-01 must be refused by --match.
    EXPECT_EQ(run(runRules, {"--match", "--solar", "2031-1-1", "--hour", "5", "--male"}).status,
              kExitRefused);
}

TEST_F(ReadingCommands, NoLuckForYearsBeforeTheBirth) {
    // This local ScopedEnv is made after the fixture's today_, so it overrides 2026-03-01 for this
    // test.
    const kelmora::testing::ScopedEnv today("KELMORA_TODAY", "2026-12-13");
    struct Case {
        const char* date;
        bool unbornThis;
        bool unbornNext;
    };
    // Lunar 2027 begins on 2027-02-06, lunar 2028 on 2028-01-26.
    const Case cases[] = {
        {"2028-5-1", true, true},
        {"2027-3-1", true, false},
        {"2027-1-20", false, false},
    };
    // An unborn section must be exactly this one text; any other section must be non-empty and
    // must not mention 尚未出生 anywhere.
    const Json unborn = Json::array({"（尚未出生）"});
    for (const Case& c : cases) {
        const Outcome o = run(runReading, {"--solar", c.date, "--hour", "5", "--female", "--json"});
        ASSERT_EQ(o.status, kExitOk) << o.err;
        const Json sections = Json::parse(o.out).at("sections");
        for (const auto& [key, isUnborn] :
             {std::pair{"luck_this", c.unbornThis}, std::pair{"luck_next", c.unbornNext}}) {
            const Json& raw = sections.at(key).at("raw");
            if (isUnborn) {
                EXPECT_EQ(raw, unborn) << c.date << " " << key;
            } else {
                EXPECT_FALSE(raw.empty()) << c.date << " " << key;
                EXPECT_EQ(raw.dump().find("尚未出生"), std::string::npos) << c.date << " " << key;
            }
        }
    }
}

// Before each test, the fixture writes a .reg store holding the installer's rule-range values
// under the Result key and points KELMORA_REGISTRY at it.
class StarNames : public kelmora::testing::TempFolder {
  protected:
    void SetUp() override {
        TempFolder::SetUp();
        // The installer's rule ranges, so every reading shows rule texts.
        std::string store =
            "Windows Registry Editor Version 5.00\r\n\r\n"
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vorn]\r\n\r\n"
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vorn\\Vorn2.0]\r\n\r\n"
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vorn\\Vorn2.0\\Result]\r\n";
        for (const auto& [name, value] : chart::installedRuleRangeValues())
            store += "\"" + std::string(name) + "\"=\"" + value + "\"\r\n";
        const auto file = dir_ / "registry.reg";
        // Binary mode writes the \r\n line ends exactly as built.
        std::ofstream(file, std::ios::binary) << store;
        // registry_ is optional so it can be set only once the file exists in dir_. TearDown
        // resets it before the folder is removed.
        registry_.emplace("KELMORA_REGISTRY", file.c_str());
    }
    void TearDown() override {
        registry_.reset();
        TempFolder::TearDown();
    }

    const kelmora::testing::ScopedEnv today_{"KELMORA_TODAY", "2026-12-13"};
    std::optional<kelmora::testing::ScopedEnv> registry_;
};

// Every star is placed in every chart, so every answer spells all 38 names.
TEST_F(StarNames, EveryAnswerSpellsTheStandardNames) {
    // A fixed seed makes the 300 births the same on every run: years 1900 to 2029, days 1 to 28,
    // every third birth male, and odd indexes lunar.
    std::mt19937 random(20261213);
    std::string births;
    for (int i = 0; i < 300; ++i) {
        const int year = 1900 + static_cast<int>(random() % 130);
        const bool lunar = i % 2 == 1;
        births += "{\"male\":" + std::to_string(i % 3 == 0) +
                  ",\"lunar\":" + std::to_string(lunar) + ",\"y\":" + std::to_string(year) +
                  ",\"m\":" + std::to_string(1 + random() % 12) +
                  ",\"d\":" + std::to_string(1 + random() % 28) +
                  ",\"hour\":" + std::to_string(random() % 24) + "}\n";
    }
    const std::string library = std::string(KELMORA_BUILD_DATA_DIR) + "/kelmora.res";
    // A batch of readings, the rule table, a chart and a text reading are all checked; none may
    // contain the three old spellings, and each must contain the standard names.
    const Outcome readings = run(runReading, {"--batch", "--resources", library}, births);
    const Outcome table = run(runRules, {});
    const Outcome chart = run(runChart, {"--solar", "1975-8-23", "--hour", "5", "--male"});
    const Outcome text =
        run(runReading, {"--solar", "1975-8-23", "--hour", "5", "--male", "--resources", library});
    for (const Outcome* o : {&readings, &table, &chart, &text}) {
        ASSERT_EQ(o->status, kExitOk) << o->err;
        for (const char* old : {"紫薇", "天边", "红马"})
            EXPECT_EQ(o->out.find(old), std::string::npos) << old;
        for (const char* name : {"紫微", "天钺", "红鸾"})
            EXPECT_NE(o->out.find(name), std::string::npos) << name;
    }
    // No batch answer may carry an "error" key. Only the first 400 characters are shown on
    // failure.
    EXPECT_EQ(readings.out.find("\"error\""), std::string::npos) << readings.out.substr(0, 400);
}

}  // namespace
}  // namespace kelmora::cli
