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

namespace kelmora::cli {
namespace {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

Outcome run(Command command, std::vector<std::string_view> args) {
    std::istringstream in;
    std::ostringstream out, err;
    const int status = command(args, CommandIo{in, out, err});
    return Outcome{status, out.str(), err.str()};
}

class ReadingCommands : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("KELMORA_TODAY", "2026-03-01", 1);
        // A store that does not exist: the "Result" defaults apply.
        setenv("KELMORA_REGISTRY", "/nonexistent/kelmora/registry.reg", 1);
    }
    void TearDown() override { unsetenv("KELMORA_TODAY"); }
};

TEST_F(ReadingCommands, ReadingAsJsonCarriesEveryPart) {
    const std::string library = std::string(KELMORA_BUILD_DATA_DIR) + "/kelmora.res";
    const Outcome o = run(runReading, {"--name", "张三", "--solar", "1975-8-23", "--hour", "5",
                                       "--male", "--json", "--resources", library});
    ASSERT_EQ(o.status, kExitOk) << o.err;
    const auto v = json::parse(o.out);
    ASSERT_TRUE(v) << o.out;
    ASSERT_NE(v->find("DATA"), nullptr);
    ASSERT_EQ(v->find("DATA")->asArray()->size(), 35u);
    EXPECT_EQ(*(*v->find("DATA")->asArray())[0].asString(), "张三");
    EXPECT_EQ(v->find("header")->asArray()->size(), 3u);
    EXPECT_EQ(v->find("map")->asString()->rfind("命宫(巳):  天相-平  天马-平\n", 0), 0u);
    EXPECT_EQ(*v->find("labels")->find("lbSolar")->asString(), "1975年8月23日5时");
    EXPECT_EQ(*v->find("labels")->find("lbLunar")->asString(), "一九七五年七月十七日卯时");
    EXPECT_EQ(*v->find("labels")->find("lbWeigh")->asString(), "三两六钱");
    for (const char* section : {"character", "love", "career", "luck_this", "luck_next"}) {
        const json::Value* s = v->find("sections")->find(section);
        ASSERT_NE(s, nullptr) << section;
        // Default ranges (1, 1): every section holds its default text.
        EXPECT_EQ(s->find("raw")->asArray()->size(), 1u) << section;
        EXPECT_GE(s->find("rows")->asInteger().value_or(0), 1) << section;
    }
    EXPECT_NE(v->find("verse"), nullptr);
    EXPECT_EQ(v->find("total_rows")->asInteger().value_or(0), 5);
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
