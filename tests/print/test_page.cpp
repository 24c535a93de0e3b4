/*
 * Checks the page layout by drawing onto a RecordingCanvas and asserting on the recorded
 * operations, not on pixels. The draw helper runs DrawPage with a fixed date and the standIn
 * loader, and Drawn pulls texts, lines or pictures out of the op list in drawing order, so every
 * index-based check depends on the order in which DrawPage issues them. The screen numbers follow
 * from a 13 × 16 character cell, rows of 20 and a 40 margin on 794 × 1123 paper. Later tests
 * scale, zoom, drop pictures or push settings to extremes against the same base page, and the last
 * one lays out real readings built from the resource library.
 */
#include "print/page.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "chart/compose.h"
#include "chart/script_view.h"
#include "chart/script_words.h"
#include "platform/gbk.h"
#include "platform/recording_canvas.h"
#include "platform/resource_module.h"
#include "tests/support/gbk_text.h"
#include "zelt/zelt.h"

namespace kelmora::print {
namespace {

using platform::RecordingCanvas;
namespace op = platform::canvas_op;

// Every pixel gets the same opaque colour; width × height is multiplied as int before the size_t
// cast, so this suits only small pictures.
platform::Picture solid(std::string_view name, int width, int height) {
    platform::Picture p{std::string(name), width, height, {}};
    p.pixels.assign(static_cast<std::size_t>(width * height), 0xFF808080u);
    return p;
}

// Stand-in strips: 700 × 12 horizontal, 12 × 900 vertical, a 64 × 64 paper.
platform::Picture standIn(std::string_view name) {
    // Shape is chosen by name suffix: ln11 ends in 1 and becomes a 700 × 12 horizontal strip, ln12
    // a 12 × 900 vertical one. Any other name except pageback throws ResourceNotFound, the same
    // exception the loader in the missing-picture test throws.
    if (name.ends_with("1")) return solid(name, 700, 12);
    if (name.ends_with("2")) return solid(name, 12, 900);
    if (name == "pageback") return solid(name, 64, 64);
    throw platform::ResourceNotFound("找不到位图资源：" + std::string(name));
}

// Passed to every DrawPage call so the date line always has one known text.
const zelt::CivilDate kToday{2000, 11, 15};

using kelmora::testing::g;

// Base page for most tests. It has three header lines, a verse, one indented line in each of the
// first three sections and none in the two luck lists, with two rows per section. Each of the
// first three boxes is therefore 2 + 1 rows high and the luck box 2 + 2 + 3.
PageContent threeHeaderLines() {
    PageContent page;
    page.headerLines = {g("姓名：张三"), g("阳历：一九七五"), g("八字：甲子")};
    page.verse = g("身寒命薄，诗曰");
    page.lines = {{{g("    性格的一段话")}, {g("    婚姻")}, {g("    事业")}, {}, {}}};
    page.rows = {2, 2, 2, 2, 2};
    return page;
}

// Result of one draw: the canvas ops in the order DrawPage issued them, plus its report of
// pictures it could not load.
struct Drawn {
    std::vector<platform::CanvasOp> ops;
    PageReport report;

    std::vector<op::Text> texts() const { return platform::opsOf<op::Text>(ops); }
    /// The first text drawn with this content.
    op::Text text(const std::string& content) const {
        // Returns the first match only. When nothing matches it records a test failure and returns
        // a default Text, so the test continues and reports every failure instead of stopping at
        // the first.
        for (const op::Text& t : texts()) {
            if (t.text == content) return t;
        }
        ADD_FAILURE() << "no text " << gbk::toUtf8(content);
        return {};
    }
    // Keeps lines whose ends share one y, in drawing order. Tests read them as yA, yB and the
    // lower edge of each box, so drawing the rules in another order shifts every index.
    std::vector<int> horizontalRuleYs() const {
        std::vector<int> ys;
        for (const op::Line& l : platform::opsOf<op::Line>(ops)) {
            if (l.y1 == l.y2) ys.push_back(l.y1);
        }
        return ys;
    }
};

// Draws on a fresh RecordingCanvas; the defaults give screen paper at zoom 1 with the standIn
// pictures.
Drawn draw(const PageContent& page, float z = 1.0f, int W = kPaperWidth, int H = kPaperHeight,
           const PictureLoader& pictures = standIn) {
    RecordingCanvas canvas;
    Drawn d;
    d.report = DrawPage(page, canvas, z, W, H, pictures, kToday);
    d.ops = canvas.ops();
    return d;
}

// The fixed measure gives a 13 × 16 character cell at 10 points.
TEST(DrawPage, GeometryOnScreenAtZoomOne) {
    const Drawn d = draw(threeHeaderLines());
    EXPECT_TRUE(d.report.ok());
    // 40 margin plus 50 gives the title top of 90.
    EXPECT_EQ(d.text("Kelmora").y, 90) << "title top";
    EXPECT_EQ(d.text(g("姓名：张三")).y, 140) << "first header line: start 120 plus one row";
    EXPECT_EQ(d.text(g("姓名：张三")).x, 100);
    // With rows of 20, each box after yB is its row count plus one: 240 + 60 = 300, 360, 420. The
    // luck box has 7 rows, so 420 + 140 = 560.
    EXPECT_EQ(d.horizontalRuleYs(), (std::vector<int>{200, 240, 300, 360, 420, 560}))
        << "yA 200, yB 240, boxes of 2 + 1 rows, luck 2 + 2 + 3";
    const auto lines = platform::opsOf<op::Line>(d.ops);
    // Nine lines: the six rules first, then three verticals. Every rule ends at colR = 168 + 13 ×
    // 42 = 714, with 42 being the default WordPerRow.
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0].x1, 90);
    EXPECT_EQ(lines[0].x2, 168 + 13 * 42) << "colR = 168 + charW × WordPerRow";
    // The verticals stand at 90, 140 and 714, so the last one lies on colR.
    EXPECT_EQ((std::vector<int>{lines[6].x1, lines[7].x1, lines[8].x1}),
              (std::vector<int>{90, 140, 714}));
    EXPECT_EQ(lines[6].y1, 200);
    EXPECT_EQ(lines[6].y2, 560);
    // Half a row below yA for the verse; the first row at 250 is half a row below yB, with rows
    // indented to 155 and the verse to 160.
    EXPECT_EQ(d.text(g("诗曰")).y, 210);
    EXPECT_EQ(d.text(g("身寒命薄，诗曰")).x, 160);
    EXPECT_EQ(d.text(g("    性格的一段话")).x, 155);
    EXPECT_EQ(d.text(g("    性格的一段话")).y, 250);
    // d.text records a failure unless the date text matches exactly, so this also checks the
    // wording of the date line.
    const op::Text date = d.text(g("推算日期：2000 年 11 月 15 日"));
    EXPECT_EQ(date.x, 490);
    EXPECT_EQ(date.y, 560 + 15);

    // Border rects as {left, top, width, height}. 754 and 1083 are the paper's 794 and 1123 less
    // 40. The horizontal strips run from 40 to 754 plus one cell width (754 − 40 + 13 = 727), the
    // vertical ones from 40 to 1083 plus one cell height (1083 − 40 + 16 = 1059).
    const auto pictures = platform::opsOf<op::Picture>(d.ops);
    ASSERT_EQ(pictures.size(), 4u);
    const platform::Rect expected[] = {
        {40, 40, 754 - 40 + 13, 12},
        {40, 1083, 727, 12},
        {40, 40, 12, 1083 - 40 + 16},
        {754, 40, 12, 1059},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(pictures[i].rect, expected[i]) << i;
        EXPECT_EQ(pictures[i].op, platform::RasterOp::And);
    }
    // Horizontal strips take the name ending in 1 and vertical strips the one ending in 2,
    // matching the shapes standIn gives them.
    EXPECT_EQ(pictures[0].name, "ln11");
    EXPECT_EQ(pictures[2].name, "ln12");
}

TEST(DrawPage, LabelsSitAtAThirdAndTwoThirdsOfTheirBox) {
    struct Case {
        int rows;
        int first, second;
    };
    // Expected tops are the third points less one row of 20. With 2 rows the box is 60 high: 240 +
    // 20 − 20 = 240 and 240 + 40 − 20 = 260. With 5 rows it is 120 high, giving 260 and 300.
    for (const Case c : {Case{2, 240, 260}, Case{5, 260, 300}}) {
        PageContent page = threeHeaderLines();
        page.rows[chart::kSectionVorn] = c.rows;
        const Drawn d = draw(page);
        EXPECT_EQ(d.text(g("性")).y, c.first) << c.rows << " rows";
        EXPECT_EQ(d.text(g("格")).y, c.second) << c.rows << " rows";
        EXPECT_EQ(d.text(g("性")).x, 105);
    }
}

TEST(DrawPage, LuckBoxWithEmptyListsKeepsItsHeadingsAndHeight) {
    PageContent page = threeHeaderLines();
    page.rows[chart::kSectionLuckThis] = 0;
    page.rows[chart::kSectionLuckNext] = 0;
    // With both lists at 0 rows, the box keeps its three extra rows: the bottom rule is at yE +
    // 60, with the two headings on consecutive rows.
    const Drawn d = draw(page);
    const int yE = 420;
    EXPECT_EQ(d.horizontalRuleYs().back(), yE + 3 * 20);
    EXPECT_EQ(d.text(g("今年：")).y, yE + 10);
    EXPECT_EQ(d.text(g("明年：")).y, yE + 30) << "on consecutive rows";

    // Two this-year lines while that section's row count stays 0. They fill yE + 30 and yE + 50,
    // and the next-year heading follows them, so the lines drawn place that heading, not the
    // stored row count.
    page.lines[chart::kSectionLuckThis] = {g("    甲乙丙"), g("    丁戊")};
    const Drawn filled = draw(page);
    EXPECT_EQ(filled.text(g("    丁戊")).y, yE + 50);
    EXPECT_EQ(filled.text(g("明年：")).y, yE + 70) << "directly below the last this-year row";
}

TEST(DrawPage, FontsAndTheirOrder) {
    const Drawn d = draw(threeHeaderLines());
    // Font selections are compared as a whole list, so both their values and their order are
    // fixed.
    const auto fonts = platform::opsOf<op::Font>(d.ops);
    const std::vector<platform::CanvasFont> expected{
        {"MS Sans Serif", 10, platform::kBlack, false},  // the character cell
        {"宋体", 20, platform::kRed, true},              // title
        {"宋体", 12, platform::kBlue, true},             // header lines
        {"宋体", 12, platform::kBlue, true},             // labels
        {"宋体", 10, platform::kBlue, true},             // verse
        {"宋体", 10, platform::kBlue, false},            // rows and date line
    };
    std::vector<platform::CanvasFont> got;
    for (const op::Font& f : fonts) got.push_back(f.font);
    EXPECT_EQ(got, expected);
    // The cell comes from measuring two sample strings, one for height and one for width, and the
    // title text is measured as well.
    const auto measures = platform::opsOf<op::Measure>(d.ops);
    ASSERT_EQ(measures.size(), 3u);
    EXPECT_EQ(measures[0].text, g("测试字高"));
    EXPECT_EQ(measures[1].text, g("测试字宽"));
    EXPECT_EQ(measures[2].text, "Kelmora");
}

// A4 at 600 per inch: positions scale by kx = 4960 ÷ 794 = 6.24685 and
// ky = 7016 ÷ 1123 = 6.24755, truncated; fonts stay in points, so the cell is
// measured in the printer's pixels by the canvas.
TEST(DrawPage, PrinterScale) {
    const Drawn d = draw(threeHeaderLines(), 1.0f, 4960, 7016);
    const auto pictures = platform::opsOf<op::Picture>(d.ops);
    ASSERT_EQ(pictures.size(), 4u);
    EXPECT_EQ(pictures[0].rect.left, 249) << "40 × kx";
    EXPECT_EQ(pictures[0].rect.top, 249) << "40 × ky";
    // 1083 × 6.24755 = 6766.1, truncated to 6766.
    EXPECT_EQ(pictures[1].rect.top, 6766) << "7016 − 40 × ky";
    EXPECT_EQ(pictures[3].rect.left, 4710) << "4960 − 40 × kx";
    // 12 × 6.24755 = 74.97, truncated to 74; strip sizes scale with the paper even though fonts do
    // not.
    EXPECT_EQ(pictures[0].rect.height, 74) << "strip height 12 × ky";
    EXPECT_EQ(d.text("Kelmora").y, 561) << "top 249 + 50 × ky";
    EXPECT_EQ(d.text(g("姓名：张三")).y, 748 + 124) << "title + 30 × ky, then a row of 20 × ky";
    // No size is multiplied by the paper ratio of about 6.25.
    for (const op::Font& f : platform::opsOf<op::Font>(d.ops)) {
        EXPECT_TRUE(f.font.size == 10 || f.font.size == 12 || f.font.size == 20);
    }
}

TEST(DrawPage, ZoomScalesPositionsOnce) {
    // The paper passed is the screen paper already enlarged by 1.2 (794 × 1.2 = 952.8 and 1123 ×
    // 1.2 = 1347.6, truncated). Expected positions are 1.2 times the screen ones, not 1.44 times,
    // and unlike printer scale, zoom does enlarge the font sizes.
    const Drawn zoomed = draw(threeHeaderLines(), 1.2f, 952, 1347);
    EXPECT_EQ(zoomed.text("Kelmora").y, 48 + 60) << "top T(40 × 1.2), title 50 × 1.2 below";
    const auto rules = zoomed.horizontalRuleYs();
    EXPECT_EQ(rules[1] - rules[0], 2 * 24) << "rows of T(20 × 1.2)";
    EXPECT_EQ(platform::opsOf<op::Font>(zoomed.ops)[1].font.size, 24) << "title T(20 × 1.2)";
}

// A picture the library lacks is reported and left out; the rest of the page
// is painted.
TEST(DrawPage, MissingBorderPictureIsReportedAndTheRestPainted) {
    // Fails only for the vertical strip name. Two strips use it, yet the report holds one entry
    // and one message.
    const PictureLoader onlyHorizontal = [](std::string_view name) {
        if (name == "ln12") throw platform::ResourceNotFound("找不到位图资源：ln12");
        return standIn(name);
    };
    const Drawn d = draw(threeHeaderLines(), 1.0f, kPaperWidth, kPaperHeight, onlyHorizontal);
    EXPECT_EQ(d.report.missingPictures, std::vector<std::string>{"ln12"});
    EXPECT_EQ(d.report.messages, std::vector<std::string>{"找不到位图资源：ln12"});
    EXPECT_EQ(platform::opsOf<op::Picture>(d.ops).size(), 2u);
    // Called only for its failure check: the date line, among the last things drawn, must still
    // appear.
    d.text(g("推算日期：2000 年 11 月 15 日"));
}

TEST(DrawPage, ExtremeSettingsStayInRange) {
    PageContent page = threeHeaderLines();
    // A huge row count for the first section, a negative one for the second, and a huge
    // wordPerRow.
    page.rows = {2000000000, -5, 0, 0, 0};
    page.wordPerRow = 2000000000;
    const Drawn d = draw(page);
    // The huge count is capped at kMaxSectionRows, so the box is kMaxSectionRows + 1 rows high.
    // The huge wordPerRow only has to draw without failing; no position is asserted for it.
    EXPECT_EQ(d.horizontalRuleYs()[2], 240 + (kMaxSectionRows + 1) * 20);
    EXPECT_EQ(d.horizontalRuleYs()[3], d.horizontalRuleYs()[2] + 20) << "negative rows act as 0";
}

TEST(DrawPageBack, TilesOnceOrReportsAPictureItCannotTile) {
    PageContent page;
    RecordingCanvas canvas;
    // A default PageContent names pageback as its back picture, as the report below confirms. The
    // 64 × 64 tile over 794 × 1123 paper comes out as one Copy op covering the whole paper, not
    // one op per tile.
    EXPECT_TRUE(DrawPageBack(page, canvas, 794, 1123, standIn).ok());
    const auto pictures = platform::opsOf<op::Picture>(canvas.ops());
    ASSERT_EQ(pictures.size(), 1u) << "one copy of the whole paper";
    EXPECT_EQ(pictures[0].rect, (platform::Rect{0, 0, 794, 1123}));
    EXPECT_EQ(pictures[0].op, platform::RasterOp::Copy);

    RecordingCanvas empty;
    // The loader returns a picture 0 wide instead of throwing. It is still reported by name, and
    // the canvas stays untouched.
    const PageReport report = DrawPageBack(page, empty, 794, 1123, [](std::string_view name) {
        return platform::Picture{std::string(name), 0, 16, {}};
    });
    EXPECT_EQ(report.missingPictures, std::vector<std::string>{"pageback"});
    EXPECT_TRUE(empty.ops().empty()) << "a picture of no width is not tiled";
}

TEST(PageContent, RowsRaisedToTheMinimumsAndPicturesFromTheSettings) {
    chart::Reading reading;
    reading.verse = "v";
    const int rows[] = {1, 5, 0, 3, 0};
    // Row counts per section in order: Vorn, Love, Power, this-year luck, next-year luck.
    for (std::size_t s = 0; s < chart::kSectionCount; ++s) reading.sections[s].rows = rows[s];
    chart::ResultSettings settings;
    settings.VornMinRow = 2;
    settings.LoveMinRow = 2;
    settings.PowerMinRow = 4;
    settings.LuckMinRow = 1;
    settings.WordPerRow = 0;
    PreviewSettings preview;
    preview.border = 5;
    const PageContent page = makePageContent(reading, {"h"}, settings, preview);
    // Each count is raised to its section's minimum, with both luck sections using LuckMinRow. So
    // {1, 5, 0, 3, 0} against minimums 2, 2, 4, 1, 1 becomes {2, 5, 4, 3, 1}.
    EXPECT_EQ(page.rows, (std::array<int, 5>{2, 5, 4, 3, 1}));
    // A WordPerRow of 0 becomes 42, and border choice 5 selects the strips ln61 and ln62.
    EXPECT_EQ(page.wordPerRow, 42);
    EXPECT_EQ(page.borderHName, "ln61");
    EXPECT_EQ(page.borderVName, "ln62");
    EXPECT_EQ(page.backName, "pageback");
}

// Real readings in traditional characters, from the program's own texts:
// every row drawn stays inside its section's box and inside the text column.
TEST(DrawPage, InTraditionalEveryRowStaysInItsBox) {
    const auto library = platform::ResourceModule::load(KELMORA_BUILD_DATA_DIR "/kelmora.res");
    ASSERT_TRUE(library);
    const auto texts = [&library](int id) {
        return library->LoadString(static_cast<std::uint32_t>(id));
    };
    // Default settings with the installed rule ranges applied; their WordPerRow also sets the
    // column edge checked below.
    const chart::ResultSettings settings = chart::withInstalledRuleRanges({});
    for (const script::Script script : {script::Script::Tw, script::Script::Hk}) {
        const script::Loaded loaded = chart::loadDisplayScript(script);
        ASSERT_TRUE(loaded.converter) << loaded.problem;
        const script::Converter& shown = *loaded.converter;
        // Every third year over the span, with the other birth fields derived from the year so
        // that charts and texts vary.
        for (int year = 1931; year <= 2030; year += 3) {
            BirthData birth{"", year % 2, 0, year, 1 + year % 12, 1 + year % 28, year % 24, 0};
            ChartInfo info{};
            GetInfo(&info, &birth);
            const chart::ChartData data = chart::ComposeChart(info);
            const chart::Reading reading = chart::BuildReading(data, settings, texts, shown);
            const PageContent page = makePageContent(
                reading, chart::inScript(chart::ComposeHeader(data), shown).headerLines, settings,
                PreviewSettings{}, shown);
            const Drawn d = draw(page);
            const std::vector<int> rules = d.horizontalRuleYs();
            ASSERT_EQ(rules.size(), 6u);
            const int rowH = 20;
            const int textX = 155;
            const int colR = 168 + 13 * settings.WordPerRow;
            // Boxes: 性格 yB-yC, 婚姻 yC-yD, 事业 yD-yE, 运程 yE-yF.
            std::array<int, 4> rowsIn{};
            for (const op::Text& t : d.texts()) {
                // Only texts at x 155 are checked: section rows and luck headings. Labels, verse
                // and header lines have other x positions.
                if (t.x != textX) continue;
                ASSERT_GT(t.y, rules[1]) << year;
                ASSERT_LE(t.y + rowH, rules[5]) << year << " " << gbk::toUtf8(t.text);
                for (std::size_t box = 0; box < 4; ++box) {
                    // A row strictly between two rules belongs to that box and must end, top plus
                    // one row, at or above its lower rule.
                    if (t.y > rules[box + 1] && t.y < rules[box + 2]) {
                        EXPECT_LE(t.y + rowH, rules[box + 2])
                            << year << " row crosses the rule below: " << gbk::toUtf8(t.text);
                        ++rowsIn[box];
                    }
                }
                // Width by the fixed 10-point measure, the row font's size, must not pass colR.
                EXPECT_LE(t.x + platform::fixedMeasure({"宋体", 10, {}, false}, t.text).width, colR)
                    << gbk::toUtf8(t.text);
            }
            EXPECT_LE(rowsIn[0], page.rows[chart::kSectionVorn]) << year;
            EXPECT_LE(rowsIn[1], page.rows[chart::kSectionLove]) << year;
            EXPECT_LE(rowsIn[2], page.rows[chart::kSectionPower]) << year;
            EXPECT_LE(rowsIn[3],
                      page.rows[chart::kSectionLuckThis] + page.rows[chart::kSectionLuckNext] + 2)
                << year << ": the two headings and the rows of both years";
            // The luck heading shares the row indent, which is why the luck box count allows two
            // more rows.
            EXPECT_EQ(d.text(page.words.thisYear).x, textX);
            // The third section label must come out in the shown script's traditional form, not
            // the simplified text.
            EXPECT_EQ(page.words.labels[2][1], gbk::fromUtf8("業"));
        }
    }
}

}  // namespace
}  // namespace kelmora::print
