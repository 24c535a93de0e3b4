// The texts of the built resource library: every string the program reads
// exists, is GBK of two-byte characters only (the page cuts rows and the
// status bar steps at two-byte offsets), fits the 1,099-byte buffer and keeps
// the lengths its readers expect.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "chart/compose.h"
#include "chart/compose_result.h"
#include "chart/name_tables.h"
#include "chart/reading.h"
#include "chart/rule_table.h"
#include "platform/gbk.h"
#include "platform/resource_module.h"
#include "tests/support/scoped_env.h"
#include "zelt/zelt.h"

namespace kelmora {
namespace {

const std::string kLibrary = std::string(KELMORA_BUILD_DATA_DIR) + "/kelmora.res";

class Texts : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { library_ = platform::ResourceModule::load(kLibrary).release(); }
    static void TearDownTestSuite() {
        delete library_;
        library_ = nullptr;
    }
    static const platform::ResourceModule* library_;
};
const platform::ResourceModule* Texts::library_ = nullptr;

/// Number of characters when every one is two bytes; -1 otherwise.
int twoByteCharacters(const std::string& gbk) {
    if (gbk.size() % 2 != 0) return -1;
    for (std::size_t i = 0; i < gbk.size(); i += 2) {
        if (static_cast<unsigned char>(gbk[i]) < 0x81 || gbk::charLength(gbk, i) != 2) return -1;
    }
    return static_cast<int>(gbk.size() / 2);
}

struct Range {
    int first;
    int last;
    int minChars;
    int maxChars;
    const char* what;
};

TEST_F(Texts, EveryStringExistsWithinItsLengths) {
    ASSERT_NE(library_, nullptr) << kLibrary;
    const Range ranges[] = {
        {0, 0, 60, 200, "status text"},
        {1, 468, 30, 130, "character, love and career texts"},
        {469, 508, 25, 90, "luck texts"},
        {1000, 1050, 32, 32, "bone-weight verses"},
    };
    std::map<std::string, int> seen;
    for (const Range& range : ranges) {
        for (int id = range.first; id <= range.last; ++id) {
            const std::string text = library_->LoadString(static_cast<std::uint32_t>(id));
            const std::string utf8 = gbk::toUtf8(text);
            ASSERT_FALSE(text.empty()) << range.what << ": string " << id << " is missing";
            EXPECT_LE(text.size(), 1099u) << id;
            const int chars = twoByteCharacters(text);
            EXPECT_GE(chars, range.minChars) << range.what << " " << id << ": " << utf8;
            EXPECT_LE(chars, range.maxChars) << range.what << " " << id << ": " << utf8;
            const auto [where, fresh] = seen.emplace(text, id);
            EXPECT_TRUE(fresh) << "string " << id << " repeats string " << where->second;
        }
    }
}

// A rule text cannot know which palace it was read from: character texts
// are read from 命宫 or 迁移, love texts from 夫妻 or 命宫, career texts from
// 财帛 or 官禄, luck texts from the palace of the year. So none names one
// ("同宫", the same palace, names none).
TEST_F(Texts, RuleTextsNameNoPalace) {
    ASSERT_NE(library_, nullptr) << kLibrary;
    const char* const palaceWords[] = {
        "命宫",     "身宫", "坐命", "守命", "入命", "临命", "兄弟宫", "夫妻宫", "子女宫",
        "财帛",     "疾厄", "迁移", "奴仆", "官禄", "田宅", "福德",   "父母宫", "姻缘之位",
        "事业之宫", "财官", "本宫", "此宫", "宫中", "守此", "坐此"};
    for (int id = 1; id <= 508; ++id) {
        const std::string text = gbk::toUtf8(library_->LoadString(static_cast<std::uint32_t>(id)));
        for (const char* word : palaceWords) {
            EXPECT_EQ(text.find(word), std::string::npos)
                << id << " names " << word << ": " << text;
        }
    }
}

std::vector<std::string> namesOf(std::string_view list) {
    std::vector<std::string> names;
    for (std::size_t start = 0; start <= list.size();) {
        const std::size_t dash = std::min(list.find('-', start), list.size());
        names.emplace_back(list.substr(start, dash - start));
        start = dash + 1;
    }
    return names;
}

// A rule text names only the stars its row promises stand in the palace: the
// row's star when it names one, and its companion when it asks for that one
// alone. Alternatives are spoken of by their class (羊陀, 昌曲, 吉化, 煞忌),
// and "煞星" only where every companion that fires the row is one of the six
// malefic stars, never for a lone 化忌.
TEST_F(Texts, RuleTextsNameOnlyTheStarsTheirRowPromises) {
    ASSERT_NE(library_, nullptr) << kLibrary;
    std::vector<std::string> stars;
    for (int star = 0; star < chart::kStarCount; ++star)
        stars.push_back(gbk::toUtf8(chart::starName(star)));
    const std::set<std::string> malefic{"擎羊", "陀罗", "火星", "铃星", "地劫", "天空"};
    for (const auto& rule : chart::ReadingRuleTexts()) {
        const std::string text =
            gbk::toUtf8(library_->LoadString(static_cast<std::uint32_t>(rule.id)));
        const auto own = rule.star == "*" ? std::vector<std::string>{} : namesOf(rule.star);
        std::vector<std::string> companions;
        if (rule.companions != "*") {
            for (const auto& name : namesOf(rule.companions)) {
                if (std::find(own.begin(), own.end(), name) == own.end())
                    companions.push_back(name);
            }
        }
        if (rule.companions == "凶星") companions = {"擎羊", "化忌"};
        std::set<std::string> promised;
        if (own.size() == 1) promised.insert(own.front());
        if (companions.size() == 1) promised.insert(companions.front());
        for (const auto& star : stars) {
            EXPECT_TRUE(text.find(star) == std::string::npos || promised.count(star))
                << rule.id << " names " << star << ": " << text;
        }
        if (text.find("煞星") != std::string::npos) {
            for (const auto& name : companions)
                EXPECT_TRUE(malefic.count(name)) << rule.id << " says 煞星 for " << name;
        }
    }
}

TEST_F(Texts, VersesHaveFourLinesOfSevenCharacters) {
    ASSERT_NE(library_, nullptr) << kLibrary;
    const std::string comma = gbk::fromUtf8("，");
    const std::string stop = gbk::fromUtf8("。");
    for (int id = 1000; id <= 1050; ++id) {
        const std::string verse = library_->LoadString(static_cast<std::uint32_t>(id));
        ASSERT_EQ(verse.size(), 64u) << id << ": " << gbk::toUtf8(verse);
        for (int line = 0; line < 4; ++line) {
            const std::string mark = verse.substr(static_cast<std::size_t>(line) * 16 + 14, 2);
            EXPECT_EQ(mark, line < 3 ? comma : stop) << id << ": " << gbk::toUtf8(verse);
        }
    }
}

TEST_F(Texts, ReadingsOfRealChartsShowTextsOnEveryTabAndTheVerse) {
    ASSERT_NE(library_, nullptr) << kLibrary;
    const kelmora::testing::ScopedEnv today("KELMORA_TODAY", "2026-12-12");
    const chart::ResultSettings settings = chart::withInstalledRuleRanges({});
    const auto load = [](int id) { return library_->LoadString(static_cast<std::uint32_t>(id)); };
    struct Birth {
        std::int32_t male, lunar, y, m, d, hour, leap;
    };
    for (const Birth& b : {Birth{1, 0, 1975, 8, 23, 5, 0}, Birth{0, 1, 2020, 4, 10, 23, 1},
                           Birth{0, 0, 1988, 2, 29, 14, 0}}) {
        const BirthData birth{"", b.male, b.lunar, b.y, b.m, b.d, b.hour, b.leap};
        ASSERT_EQ(IsValid(&birth), 0);
        ChartInfo info;
        GetInfo(&info, &birth);
        const chart::Reading reading =
            chart::composeResult(info, settings, chart::libraryTexts(library_)).reading;
        EXPECT_EQ(reading.verse, load(1000 + info.BoneWeight)) << b.y;
        EXPECT_FALSE(reading.verse.empty());
        for (int s = chart::kSectionVorn; s <= chart::kSectionPower; ++s) {
            const auto& raw = reading.sections[s].raw;
            ASSERT_FALSE(raw.empty());
            // Rule texts, not the section's default: they are in the library.
            const std::string& first = raw.front();
            bool fromLibrary = false;
            for (int id = 1; id <= 508 && !fromLibrary; ++id) fromLibrary = load(id) == first;
            EXPECT_TRUE(fromLibrary) << b.y << " section " << s << ": " << gbk::toUtf8(first);
            EXPECT_FALSE(reading.sections[s].lines.empty()) << b.y << " section " << s;
        }
        EXPECT_LE(reading.totalRows, settings.RowPerPage) << b.y;
    }
}

}  // namespace
}  // namespace kelmora
