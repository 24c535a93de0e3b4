/*
 * Checks the script converter: the names of the three scripts, how loadConverter builds a
 * Converter from OpenCC configurations plus an optional table of fixed words, and what convert,
 * convertInPlace and convertAround return on GBK-encoded text. The helpers shown and load fail the
 * test when loading reports a problem, and every text passed through shown also checks that the
 * copying and in-place conversions agree. A temporary folder holding no data checks that a missing
 * or damaged configuration yields a problem text instead of a converter.
 */
#include "platform/script.h"

#include <gtest/gtest.h>

#include "platform/gbk.h"
#include "temp_folder.h"

namespace kelmora::script {
namespace {

// The text converted, checked to be the same converted in place.
std::string shown(const Converter& converter, std::string_view utf8) {
    // Conversion works on GBK bytes, so the UTF-8 literal is encoded first and the result decoded
    // back for comparison with UTF-8 expectations.
    const std::string converted = converter.convert(gbk::fromUtf8(utf8));
    std::string inPlace = gbk::fromUtf8(utf8);
    converter.convertInPlace(inPlace);
    EXPECT_EQ(inPlace, converted) << utf8;
    return gbk::toUtf8(converted);
}

Converter load(Script script, std::shared_ptr<const FixedWords> words = nullptr) {
    Loaded loaded = loadConverter(script, std::move(words));
    EXPECT_TRUE(loaded.converter) << loaded.problem;
    // A failed load is already reported above; falling back to a default Converter lets the test
    // go on and fail on its results instead of on an empty optional.
    return loaded.converter.value_or(Converter());
}

// The twelve branch characters map to themselves and the two labels to their traditional forms, so
// the table overrides whatever OpenCC's tables would give for them.
std::shared_ptr<const FixedWords> branchWords() {
    auto words = std::make_shared<FixedWords>();
    for (const char* branch :
         {"子", "丑", "寅", "卯", "辰", "巳", "午", "未", "申", "酉", "戌", "亥"})
        words->add(branch, branch);
    words->add("命宫", "命宮");
    words->add("天机", "天機");
    return words;
}

TEST(Script, NamesAndStoredValues) {
    for (const Script script : kScripts) EXPECT_EQ(scriptNamed(scriptName(script)), script);
    EXPECT_EQ(scriptName(Script::Hans), "hans");
    EXPECT_EQ(scriptName(Script::Tw), "tw");
    EXPECT_EQ(scriptName(Script::Hk), "hk");
    EXPECT_EQ(scriptNamed("zh-TW"), std::nullopt);
    EXPECT_EQ(storedScript(""), Script::Hans) << "a missing value";
    EXPECT_EQ(storedScript("big5"), Script::Hans) << "an unknown value";
    EXPECT_EQ(storedScript("HK"), Script::Hk) << "names compare like the store's names";
}

TEST(Script, SimplifiedLeavesEveryTextAsWritten) {
    // The data path does not exist, so this load succeeds only if the simplified script reads no
    // data files.
    const Loaded loaded = loadConverter(Script::Hans, branchWords(), "/nonexistent");
    ASSERT_TRUE(loaded.converter) << "简体 needs no data";
    EXPECT_EQ(shown(*loaded.converter, "命宫(丑):设置"), "命宫(丑):设置");
}

TEST(Script, PlainConfigurationsConvertCharactersAndVariantsOnly) {
    const Converter tw = load(Script::Tw);
    const Converter hk = load(Script::Hk);
    struct Case {
        const char* text;
        const char* tw;
        const char* hk;
        const char* why;
    };
    // Taiwan and Hong Kong results sit side by side: 里面 is where the two configurations differ,
    // while 设置 and 全局 show that no regional phrase is swapped in.
    const Case cases[] = {
        {"设置", "設置", "設置", "no phrase swap to 設定"},
        {"全局", "全局", "全局", "no phrase swap to 全域"},
        {"头发的发展", "頭髮的發展", "頭髮的發展",
         "one simplified character, two traditional ones"},
        {"里面", "裡面", "裏面", "the regions' variants differ"},
        {"Kelmora 2000 年\n", "Kelmora 2000 年\n", "Kelmora 2000 年\n", "ASCII and line feeds"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shown(tw, c.text), c.tw) << c.why;
        EXPECT_EQ(shown(hk, c.text), c.hk) << c.why;
    }
}

TEST(Script, FixedWordsTakeTheTableWhereverTheyStand) {
    const Converter tw = load(Script::Tw, branchWords());
    struct Case {
        const char* text;
        const char* expected;
        const char* why;
    };
    // Each case notes what OpenCC alone would give; the fixed words keep the branch even inside
    // OpenCC's phrase 于丑, while the characters around it still convert.
    const Case cases[] = {
        {"丑", "丑", "a branch alone (OpenCC's character table gives 醜)"},
        {"命宫(丑):天机-旺", "命宮(丑):天機-旺", "a palace label"},
        {"同居丑未，心高", "同居丑未，心高", "branches inside a sentence"},
        {"发财于丑年", "發財於丑年", "OpenCC's phrase 于丑 (於醜) keeps the branch"},
        {"相貌丑陋", "相貌丑陋", "the branch's character is the branch's everywhere"},
        {"丑时", "丑時", "OpenCC's word for the hour"},
        {"太阳历", "太陽曆", "OpenCC's longer word around a fixed word"},
    };
    for (const Case& c : cases) EXPECT_EQ(shown(tw, c.text), c.expected) << c.why;
}

TEST(Script, FormsGbkLacksKeepTheSimplifiedCharacter) {
    const Converter tw = load(Script::Tw);
    // OpenCC gives 䴉 (extension A) for 鹮 and 𣈶 (extension B) for 暅.
    EXPECT_EQ(shown(tw, "朱鹮飞过"), "朱鹮飛過");
    EXPECT_EQ(shown(tw, "暅"), "暅");
    EXPECT_EQ(tw.convert(gbk::fromUtf8("朱鹮飞过")).size(), gbk::fromUtf8("朱鹮飞过").size());
}

TEST(Script, TheKeptTextStaysAsTyped) {
    const Converter tw = load(Script::Tw);
    const std::string name = gbk::fromUtf8("张发");
    const std::string line = gbk::fromUtf8("   姓名：") + name + gbk::fromUtf8("  性别：男  发");
    // Only the kept name is left untouched; the same character 发 later in the line still becomes
    // 發.
    EXPECT_EQ(gbk::toUtf8(tw.convertAround(line, name)), "   姓名：张发  性別：男  發");
    EXPECT_EQ(shown(tw, "张发"), "張發") << "the same text where it is not kept";
    // An empty kept text keeps nothing, so the whole line converts.
    EXPECT_EQ(tw.convertAround(gbk::fromUtf8("无名"), std::string()), gbk::fromUtf8("無名"));
}

class ScriptData : public kelmora::testing::TempFolder {};

TEST_F(ScriptData, MissingDataIsAProblemNotAConverter) {
    // dir_ is an empty temporary folder, so the problem text must name OpenCC and the
    // configuration file that was looked for.
    const Loaded loaded = loadConverter(Script::Tw, nullptr, dir_);
    EXPECT_FALSE(loaded.converter);
    EXPECT_NE(loaded.problem.find("OpenCC"), std::string::npos) << loaded.problem;
    EXPECT_NE(loaded.problem.find("s2tw.json"), std::string::npos) << loaded.problem;

    std::ofstream(dir_ / "s2hk.json") << "{ not json";
    const Loaded damaged = loadConverter(Script::Hk, nullptr, dir_);
    EXPECT_FALSE(damaged.converter);
    EXPECT_FALSE(damaged.problem.empty());
}

}  // namespace
}  // namespace kelmora::script
