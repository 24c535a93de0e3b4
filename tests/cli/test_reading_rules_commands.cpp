// kelmora-cli reading and rules, run in-process: the shape of their answers
// and that they agree with the program's own composition and matcher.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "chart/reading_rules.h"
#include "cli/commands.h"
#include "cli/json.h"
#include "platform/gbk.h"
#include "tests/cli/run_command.h"
#include "tests/support/scoped_env.h"

namespace kelmora::cli {
namespace {

using testing::Outcome;
using testing::run;

class ReadingCommands : public ::testing::Test {
  protected:
    const kelmora::testing::ScopedEnv today_{"KELMORA_TODAY", "2026-03-01"};
    // A store that does not exist: the "Result" defaults apply.
    const kelmora::testing::ScopedEnv store_{"KELMORA_REGISTRY",
                                             "/nonexistent/kelmora/registry.reg"};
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
        // Default ranges (1, 1): every section holds its default text.
        EXPECT_EQ(s.at("raw").size(), 1u) << section;
        EXPECT_GE(s.at("rows").get<int>(), 1) << section;
    }
    EXPECT_TRUE(v.contains("verse"));
    EXPECT_EQ(v.at("total_rows"), 5);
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
