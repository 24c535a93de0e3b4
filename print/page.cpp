#include "print/page.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <optional>

#include "platform/gbk.h"
#include "platform/resource_module.h"
#include "platform/script_canvas.h"
#include "print/page_rows.h"

namespace kelmora::print {
namespace {

using platform::Canvas;
using platform::CanvasFont;
using platform::Picture;

/// T: truncation toward zero, kept inside the range of a canvas position.
int T(double v) {
    if (!(v > INT_MIN)) return INT_MIN;  // also NaN
    if (v >= INT_MAX) return INT_MAX;
    return static_cast<int>(v);
}

/// Sums and products of positions, kept inside the range of int.
int add(long long a, long long b) {
    return static_cast<int>(
        std::clamp(a + b, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)));
}

std::string gbkText(const char* utf8) {
    return gbk::fromUtf8(utf8);
}

const std::string kSong = "宋体";
/// The paper's own face, in which the character cell is measured.
const std::string kPaperFace = "MS Sans Serif";

/// Loads a picture for the page; a picture the library lacks, or one that
/// cannot be decoded, is noted in the report and gives nothing.
std::optional<Picture> loadFor(const PictureLoader& pictures, const std::string& name,
                               PageReport& report) {
    std::string reason;
    try {
        Picture picture = pictures(name);
        if (!picture.isNull()) return picture;
        reason = "图片无法读取：" + name;
    } catch (const platform::ResourceNotFound& e) {
        reason = e.what();
    }
    report.missingPictures.push_back(name);
    report.messages.push_back(reason);
    return std::nullopt;
}

/// Draws the rows of every paragraph from y down; returns the y after them.
int drawParagraphs(Canvas& canvas, const std::vector<std::string>& paragraphs, int wordPerRow,
                   int x, int y, int rowH) {
    for (const std::string& paragraph : paragraphs) {
        for (const std::string& row : PageRows(paragraph, wordPerRow)) {
            canvas.textOut(x, y, row);
            y = add(y, rowH);
        }
    }
    return y;
}

/// kx and ky: the paper at zoom z onto the target. On screen W and H are
/// that paper, so kx = ky = z; a printer at zoom 1 gets its page ÷ 794 × 1123.
struct Scale {
    float kx;
    float ky;
};

Scale scaleOf(float z, int W, int H) {
    const int paperW = std::max(1, T(kPaperWidth * static_cast<double>(z)));
    const int paperH = std::max(1, T(kPaperHeight * static_cast<double>(z)));
    return {z * static_cast<float>(W) / static_cast<float>(paperW),
            z * static_cast<float>(H) / static_cast<float>(paperH)};
}

/// The page's margins: 40 paper units on every side. Positions scale by kx
/// and ky once: the zoom is already in them, so it is not applied again.
struct Margins {
    int left;
    int right;
    int top;
    int bottom;
};

Margins marginsOf(Scale s, int W, int H) {
    return {T(40.0 * s.kx), T(W - 40.0 * s.kx), T(40.0 * s.ky), T(H - 40.0 * s.ky)};
}

}  // namespace

PageWords pageWords(const script::Converter& shown) {
    const auto word = [&shown](const char* utf8) { return shown.convert(gbkText(utf8)); };
    PageWords words;
    words.verse = word("诗曰");
    words.labels = {{{word("性"), word("格")},
                     {word("婚"), word("姻")},
                     {word("事"), word("业")},
                     {word("运"), word("程")}}};
    words.thisYear = word("今年：");
    words.nextYear = word("明年：");
    words.date = {word("推算日期："), word(" 年 "), word(" 月 "), word(" 日")};
    return words;
}

platform::TextExtent pageCharacterCell(Canvas& canvas, float z) {
    canvas.setFont({kPaperFace, T(10 * static_cast<double>(z)), platform::kBlack, false});
    const int charH = canvas.textExtent(gbkText("测试字高")).height;
    const int charW = canvas.textExtent(gbkText("测试字宽")).width / 4;
    return {charW, charH};
}

BorderPlaces borderPlaces(float z, int W, int H, platform::TextExtent cell, int stripHeight,
                          int stripWidth) {
    const Scale s = scaleOf(z, W, H);
    const auto [left, right, top, bottom] = marginsOf(s, W, H);
    const int across = add(right - static_cast<long long>(left), cell.width);
    const int down = add(bottom - static_cast<long long>(top), cell.height);
    const int thickH = T(stripHeight * static_cast<double>(s.ky));
    const int thickV = T(stripWidth * static_cast<double>(s.kx));
    return {{left, top, across, thickH},
            {left, bottom, across, thickH},
            {left, top, thickV, down},
            {right, top, thickV, down}};
}

PageContent makePageContent(const chart::Reading& reading,
                            const std::vector<std::string>& headerLines,
                            const chart::ResultSettings& settings, const PreviewSettings& preview,
                            const script::Converter& shown) {
    PageContent page;
    page.words = pageWords(shown);
    page.script = shown.script();
    page.headerLines = headerLines;
    page.verse = reading.verse;
    const std::array<int, chart::kSectionCount> minimums{settings.VornMinRow, settings.LoveMinRow,
                                                         settings.PowerMinRow, settings.LuckMinRow,
                                                         settings.LuckMinRow};
    for (std::size_t s = 0; s < chart::kSectionCount; ++s) {
        page.lines[s] = reading.sections[s].lines;
        page.rows[s] =
            std::clamp(std::max(reading.sections[s].rows, minimums[s]), 0, kMaxSectionRows);
    }
    page.wordPerRow = settings.WordPerRow >= 1 ? settings.WordPerRow : chart::kDefaultWordPerRow;
    page.backName = preview.backName;
    page.borderHName = preview.borderHName();
    page.borderVName = preview.borderVName();
    return page;
}

std::string DateLine(const zelt::CivilDate& date, const PageWords& words) {
    return words.date[0] + std::to_string(date.year) + words.date[1] + std::to_string(date.month) +
           words.date[2] + std::to_string(date.day) + words.date[3];
}

PageReport DrawPage(const PageContent& page, Canvas& target, float z, int W, int H,
                    const PictureLoader& pictures, const zelt::CivilDate& today) {
    PageReport report;
    platform::ScriptCanvas canvas(target, page.script);
    const int wordPerRow = page.wordPerRow >= 1 ? page.wordPerRow : chart::kDefaultWordPerRow;
    auto rowsOf = [&page](int section) {
        return std::clamp(page.rows[static_cast<std::size_t>(section)], 0, kMaxSectionRows);
    };

    // 1. Scale.
    const Scale scale = scaleOf(z, W, H);
    const auto [kx, ky] = scale;

    // 2. No text paints a background box.
    canvas.setTransparentText(true);

    // 3. The character cell, in the paper's face at 10 points.
    const int size10 = T(10 * static_cast<double>(z));
    const int size12 = T(12 * static_cast<double>(z));
    const int size20 = T(20 * static_cast<double>(z));
    const platform::TextExtent cell = pageCharacterCell(canvas, z);
    const int charW = cell.width;

    // 4. Geometry.
    const int rowH = T(20.0 * ky);
    const auto [left, right, top, bottom] = marginsOf(scale, W, H);
    const int colL = T(left + 50.0 * kx);
    const int colM = T(left + 100.0 * kx);
    const int colR = T(left + 100.0 * kx + static_cast<double>(charW) * wordPerRow + 28.0 * kx);

    // 5. Border: the strips are ANDed onto the page; the far corners overlap
    // by one character cell.
    const auto stripH = loadFor(pictures, page.borderHName, report);
    const auto stripV = loadFor(pictures, page.borderVName, report);
    const BorderPlaces border =
        borderPlaces(z, W, H, cell, stripH ? stripH->height : 0, stripV ? stripV->width : 0);
    if (stripH) {
        canvas.drawPicture(*stripH, border.top, platform::RasterOp::And);
        canvas.drawPicture(*stripH, border.bottom, platform::RasterOp::And);
    }
    if (stripV) {
        canvas.drawPicture(*stripV, border.left, platform::RasterOp::And);
        canvas.drawPicture(*stripV, border.right, platform::RasterOp::And);
    }

    // 6. Title, centred between the margins.
    CanvasFont font{kSong, size20, platform::kRed, true};
    canvas.setFont(font);
    const std::string title = "Kelmora";
    const int titleWidth = canvas.textExtent(title).width;
    const int titleY = T(top + 50.0 * ky);
    canvas.textOut(add(left, (right - static_cast<long long>(left) - titleWidth) / 2), titleY,
                   title);

    // 7. Header lines, the first one row below the start.
    font.size = size12;
    font.color = platform::kBlue;
    canvas.setFont(font);
    const int headerX = T(colL + 10.0 * kx);
    int y = T(titleY + 30.0 * ky);
    for (const std::string& line : page.headerLines) {
        y = add(y, rowH);
        canvas.textOut(headerX, y, line);
    }

    // 8. Table rules.
    const int yA = add(y, rowH);
    const int yB = add(yA, 2LL * rowH);
    const int yC = add(yB, (rowsOf(chart::kSectionVorn) + 1LL) * rowH);
    const int yD = add(yC, (rowsOf(chart::kSectionLove) + 1LL) * rowH);
    const int yE = add(yD, (rowsOf(chart::kSectionPower) + 1LL) * rowH);
    const int luckRows = rowsOf(chart::kSectionLuckThis) + rowsOf(chart::kSectionLuckNext);
    const int yF = add(yE, (luckRows + 3LL) * rowH);
    for (const int ruleY : {yA, yB, yC, yD, yE, yF}) canvas.line(colL, ruleY, colR, ruleY);
    for (const int ruleX : {colL, colM, colR}) canvas.line(ruleX, yA, ruleX, yF);

    // 9. Labels: each section's two characters at a third and two thirds of
    // its box (the division before the multiplication by rowH).
    canvas.setFont(font);
    const int labelX = T(colL + 15.0 * kx);
    canvas.textOut(T(colL + 10.0 * kx), add(yA, rowH / 2), page.words.verse);
    struct Label {
        int boxTop;
        int rows;
    };
    const Label labels[] = {
        {yB, rowsOf(chart::kSectionVorn)},
        {yC, rowsOf(chart::kSectionLove)},
        {yD, rowsOf(chart::kSectionPower)},
        {yE, luckRows},
    };
    for (std::size_t i = 0; i < std::size(labels); ++i) {
        const Label& label = labels[i];
        canvas.textOut(labelX, add(label.boxTop, static_cast<long long>(label.rows / 3) * rowH),
                       page.words.labels[i][0]);
        canvas.textOut(labelX,
                       add(label.boxTop, static_cast<long long>((2 * label.rows) / 3) * rowH),
                       page.words.labels[i][1]);
    }

    // 10. Verse, bold; everything after it is regular.
    font.size = size10;
    canvas.setFont(font);
    canvas.textOut(T(colL + 70.0 * kx), add(yA, rowH / 2), page.verse);
    font.bold = false;
    canvas.setFont(font);

    // 11. Section texts.
    const int textX = T(colL + 65.0 * kx);
    const auto& lines = page.lines;
    drawParagraphs(canvas, lines[chart::kSectionVorn], wordPerRow, textX, add(yB, rowH / 2), rowH);
    drawParagraphs(canvas, lines[chart::kSectionLove], wordPerRow, textX, add(yC, rowH / 2), rowH);
    drawParagraphs(canvas, lines[chart::kSectionPower], wordPerRow, textX, add(yD, rowH / 2), rowH);
    y = add(yE, rowH / 2);
    canvas.textOut(textX, y, page.words.thisYear);
    y = drawParagraphs(canvas, lines[chart::kSectionLuckThis], wordPerRow, textX, add(y, rowH),
                       rowH);
    canvas.textOut(textX, y, page.words.nextYear);
    drawParagraphs(canvas, lines[chart::kSectionLuckNext], wordPerRow, textX, add(y, rowH), rowH);

    // 12. Date line below the table.
    canvas.textOut(T(colL + 400.0 * kx), add(yF, (3LL * rowH) / 4), DateLine(today, page.words));
    return report;
}

PageReport DrawPageBack(const PageContent& page, Canvas& canvas, int W, int H,
                        const PictureLoader& pictures) {
    PageReport report;
    if (W <= 0 || H <= 0) return report;
    const auto tile = loadFor(pictures, page.backName, report);
    if (!tile) return report;
    // The tiles are copied into one off-screen picture of the whole paper,
    // which reaches the canvas in a single copy.
    Picture back{page.backName, W, H, {}};
    back.pixels.resize(static_cast<std::size_t>(W) * static_cast<std::size_t>(H));
    const auto tileW = static_cast<std::size_t>(tile->width);
    for (int y = 0; y < H; ++y) {
        const std::uint32_t* source =
            tile->pixels.data() + static_cast<std::size_t>(y % tile->height) * tileW;
        std::uint32_t* target = back.pixels.data() + static_cast<std::size_t>(y) * W;
        for (std::size_t x = 0; x < static_cast<std::size_t>(W); x += tileW) {
            std::memcpy(target + x, source,
                        std::min(tileW, static_cast<std::size_t>(W) - x) * sizeof(std::uint32_t));
        }
    }
    canvas.drawPicture(back, {0, 0, W, H}, platform::RasterOp::Copy);
    return report;
}

}  // namespace kelmora::print
