// The chart in traditional characters: the fixed-word table against a list
// checked by eye, branches alone and in palace labels, the name kept as
// typed in the header and on the board, and the reading converted before it
// is packed.
#include "chart/script_words.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "chart/board_layout.h"
#include "chart/compose.h"
#include "chart/name_tables.h"
#include "chart/reading.h"
#include "chart/script_view.h"
#include "platform/gbk.h"
#include "zelt/zelt.h"

namespace kelmora::chart {
namespace {

using script::Script;

std::string gbk(std::string_view utf8) {
    return gbk::fromUtf8(utf8);
}

script::Converter converterFor(Script script) {
    script::Loaded loaded = loadDisplayScript(script);
    EXPECT_TRUE(loaded.converter) << loaded.problem;
    return loaded.converter.value_or(script::Converter());
}

// "简<TAB>繁" per line, in the table's order; read through once by eye.
TEST(ScriptWords, TheTableIsTheListCheckedByEye) {
    std::ifstream file(KELMORA_TEST_DATA_DIR "/chart/traditional_words.txt");
    ASSERT_TRUE(file);
    std::vector<std::pair<std::string, std::string>> expected;
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line.starts_with('#')) continue;
        const auto tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        expected.emplace_back(line.substr(0, tab), line.substr(tab + 1));
    }
    EXPECT_EQ(traditionalWords(), expected);
}

TEST(ScriptWords, BranchesAloneAndInPalaceLabels) {
    for (const Script script : {Script::Tw, Script::Hk}) {
        const script::Converter shown = converterFor(script);
        for (int b = 0; b < kBranchCount; ++b) {
            const std::string& branch = branchName(b);
            EXPECT_EQ(shown.convert(branch), branch) << gbk::toUtf8(branch);
            EXPECT_EQ(shown.convert(gbk("命宫(") + branch + "):"), gbk("命宮(") + branch + "):")
                << gbk::toUtf8(branch);
            EXPECT_EQ(shown.convert(gbk("财帛(") + branch + gbk("):  天机-旺")),
                      gbk("財帛(") + branch + gbk("):  天機-旺"))
                << gbk::toUtf8(branch);
        }
        EXPECT_EQ(shown.convert(gbk("乙丑")), gbk("乙丑"));
        EXPECT_EQ(shown.convert(gbk("闰四月")), gbk("閏四月"));
        EXPECT_EQ(shown.convert(gbk("五两九钱")), gbk("五兩九錢"));
    }
}

ChartInfo chartFor(const char* name) {
    ::setenv("KELMORA_TODAY", "2026-12-12", 1);
    BirthData birth{name, 1, 0, 1975, 8, 23, 5, 0};
    ChartInfo info{};
    GetInfo(&info, &birth);
    ::unsetenv("KELMORA_TODAY");
    return info;
}

TEST(ScriptView, TheNameStaysAsTypedInTheHeaderAndOnTheBoard) {
    // A simplified name with characters that have traditional forms; its last
    // is also the chart's animal (1975 is a year of the 兔), so it is the
    // name's place, not its characters, that is kept.
    const std::string name = gbk("刘发兔");
    const ChartInfo info = chartFor(name.c_str());
    const HeaderTexts header = ComposeHeader(ComposeChart(info));
    for (const Script script : {Script::Tw, Script::Hk}) {
        const script::Converter shown = converterFor(script);
        const HeaderTexts converted = inScript(header, shown);
        EXPECT_EQ(converted.lbName, name);
        ASSERT_EQ(converted.headerLines.size(), 3u);
        EXPECT_TRUE(converted.headerLines[0].starts_with(gbk("   姓名：刘发兔  性別：男")))
            << gbk::toUtf8(converted.headerLines[0]);
        EXPECT_EQ(converted.lbAnimal, gbk("兔"));
        EXPECT_NE(converted.headerLines[0].find(gbk("屬相：兔")), std::string::npos);
        EXPECT_TRUE(converted.headerLines[1].starts_with(gbk("   生辰  陽曆：")));

        const BoardLayout board =
            inScript(layOutBoard(info, header, {2026, 12, 12}), shown, header.lbName);
        EXPECT_EQ(board.centre.front(), gbk("姓名：刘发兔"));
        EXPECT_EQ(board.words.title, gbk("命盤"));
        EXPECT_EQ(board.cells[static_cast<std::size_t>(info.PalaceBranch[0])].palaceName,
                  gbk("命宮"));
        for (const BoardDecade& decade : board.decades) {
            EXPECT_EQ(decade.ages.substr(decade.ages.size() - 2), gbk("歲"));
        }
    }
}

TEST(ScriptView, TheReadingIsConvertedBeforeItIsPacked) {
    const ChartData data = ComposeChart(chartFor(""));
    ResultSettings settings;
    settings.VornStart = 1;
    settings.VornEnd = 271;
    settings.WordPerRow = 10;  // 20 bytes a row
    // Every rule text the same simplified sentence of 9 characters.
    const auto texts = [](int id) {
        return id >= kVerseBaseId ? gbk("骨轻") : gbk("发财于丑年，运气");
    };
    const Reading reading = BuildReading(data, settings, texts, converterFor(Script::Tw));
    EXPECT_EQ(reading.verse, gbk("骨輕"));
    const ReadingSection& vorn = reading.sections[kSectionVorn];
    ASSERT_FALSE(vorn.raw.empty());
    for (const std::string& text : vorn.raw) EXPECT_EQ(text, gbk("發財於丑年，運氣"));
    EXPECT_EQ(reading.sections[kSectionLove].raw,
              std::vector<std::string>{gbk("生活美滿、幸福，保持平常心，可得永遠")})
        << "a default text";
    EXPECT_EQ(reading.luckRich.front(), gbk("今年:"));
    for (const std::string& line : vorn.lines) {
        EXPECT_EQ(line.find(gbk("发")), std::string::npos) << "packed from the converted texts";
    }
}

}  // namespace
}  // namespace kelmora::chart
