// kelmora-cli reading and rules, run in-process: the shape of their answers
// and that they agree with the program's own composition and matcher.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/data_dir.h"
#include "app/setup.h"
#include "chart/reading_rules.h"
#include "cli/commands.h"
#include "cli/json.h"
#include "platform/gbk.h"
#include "platform/settings_store.h"
#include "tests/cli/run_command.h"

namespace kelmora::cli {
namespace {

using testing::Outcome;
using testing::run;

class ReadingCommands : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("KELMORA_TODAY", "2026-03-01", 1);
        // A store that does not exist: the installer's values apply.
        setenv("KELMORA_REGISTRY", "/nonexistent/kelmora/registry.reg", 1);
    }
    void TearDown() override { unsetenv("KELMORA_TODAY"); }
};

TEST_F(ReadingCommands, ReadingAsJsonCarriesEveryPart) {
    const std::string library = std::string(KELMORA_BUILD_DATA_DIR) + "/kelmora.res";
    const Outcome o = run(runReading, {"--name", "张三", "--solar", "1975-8-23", "--hour", "5",
                                       "--male", "--json", "--resources", library});
    ASSERT_EQ(o.status, kExitOk) << o.err;
    const Json v = Json::parse(o.out);
    ASSERT_EQ(v.at("DATA").size(), 35u);
    EXPECT_EQ(v.at("DATA")[0], "张三");
    EXPECT_EQ(v.at("header").size(), 3u);
    EXPECT_EQ(v.at("map").get<std::string>().rfind("命宫(巳):  天相-平  天马-平\n", 0), 0u);
    EXPECT_EQ(v.at("labels").at("lbSolar"), "1975年8月23日5时");
    EXPECT_EQ(v.at("labels").at("lbLunar"), "一九七五年七月十七日卯时");
    EXPECT_EQ(v.at("labels").at("lbWeigh"), "三两六钱");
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
    const std::filesystem::path home = std::filesystem::temp_directory_path() /
                                       ("kelmora-fresh-home-" + std::to_string(::getpid()));
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    setenv("HOME", home.c_str(), 1);
    for (const char* name :
         {"KELMORA_REGISTRY", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "KELMORA_HOME"})
        unsetenv(name);
    const std::vector<std::string_view> birth{"--solar", "1975-8-23", "--hour",
                                              "5",       "--male",    "--json"};

    const Outcome fresh = run(runReading, birth);
    ASSERT_EQ(fresh.status, kExitOk) << fresh.err;
    EXPECT_EQ(fresh.err, "");
    EXPECT_FALSE(std::filesystem::exists(home / ".config")) << "the store is never written";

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

    const Outcome match =
        run(runRules, {"--match", "--solar", "1975-8-23", "--hour", "5", "--male"});
    ASSERT_EQ(match.status, kExitOk) << match.err;
    // The ids are the ones the matcher accepts for the palace the section
    // examines, whatever the table's rows say today.
    const std::string palace = "命宫(巳):  天相-平  天马-平";
    std::string ids;
    for (int id = 1; id < 271; ++id) {
        if (!chart::MatchRule(id, gbk::fromUtf8(palace), gbk::fromUtf8("男"))) continue;
        ids += (ids.empty() ? "" : " ") + std::to_string(id);
    }
    ASSERT_FALSE(ids.empty());
    EXPECT_NE(match.out.find("character\t" + palace + "\t" + ids + "\n"), std::string::npos)
        << match.out;
    EXPECT_NE(match.out.find("luck_this\t"), std::string::npos);

    EXPECT_EQ(run(runRules, {"--match", "--solar", "2031-1-1", "--hour", "5", "--male"}).status,
              kExitRefused);
}

}  // namespace
}  // namespace kelmora::cli
