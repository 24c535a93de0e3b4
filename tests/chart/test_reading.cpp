/*
 * Tests how a chart reading is put together. Rule texts are collected for each section through a
 * loader called by id, packed into indented paragraphs under row limits, trimmed to fit a page,
 * and rendered as lines for each section. A verse is chosen by bone weight. The helpers build
 * texts of given byte sizes, or sections of equal texts, so that row counts can be traced by hand.
 * fixtureText acts as a tiny library whose rule ids give "T<id>" and whose verse ids give "V<id>",
 * so a test can read which rules fired straight from the output.
 */
#include "chart/reading.h"

#include "platform/gbk.h"
#include "tests/support/gbk_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace kelmora::chart {
namespace {

using kelmora::testing::g;
using kelmora::testing::u;

// Builds one text per requested size, each filled with its own letter starting at 'a', so packed
// output can be checked by byte counts alone.
std::vector<std::string> textsOfSizes(std::initializer_list<std::size_t> sizes) {
    std::vector<std::string> texts;
    char fill = 'a';
    for (std::size_t size : sizes) texts.emplace_back(size, fill++);
    return texts;
}

// Reduces packed lines to their byte lengths, the form in which the packing cases state what they
// expect.
std::vector<std::size_t> sizesOf(const std::vector<std::string>& lines) {
    std::vector<std::size_t> sizes;
    for (const auto& line : lines) sizes.push_back(line.size());
    return sizes;
}

// A row holds twice the width in bytes, rounded up: 84 bytes at width 42 is one row, 85 bytes need
// two, and 0 bytes need none.
TEST(Reading, ParagraphRowsRoundUp) {
    EXPECT_EQ(paragraphRows(0, 42), 0);
    EXPECT_EQ(paragraphRows(84, 42), 1);
    EXPECT_EQ(paragraphRows(85, 42), 2);
    EXPECT_EQ(paragraphRows(85, 0), 2) << "a width below 1 acts as 42";
}

// A paragraph is a four-space indent plus its texts, so three 30-byte texts make 94 bytes, which
// is 2 rows at 84 bytes a row. A text longer than a row ends its paragraph, so 90+10 gives 94 and
// 14 bytes and 3 rows. 80+10 stays one paragraph because 4+80 is exactly 84. At width 10 a row is
// 20 bytes, so each 30-byte text closes alone as 34 bytes and 2 rows.
TEST(Reading, PackParagraphs) {
    struct Case {
        std::vector<std::string> raw;
        int rowLimit;
        int wordPerRow;
        std::vector<std::size_t> expectedSizes;
        int expectedRows;
        const char* why;
    };
    const Case cases[] = {
        {textsOfSizes({30, 30, 30}), 24, 42, {94}, 2, "short texts share one paragraph"},
        {textsOfSizes({90, 10}), 24, 42, {94, 14}, 3, "a text longer than a row closes it"},
        {textsOfSizes({80, 10}), 24, 42, {94}, 2, "84 bytes is not longer than a row"},
        {textsOfSizes({90, 90, 90}), 5, 42, {94, 94}, 4, "row limit drops whole paragraphs"},
        {textsOfSizes({200}), 2, 42, {}, 0, "a paragraph over the limit empties the section"},
        {textsOfSizes({10}), -3, 42, {}, 0, "a negative limit acts as 0"},
        {textsOfSizes({30, 30, 30}), 24, 0, {94}, 2, "width 0 acts as 42"},
        {textsOfSizes({30, 30, 30}), 24, 10, {34, 34, 34}, 6, "narrow rows: every text closes"},
        {{"  ", "\t"}, 24, 42, {}, 0, "blanks and control characters make no paragraph"},
        {{}, 24, 42, {}, 0, "nothing to pack"},
    };
    // Under limit 5, two 2-row paragraphs are kept because a third would make 6 rows. A single
    // 200-byte text makes 204 bytes, which needs 3 rows and is over limit 2, so nothing is kept.
    for (const auto& c : cases) {
        // The output starts with a stale entry, so each case also shows that packing replaces the
        // lines rather than appending to them.
        std::vector<std::string> lines{"stale"};
        EXPECT_EQ(PackParagraphs(c.raw, lines, c.rowLimit, c.wordPerRow), c.expectedRows) << c.why;
        EXPECT_EQ(sizesOf(lines), c.expectedSizes) << c.why;
        // Every kept line, in every case, begins with the four-space indent.
        for (const auto& line : lines) EXPECT_EQ(line.substr(0, 4), "    ") << c.why;
    }

    // The texts follow the indent in order, without separator.
    std::vector<std::string> lines;
    PackParagraphs({"ab", "cd"}, lines, 24, 42);
    EXPECT_EQ(lines, std::vector<std::string>{"    abcd"});
}

// LargestExcess takes the rows and the floor of each section and gives the largest rows minus
// floor. The first call gives 10−2 = 8. In the second the differences are 1, 7, 0, 0 and −6, so
// the result is 7.
TEST(Reading, LargestExcess) {
    EXPECT_EQ(LargestExcess({10, 8, 6, 4, 4}, {2, 2, 2, 2, 2}), 8);
    EXPECT_EQ(LargestExcess({3, 9, 2, 2, 2}, {2, 2, 2, 2, 8}), 7);
    EXPECT_EQ(LargestExcess({1, 2, 0, 2, 2}, {2, 2, 2, 2, 2}), 0) << "at or below floors";
}

// Sections of 90-byte texts: each text is a paragraph of two rows.
std::array<ReadingSection, kSectionCount> sectionsOfTexts(std::array<std::size_t, 5> texts,
                                                          std::size_t size = 90) {
    std::array<ReadingSection, kSectionCount> sections;
    for (int s = 0; s < kSectionCount; ++s)
        sections[s].raw.assign(texts[s], std::string(size, 'x'));
    return sections;
}

// Counts the texts left in each section after trimming.
std::array<std::size_t, 5> rawCounts(const std::array<ReadingSection, kSectionCount>& sections) {
    std::array<std::size_t, 5> counts{};
    for (int s = 0; s < kSectionCount; ++s) counts[s] = sections[s].raw.size();
    return counts;
}

// Collects the row count of each section after packing.
std::array<int, 5> rowsOf(const std::array<ReadingSection, kSectionCount>& sections) {
    std::array<int, 5> rows{};
    for (int s = 0; s < kSectionCount; ++s) rows[s] = sections[s].rows;
    return rows;
}

// With 90-byte texts each text is its own 2-row paragraph, so a section's rows are twice its text
// count. The first case has 10+8+6+4+4 = 32 rows against a page of 30. Dropping one character text
// gives 30, which fits. The stated excess of 8 on 10 rows implies a floor of 2 there.
TEST(Reading, TrimmingDropsTextsOfTheLargestExcess) {
    struct Case {
        std::array<std::size_t, 5> texts;
        std::size_t textSize;
        int rowPerPage;
        std::array<std::size_t, 5> expectedTexts;
        std::array<int, 5> expectedRows;
        const char* why;
    };
    const Case cases[] = {
        {{5, 4, 3, 2, 2},
         90,
         30,
         {4, 4, 3, 2, 2},
         {8, 8, 6, 4, 4},
         "10/8/6/4/4: the character section (excess 8) loses one text"},
        {{5, 5, 3, 2, 2},
         90,
         30,
         {4, 4, 3, 2, 2},
         {8, 8, 6, 4, 4},
         "two sections with the same excess both lose one in the same pass"},
        {{12, 1, 1, 1, 1},
         90,
         10,
         {1, 1, 1, 1, 1},
         {2, 2, 2, 2, 2},
         "texts go one a pass down to one; a single text is never lost"},
        {{3, 3, 3, 3, 3},
         30,
         8,
         {2, 2, 2, 2, 2},
         {1, 1, 1, 1, 1},
         "e = 0: every section exactly at its floor with several texts loses one"},
        {{2, 2, 2, 2, 2}, 90, 30, {2, 2, 2, 2, 2}, {4, 4, 4, 4, 4}, "fits: nothing trimmed"},
    };
    // In the 30-byte case, three texts share one 94-byte, 2-row paragraph per section, 10 rows in
    // all against a page of 8. Every section is at excess 0, so all of them lose a text in the
    // same pass. Two texts then make 64 bytes and 1 row each, 5 rows in total.
    for (const auto& c : cases) {
        auto sections = sectionsOfTexts(c.texts, c.textSize);
        ResultSettings settings;
        settings.RowPerPage = c.rowPerPage;
        // packAndTrim returns the total rows left after trimming, which must equal the expected
        // rows summed.
        int total = packAndTrim(sections, settings);
        EXPECT_EQ(rawCounts(sections), c.expectedTexts) << c.why;
        EXPECT_EQ(rowsOf(sections), c.expectedRows) << c.why;
        int sum = 0;
        for (int rows : c.expectedRows) sum += rows;
        EXPECT_EQ(total, sum) << c.why;
    }
}

TEST(Reading, TrimmingStopsAfter101Passes) {
    // 200 texts of one row each against a page of 0 rows: one text a pass
    // goes from the character section, 101 in all, and the rest stays.
    std::array<ReadingSection, kSectionCount> sections;
    sections[kSectionVorn].raw.assign(200, std::string(100, 'x'));
    ResultSettings settings;
    settings.RowPerPage = 0;
    // A row limit of 1000 lets packing keep all 200 texts, so every removal counted here comes
    // from trimming.
    settings.VornMaxRow = 1000;
    packAndTrim(sections, settings);
    EXPECT_EQ(sections[kSectionVorn].raw.size(), 99u);
}

// Default ResultSettings set ranges at (1, 1), which collect nothing. The loader is therefore
// asked only for the verse, id 1000 plus bone weight 9. Each section falls back to a built-in
// default text of one row, which gives totalRows 5.
TEST(Reading, DefaultsWhenNoRangeIsConfigured) {
    ChartData data;
    data.BoneWeight = 9;
    data.ThisYear = g("命宫(寅):  紫微-旺");
    std::set<int> asked;
    const Reading reading = BuildReading(data, ResultSettings{}, [&](int id) {
        asked.insert(id);
        return id == 1009 ? g("骨重之诗") : std::string();
    });
    EXPECT_EQ(asked, std::set<int>{1009}) << "ranges at (1, 1) run no rule";
    EXPECT_EQ(u(reading.verse), "骨重之诗");

    const std::string vorn =
        "    本命性格差异，不能一概而论。凡事努力，总有收获，成就视个人缘分而定。";
    EXPECT_EQ(reading.vornRich.size(), 1u);
    EXPECT_EQ(u(reading.vornRich.at(0)), vorn);
    EXPECT_EQ(u(reading.loveRich.at(0)), "    生活美满、幸福，保持平常心，可得永远");
    EXPECT_EQ(u(reading.powerRich.at(0)), "    一生比较平淡，多努力终有成就，可从事任何职业");
    // The luck lines put a header before each year's text, and the next-year header starts with a
    // newline. The invalid marker shown for an empty NextYear carries no indent.
    std::vector<std::string> luck;
    for (const auto& line : reading.luckRich) luck.push_back(u(line));
    EXPECT_EQ(luck, (std::vector<std::string>{"今年:", "    运势平，可积聚力量以待将来",
                                              "\n明年:", "    ( 无效 )"}));
    EXPECT_EQ(reading.sections[kSectionVorn].raw.size(), 1u);
    EXPECT_EQ(reading.sections[kSectionVorn].rows, 1);
    EXPECT_EQ(reading.totalRows, 5);
    // The map rendering passes through as a single line.
    EXPECT_EQ(reading.mapRich, std::vector<std::string>{data.mapText()});
}

// Verse ids are 1000 plus the bone weight for weights 0 to 50. Outside that range the verse stays
// empty, even though this loader answers every id.
TEST(Reading, VerseAndSettingsOutOfSense) {
    ChartData data;
    struct Case {
        int boneWeight;
        std::string expectedVerse;
        const char* why;
    };
    const Case cases[] = {
        {0, "v1000", "index 0"},
        {50, "v1050", "index 50"},
        {51, "", "out of the table"},
        {-1, "", "negative: not composed"},
    };
    for (const auto& c : cases) {
        data.BoneWeight = c.boneWeight;
        const Reading reading =
            BuildReading(data, ResultSettings{}, [](int id) { return "v" + std::to_string(id); });
        EXPECT_EQ(reading.verse, c.expectedVerse) << c.why;
    }

    // A resource text over 1099 bytes is cut on a character boundary.
    data.BoneWeight = 3;
    const std::string zhong = g("中");
    std::string longText;
    while (longText.size() < 1500) longText += zhong;
    const Reading cut = BuildReading(data, ResultSettings{}, [&](int) { return longText; });
    // The 1500-byte text comes back as 1098 bytes, one short of the limit.
    EXPECT_EQ(cut.verse.size(), 1098u);

    // Nonsense limits: a width below 1 acts as 42, negative limits as 0.
    ResultSettings settings;
    settings.WordPerRow = -5;
    settings.VornMaxRow = -1;
    settings.LoveMinRow = -7;
    settings.RowPerPage = -2;
    const Reading odd = BuildReading(data, settings, {});
    // VornMaxRow −1 acts as a row limit of 0, so the character section packs nothing. The love
    // section still keeps its single default text, and the four one-row sections left give 4. This
    // holds even on a page read as 0, because a single text is never trimmed.
    EXPECT_TRUE(odd.vornRich.empty());
    EXPECT_EQ(odd.sections[kSectionVorn].rows, 0);
    EXPECT_EQ(odd.sections[kSectionLove].rows, 1);
    EXPECT_EQ(odd.totalRows, 4);
}

// Loader of a tiny library: rule texts "T<id>", verses "V<id>".
std::string fixtureText(int id) {
    // Ids from 1000 up are verses and lower ids are rule texts, so each collected text names the
    // rule that produced it.
    return (id >= 1000 ? "V" : "T") + std::to_string(id);
}

// Sets the same start and end on all four rule ranges. The end is exclusive: rangesOf(1, 2)
// reaches only rule 1, and an end of 509 reaches rule 508.
ResultSettings rangesOf(int start, int end) {
    ResultSettings settings;
    settings.VornStart = settings.LoveStart = settings.PowerStart = settings.LuckStart = start;
    settings.VornEnd = settings.LoveEnd = settings.PowerEnd = settings.LuckEnd = end;
    return settings;
}

TEST(Reading, EachSectionJudgesItsPalaceOrTheFallback) {
    // Rule 1 is "紫微 stands in the palace"; each case puts 紫微 where only
    // one choice of palace finds it.
    struct Case {
        std::map<int, const char*> palaces;  // palace index → UTF-8 text
        int section;
        bool expectRule1;
        const char* why;
    };
    const Case cases[] = {
        {{{kPalaceLife, "命宫(寅):  左辅-无  文昌-平"}, {kPalaceTravel, "迁移(申):  紫微-旺"}},
         kSectionVorn,
         true,
         "命宫 with minor stars only: judged on 迁移"},
        {{{kPalaceLife, "命宫(寅):  天机-旺"}, {kPalaceTravel, "迁移(申):  紫微-旺"}},
         kSectionVorn,
         false,
         "命宫 with a main star is judged itself"},
        {{{kPalaceSpouse, "夫妻(子):  天马-无"},
          {kPalaceCareer, "官禄(午):  紫微-旺"},
          {kPalaceLife, "命宫(寅):  天机-旺"}},
         kSectionLove,
         true,
         "夫妻 without a main star: judged on the facing 官禄"},
        {{{kPalaceSpouse, "夫妻(子):  天马-无"},
          {kPalaceCareer, "官禄(午):  天机-旺"},
          {kPalaceLife, "命宫(寅):  紫微-旺"}},
         kSectionLove,
         false,
         "夫妻 without a main star is not judged on 命宫 while 官禄 has one"},
        {{{kPalaceSpouse, "夫妻(子):  天马-无"},
          {kPalaceCareer, "官禄(午):  文昌-平"},
          {kPalaceLife, "命宫(寅):  紫微-旺"}},
         kSectionLove,
         true,
         "夫妻 and 官禄 both without a main star: judged on 命宫"},
        {{{kPalaceSpouse, "夫妻(子):  紫微-平"}, {kPalaceLife, "命宫(寅):  天机-旺"}},
         kSectionLove,
         true,
         "夫妻 with a main star is judged itself"},
        {{{kPalaceWealth, "财帛(戌):"}, {kPalaceCareer, "官禄(午):  紫微-旺"}},
         kSectionPower,
         true,
         "empty 财帛: judged on 官禄"},
        {{{kPalaceWealth, "财帛(戌):  破军-旺"}, {kPalaceCareer, "官禄(午):  紫微-旺"}},
         kSectionPower,
         false,
         "财帛 with a main star is judged itself"},
    };
    // Only rule 1 is in range. When it does not match, the section holds its default text instead,
    // so raw still has exactly one entry either way.
    for (const auto& c : cases) {
        ChartData data;
        data.Sex = g("男");
        for (const auto& [k, text] : c.palaces) data.Palace[k] = g(text);
        const Reading reading = BuildReading(data, rangesOf(1, 2), fixtureText);
        const auto& raw = reading.sections[c.section].raw;
        ASSERT_EQ(raw.size(), 1u) << c.why;
        EXPECT_EQ(raw[0] == "T1", c.expectRule1) << c.why;
    }
}

// Ranges from −100 to 100000 are clamped to the table ids 1 to 508. The loader returns nothing for
// rule 1 even though it matches, which shows that an empty text is dropped rather than added.
TEST(Reading, CollectTextsKeepsToTheTable) {
    const std::string target = g("命宫(寅):  紫微-旺  阴煞-无");
    const std::string male = g("男");
    std::set<int> asked;
    auto loader = [&](int id) {
        asked.insert(id);
        return id == 1 ? std::string() : fixtureText(id);
    };
    const auto raw = CollectTexts(target, male, -100, 100000, loader);
    ASSERT_FALSE(asked.empty());
    EXPECT_GE(*asked.begin(), 1) << "ids below 1 are skipped";
    EXPECT_LE(*asked.rbegin(), 508) << "ids past the table are skipped";
    EXPECT_TRUE(asked.count(1) && asked.count(508)) << "rule 1 and rule 508 (阴煞) both match";
    EXPECT_EQ(std::count(raw.begin(), raw.end(), "T1"), 0) << "a missing text adds nothing";
    EXPECT_EQ(raw.back(), "T508") << "an End of 509 reaches the last rule";
    std::vector<int> ids;
    for (const auto& text : raw) ids.push_back(std::stoi(text.substr(1)));
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end())) << "texts in id order";

    asked.clear();
    // An end equal to or below the start gives nothing and never calls the loader.
    EXPECT_TRUE(CollectTexts(target, male, 5, 5, loader).empty());
    EXPECT_TRUE(CollectTexts(target, male, 9, 3, loader).empty());
    EXPECT_TRUE(asked.empty()) << "an empty range loads nothing";

    // The person's sex reaches the matcher: rule 4 is 紫微 for a man.
    EXPECT_EQ(CollectTexts(target, male, 4, 5, fixtureText), std::vector<std::string>{"T4"});
    EXPECT_TRUE(CollectTexts(target, g("女"), 4, 5, fixtureText).empty());
}

// This year's luck reads ThisYear. With NextYear empty, the next-year section holds the invalid
// marker. A NextYear palace where no rule applies gets the default luck text instead.
TEST(Reading, LuckOfBothYears) {
    ChartData data;
    data.Sex = g("女");
    data.ThisYear = g("官禄(寅):  天府-旺");  // rule 481: 天府
    const Reading withoutNext = BuildReading(data, rangesOf(469, 509), fixtureText);
    EXPECT_EQ(withoutNext.sections[kSectionLuckThis].raw, std::vector<std::string>{"T481"});
    EXPECT_EQ(u(withoutNext.sections[kSectionLuckNext].raw.at(0)), "( 无效 )");

    data.NextYear = g("父母(丑):");  // a palace without stars: no rule applies
    const Reading withNext = BuildReading(data, rangesOf(469, 509), fixtureText);
    EXPECT_EQ(u(withNext.sections[kSectionLuckNext].raw.at(0)), "运势平，可积聚力量以待将来");
    std::vector<std::string> luck;
    for (const auto& line : withNext.luckRich) luck.push_back(u(line));
    EXPECT_EQ(luck, (std::vector<std::string>{"今年:", "    T481",
                                              "\n明年:", "    运势平，可积聚力量以待将来"}));
}

// Several rows give the same warning. Among those that match, only the one with the most condition
// letters is kept, and ties go to the lower id. "擎羊-陷 天刑-旺" matches 480 (CE) and also 496 and 506
// (A each), so 480 wins with two letters.
TEST(Reading, AFamilyShowsItsMostSpecificRow) {
    // 470 紫微 with a malefic (AE), 480 a malefic fallen 陷 (CE), 496 擎羊 or
    // 陀罗, 503 化忌, 506 天刑 (A): one warning in several words.
    struct Case {
        const char* palace;
        std::vector<std::string> expected;
        const char* why;
    };
    const Case cases[] = {
        {"官禄(午):  擎羊-陷  天刑-旺", {"T480"}, "two conditions outrank one"},
        {"官禄(午):  擎羊-旺  天刑-旺", {"T496"}, "equal conditions: the lower id"},
        {"官禄(午):  天刑-旺", {"T506"}, "a family of one match shows it"},
        {"官禄(午):  紫微-平  化忌-陷", {"T470"}, "equal conditions (AE, CE): the lower id"},
        {"官禄(午):  天府-旺  禄存-旺", {"T481", "T499"}, "rows of no family all stay"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CollectTexts(g(c.palace), g("男"), 469, 509, fixtureText), c.expected) << c.why;
    }
}

// A text already given for this year is removed from next year's list, unless that would leave
// next year empty. 火星 this year yields T497, so a next year of 天府 and 铃星 keeps only T481.
TEST(Reading, NextYearSaysNothingThisYearSaid) {
    struct Case {
        const char* nextYear;
        std::vector<std::string> expected;
        const char* why;
    };
    const Case cases[] = {
        {"田宅(未):  天府-旺  铃星-平", {"T481"}, "火星 or 铃星 was said for this year"},
        {"田宅(未):  铃星-平", {"T497"}, "its only text stays rather than nothing"},
    };
    for (const auto& c : cases) {
        ChartData data;
        data.Sex = g("男");
        data.ThisYear = g("官禄(午):  火星-旺");
        data.NextYear = g(c.nextYear);
        const Reading reading = BuildReading(data, rangesOf(469, 509), fixtureText);
        EXPECT_EQ(reading.sections[kSectionLuckThis].raw, std::vector<std::string>{"T497"});
        EXPECT_EQ(reading.sections[kSectionLuckNext].raw, c.expected) << c.why;
    }
}

// A year before the birth year gets the not-yet-born text instead of its reading. Born 2027 with
// today 2026 marks only this year; born 2028 marks both years. A missing palace keeps the invalid
// marker, and a today of 0 skips the check.
TEST(Reading, NoLuckForYearsBeforeTheBirth) {
    struct Case {
        int birthYear;
        int todayYear;
        const char* thisYear;  // palace text of this year, UTF-8
        const char* expectThis;
        const char* expectNext;
        const char* why;
    };
    const Case cases[] = {
        {2028, 2026, "官禄(寅):  天府-旺", "（尚未出生）", "（尚未出生）", "both years before"},
        {2027, 2026, "官禄(寅):  天府-旺", "（尚未出生）", "T481", "next year is the birth year"},
        {2026, 2026, "官禄(寅):  天府-旺", "T481", "T481", "born this year"},
        {1975, 2026, "官禄(寅):  天府-旺", "T481", "T481", "born long ago"},
        {2028, 2026, "", "( 无效 )", "（尚未出生）", "no palace for the year stays invalid"},
        {2028, 0, "官禄(寅):  天府-旺", "T481", "T481", "today's year unknown: read as usual"},
    };
    for (const auto& c : cases) {
        ChartData data;
        data.Sex = g("女");
        data.ThisYear = g(c.thisYear);
        data.NextYear = g("官禄(寅):  天府-旺");
        data.BirthLunarYear = c.birthYear;
        data.TodayLunarYear = c.todayYear;
        const Reading reading = BuildReading(data, rangesOf(469, 509), fixtureText);
        ASSERT_EQ(reading.sections[kSectionLuckThis].raw.size(), 1u) << c.why;
        ASSERT_EQ(reading.sections[kSectionLuckNext].raw.size(), 1u) << c.why;
        EXPECT_EQ(u(reading.sections[kSectionLuckThis].raw[0]), c.expectThis) << c.why;
        EXPECT_EQ(u(reading.sections[kSectionLuckNext].raw[0]), c.expectNext) << c.why;
    }
}

// When the loader returns nothing for every id, the verse is empty and each section holds exactly
// one built-in default text. "    本命" is 10 bytes in UTF-8: four spaces and two three-byte
// characters.
TEST(Reading, MissingLibraryGivesDefaultsOnly) {
    ChartData data;
    data.Sex = g("男");
    data.BoneWeight = 20;
    data.Palace[kPalaceLife] = g("命宫(寅):  紫微-旺  天府-旺");
    const Reading reading = BuildReading(data, rangesOf(1, 509), [](int) { return std::string(); });
    EXPECT_EQ(reading.verse, "");
    for (int s = 0; s < kSectionCount; ++s) {
        ASSERT_EQ(reading.sections[s].raw.size(), 1u) << "section " << s;
        EXPECT_FALSE(reading.sections[s].raw[0].empty()) << "section " << s;
    }
    EXPECT_EQ(u(reading.vornRich.at(0)).substr(0, 10), "    本命");
}

}  // namespace
}  // namespace kelmora::chart
