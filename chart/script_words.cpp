#include "chart/script_words.h"

#include <array>
#include <string_view>

#include "chart/destiny.h"
#include "chart/name_tables.h"
#include "platform/gbk.h"

namespace kelmora::chart {
namespace {

using std::string_view_literals::operator""sv;

// Traditional forms, entry for entry in the order of the name tables. Words
// whose characters are the same in both scripts (numerals, branches, stems,
// weekdays, 五行局) are taken from the name tables themselves.
constexpr std::array kAnimals{"鼠"sv, "牛"sv, "虎"sv, "兔"sv, "龍"sv, "蛇"sv,
                              "馬"sv, "羊"sv, "猴"sv, "雞"sv, "狗"sv, "豬"sv};
static_assert(kAnimals.size() == kBranchCount);

constexpr std::array kStars{
    "紫微"sv, "天機"sv, "太陽"sv, "武曲"sv, "天同"sv, "廉貞"sv, "天府"sv, "太陰"sv,  //  0-7
    "貪狼"sv, "巨門"sv, "天相"sv, "天梁"sv, "七殺"sv, "破軍"sv, "文昌"sv, "文曲"sv,  //  8-15
    "地劫"sv, "天空"sv, "火星"sv, "鈴星"sv, "左輔"sv, "右弼"sv, "天刑"sv, "天姚"sv,  // 16-23
    "天馬"sv, "天月"sv, "陰煞"sv, "祿存"sv, "擎羊"sv, "陀羅"sv, "天魁"sv, "天鉞"sv,  // 24-31
    "化祿"sv, "化權"sv, "化科"sv, "化忌"sv, "天喜"sv, "紅鸞"sv,                      // 32-37
};
static_assert(kStars.size() == kStarCount);

constexpr std::array kPalaces{"命宮"sv, "兄弟"sv, "夫妻"sv, "子女"sv, "財帛"sv, "疾厄"sv,
                              "遷移"sv, "奴僕"sv, "官祿"sv, "田宅"sv, "福德"sv, "父母"sv};
static_assert(kPalaces.size() == kPalaceCount);

// Brightness 旺 平 陷 无, and the board's 化 marks 禄 权 科 忌.
constexpr std::array kMarks{
    std::pair{"旺"sv, "旺"sv}, std::pair{"平"sv, "平"sv}, std::pair{"陷"sv, "陷"sv},
    std::pair{"无"sv, "無"sv}, std::pair{"禄"sv, "祿"sv}, std::pair{"权"sv, "權"sv},
    std::pair{"科"sv, "科"sv}, std::pair{"忌"sv, "忌"sv},
};

constexpr std::string_view kLeap = "閏";
constexpr std::string_view kLiang = "兩";
constexpr std::string_view kQian = "錢";

std::vector<std::pair<std::string, std::string>> buildWords() {
    std::vector<std::pair<std::string, std::string>> words;
    const auto same = [&words](const std::string& gbkWord) {
        const std::string utf8 = gbk::toUtf8(gbkWord);
        words.emplace_back(utf8, utf8);
    };
    const auto pair = [&words](const std::string& gbkWord, std::string_view traditional) {
        words.emplace_back(gbk::toUtf8(gbkWord), std::string(traditional));
    };
    std::array<std::string, 10> numerals;
    for (int d = 0; d < 10; ++d) {
        same(numeralName(d));
        numerals[static_cast<std::size_t>(d)] = gbk::toUtf8(numeralName(d));
    }
    words.emplace_back("十", "十");
    words.emplace_back("闰", std::string(kLeap));
    for (int i = 0; i < kBranchCount; ++i)
        pair(animalName(i), kAnimals[static_cast<std::size_t>(i)]);
    for (int i = 0; i < kBranchCount; ++i) same(branchName(i));
    for (int i = 0; i < kStemCount; ++i) same(stemName(i));
    for (int i = 0; i < kPillarCount; ++i) same(pillarName(i));
    for (int i = 0; i < 7; ++i) same(weekdayName(i));
    for (int i = 0; i < kStarCount; ++i) pair(starName(i), kStars[static_cast<std::size_t>(i)]);
    for (const auto& [simplified, traditional] : kMarks) {
        words.emplace_back(std::string(simplified), std::string(traditional));
    }
    for (int i = 0; i < kBoneWeightCount; ++i) {
        const int weight = 21 + i;  // in 钱, [21, 71]
        std::string text = numerals[static_cast<std::size_t>(weight / 10)] + std::string(kLiang);
        if (weight % 10 != 0) {
            text += numerals[static_cast<std::size_t>(weight % 10)] + std::string(kQian);
        }
        pair(boneWeightName(i), text);
    }
    for (int i = 0; i < kPalaceCount; ++i)
        pair(palaceLabel(i), kPalaces[static_cast<std::size_t>(i)]);
    for (int elementClass = 2; elementClass <= 6; ++elementClass) {
        same(elementClassName(elementClass));
    }
    // The fifth tab's name: its caption, spaced out, is converted character by
    // character and keeps 布, so the word keeps it wherever it stands (OpenCC
    // reads the word 布局 as 佈局).
    words.emplace_back("布局", "布局");
    return words;
}

}  // namespace

const std::vector<std::pair<std::string, std::string>>& traditionalWords() {
    static const auto words = buildWords();
    return words;
}

std::shared_ptr<const script::FixedWords> fixedWords() {
    static const auto table = [] {
        auto words = std::make_shared<script::FixedWords>();
        for (const auto& [simplified, traditional] : traditionalWords()) {
            words->add(simplified, traditional);
        }
        return std::shared_ptr<const script::FixedWords>(std::move(words));
    }();
    return table;
}

script::Loaded loadDisplayScript(script::Script script) {
    return script::loadConverter(script, fixedWords());
}

}  // namespace kelmora::chart
