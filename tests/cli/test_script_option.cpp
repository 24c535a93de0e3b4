// --script on the commands that print the chart's texts: a reading in
// traditional characters leaves OpenCC nothing to convert but the fixed words
// and the name, the name stays as typed, JSON stays 简体 unless asked, the
// store's choice is the default, and missing data falls back to 简体.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "chart/script_words.h"
#include "cli/commands.h"
#include "cli/json.h"
#include "platform/gbk.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "tests/cli/run_command.h"
#include "tests/platform/temp_folder.h"

namespace kelmora::cli {
namespace {

using testing::Outcome;
using testing::run;

// The resource path is shared by every reading in this file.
const std::string kLibrary = std::string(KELMORA_BUILD_DATA_DIR) + "/kelmora.res";

// store_ names a .reg file in the test's folder, which exists only once storeScript writes it.
// TearDown points KELMORA_REGISTRY at a missing path rather than unsetting it.
class ScriptOption : public kelmora::testing::TempFolder {
  protected:
    void SetUp() override {
        TempFolder::SetUp();
        setenv("KELMORA_TODAY", "2026-03-01", 1);
        store_ = (dir_ / "registry.reg").string();
        setenv("KELMORA_REGISTRY", store_.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("KELMORA_TODAY");
        unsetenv("KELMORA_OPENCC_DIR");
        setenv("KELMORA_REGISTRY", "/nonexistent/kelmora/registry.reg", 1);
        TempFolder::TearDown();
    }
    // createKey must return an empty string, then Frame/Script is written under kVorn20Key. A
    // failed ASSERT here returns only from this helper.
    void storeScript(const std::string& value) {
        ASSERT_EQ(platform::createKey(store_, platform::kVorn20Key), "");
        platform::RegIniFile store(store_, platform::kVorn20Key);
        ASSERT_TRUE(store.WriteString("Frame", "Script", value));
    }
    // The extra arguments are appended after a fixed birth, whose name defaults to 刘发.
    Outcome reading(std::vector<std::string_view> extra, const char* name = "刘发") {
        std::vector<std::string_view> args{"--name", name,     "--solar",     "1975-8-23", "--hour",
                                           "5",      "--male", "--resources", kLibrary};
        args.insert(args.end(), extra.begin(), extra.end());
        return run(runReading, args);
    }

    std::string store_;
};

std::vector<std::string> utf8Chars(const std::string& text) {
    std::vector<std::string> chars;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        // The lead byte gives the length: 0xF0 and up means 4 bytes, 0xE0 means 3, 0xC0 means 2,
        // anything else 1. For example, 刘 starts with 0xE5, so it takes 3 bytes.
        const std::size_t n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        chars.push_back(text.substr(at, n));
        at += n;
    }
    return chars;
}

TEST_F(ScriptOption, AReadingInTraditionalLeavesOpenCCOnlyTheFixedWordsAndTheName) {
    // OpenCC alone, without the program's table.
    const script::Loaded plain = script::loadConverter(script::Script::Tw, nullptr);
    ASSERT_TRUE(plain.converter) << plain.problem;
    // These are every character that occurs in the program's own traditional words.
    std::set<std::string> fixedChars;
    for (const auto& [simplified, traditional] : chart::traditionalWords()) {
        for (const std::string& c : utf8Chars(traditional)) fixedChars.insert(c);
    }
    const char* births[][3] = {{"1975-8-23", "5", "--male"}, {"1988-2-29", "23", "--female"},
                               {"1961-12-1", "0", "--male"}, {"2001-6-15", "12", "--female"},
                               {"1949-10-1", "9", "--male"}, {"1993-3-3", "17", "--female"},
                               {"1925-7-7", "2", "--male"},  {"2020-1-25", "20", "--female"}};
    for (const auto& birth : births) {
        const Outcome tw =
            run(runReading, {"--name", "刘发", "--solar", birth[0], "--hour", birth[1], birth[2],
                             "--script", "tw", "--resources", kLibrary});
        ASSERT_EQ(tw.status, kExitOk) << tw.err;
        const Outcome hans = run(runReading, {"--name", "刘发", "--solar", birth[0], "--hour",
                                              birth[1], birth[2], "--resources", kLibrary});
        EXPECT_NE(tw.out, hans.out);
        std::string text = tw.out;
        ASSERT_NE(text.find("姓名：刘发"), std::string::npos) << "the name as typed";
        // The name, kept as typed, is cut out first; plain OpenCC is then run over the rest of the
        // tw reading, round-tripped through GBK.
        text.erase(text.find("刘发"), std::string("刘发").size());
        const std::string again = gbk::toUtf8(plain.converter->convert(gbk::fromUtf8(text)));
        const auto ours = utf8Chars(text);
        const auto theirs = utf8Chars(again);
        // Equal counts let the two texts be compared character by character. Any character OpenCC
        // would still change must come from the program's fixed words.
        ASSERT_EQ(ours.size(), theirs.size());
        for (std::size_t i = 0; i < ours.size(); ++i) {
            if (ours[i] == theirs[i]) continue;
            EXPECT_TRUE(fixedChars.contains(ours[i]))
                << birth[0] << ": OpenCC would still turn " << ours[i] << " into " << theirs[i];
        }
    }
}

TEST_F(ScriptOption, TheNameStaysAsTypedInEveryScript) {
    for (const char* script : {"tw", "hk"}) {
        // 兔 appears both in the name and as the zodiac sign: the sign becomes 屬相：兔 and 性别 becomes
        // 性別, while the name stays 刘发兔. In JSON, DATA holds the name and sex as typed.
        const Outcome text = reading({"--script", script}, "刘发兔");
        EXPECT_NE(text.out.find("   姓名：刘发兔  性別：男"), std::string::npos) << text.out;
        EXPECT_NE(text.out.find("屬相：兔"), std::string::npos);
        const Json json = Json::parse(reading({"--script", script, "--json"}, "刘发兔").out);
        EXPECT_EQ(json["DATA"][0].get<std::string>(), "刘发兔");
        EXPECT_EQ(json["DATA"][1].get<std::string>(), "男");
    }
    const Outcome hk = reading({"--script", "hk"});
    EXPECT_NE(hk.out.find("【運程】"), std::string::npos) << hk.out;
}

TEST_F(ScriptOption, TheStoreChoosesTextButJsonStaysSimplifiedUnlessAsked) {
    // With tw in the store, text output uses it. Plain JSON stays simplified, JSON converts only
    // when --script is given, and --script hans overrides the store.
    storeScript("tw");
    EXPECT_NE(reading({}).out.find("陽曆："), std::string::npos) << "the store's script";
    const Json plainJson = Json::parse(reading({"--json"}).out);
    EXPECT_EQ(plainJson["header"][1].get<std::string>().find("陽"), std::string::npos);
    const Json asked = Json::parse(reading({"--json", "--script", "tw"}).out);
    EXPECT_NE(asked["header"][1].get<std::string>().find("陽曆："), std::string::npos);
    EXPECT_NE(reading({"--script", "hans"}).out.find("阳历："), std::string::npos);

    // An unknown stored value falls back to hans without complaint, but the same value given on
    // the command line is a usage error that lists the accepted values.
    storeScript("big5");
    EXPECT_NE(reading({}).out.find("阳历："), std::string::npos) << "an unknown value reads hans";
    const Outcome wrong = reading({"--script", "big5"});
    EXPECT_EQ(wrong.status, kExitUsage);
    EXPECT_NE(wrong.err.find("hans、tw 或 hk"), std::string::npos) << wrong.err;
}

TEST_F(ScriptOption, TheChartCommandFollowsWithTheNameAsTyped) {
    const std::vector<std::string_view> birth{"--name", "张龙", "--solar", "1975-8-23",
                                              "--hour", "5",    "--male"};
    auto chart = [&birth](std::vector<std::string_view> extra) {
        std::vector<std::string_view> args = birth;
        args.insert(args.end(), extra.begin(), extra.end());
        return run(runChart, args);
    };
    const Outcome tw = chart({"--script", "tw"});
    ASSERT_EQ(tw.status, kExitOk) << tw.err;
    EXPECT_NE(tw.out.find("姓名：张龙  性別：男"), std::string::npos) << tw.out;
    EXPECT_NE(tw.out.find("命宮(巳):  天相-平"), std::string::npos) << tw.out;
    // 財帛 and 命宮 are converted, while 丑 stays as it is.
    EXPECT_NE(tw.out.find("財帛(丑):  天府-旺"), std::string::npos) << "丑 is the branch";
    EXPECT_NE(tw.out.find("命盤："), std::string::npos);

    // With hk in the store, plain JSON keeps SignText simplified. Asked JSON converts SignText but
    // keeps Name as typed, and FiveElements reads the same in both scripts. --script with no value
    // is a usage error.
    storeScript("hk");
    EXPECT_NE(chart({}).out.find("陽曆："), std::string::npos) << "the store's script";
    const Json plain = Json::parse(chart({"--json"}).out);
    EXPECT_EQ(plain["SignText"].get<std::string>(), "处女座") << "JSON stays 简体";
    const Json asked = Json::parse(chart({"--json", "--script", "hk"}).out);
    EXPECT_EQ(asked["Name"].get<std::string>(), "张龙");
    EXPECT_EQ(asked["SignText"].get<std::string>(), "處女座");
    EXPECT_EQ(asked["Destiny"]["FiveElements"].get<std::string>(), "金四局");
    EXPECT_EQ(chart({"--script"}).status, kExitUsage);
}

TEST_F(ScriptOption, ThePeopleListConvertsItsWordsButNotNamesAndNotes) {
    setenv("KELMORA_PEOPLE_DB", (dir_ / "people.db").c_str(), 1);
    ASSERT_EQ(run(runPeople, {"add", "--name", "张龙", "--solar", "1975-8-23", "--hour", "5",
                              "--male", "--note", "老同学，爱听戏"})
                  .status,
              kExitOk);
    const Outcome tw = run(runPeople, {"list", "--script", "tw"});
    // The variable is unset right after the list and before the asserts, because TearDown does not
    // clear KELMORA_PEOPLE_DB.
    unsetenv("KELMORA_PEOPLE_DB");
    ASSERT_EQ(tw.status, kExitOk) << tw.err;
    EXPECT_EQ(tw.out.substr(0, tw.out.find('\n')), "編號\t姓名\t性別\t生辰\t備註");
    EXPECT_NE(tw.out.find("\t张龙\t男\t陽曆1975年8月23日5時"), std::string::npos) << tw.out;
    EXPECT_NE(tw.out.find("\t老同学，爱听戏\n"), std::string::npos) << "the note as typed";
}

TEST_F(ScriptOption, MissingDataSaysSoOnceAndPrintsSimplified) {
    // KELMORA_OPENCC_DIR points at the test's folder, where no OpenCC files were written. An hk
    // reading must still exit with kExitOk and print simplified text, and find equal to rfind
    // means OpenCC is named exactly once on standard error.
    setenv("KELMORA_OPENCC_DIR", dir_.c_str(), 1);
    const Outcome out = reading({"--script", "hk"});
    EXPECT_EQ(out.status, kExitOk);
    EXPECT_NE(out.out.find("阳历："), std::string::npos);
    EXPECT_NE(out.err.find("OpenCC"), std::string::npos) << out.err;
    EXPECT_EQ(out.err.find("OpenCC"), out.err.rfind("OpenCC")) << "one message";
}

}  // namespace
}  // namespace kelmora::cli
