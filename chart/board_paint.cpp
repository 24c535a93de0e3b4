// The palace board on a canvas. Each cell: the palace name at the top left
// (命宫 in red on a warm ground, 身宫 marked "身" beside its name), tags for
// this year, next year and 小限 at the top right, the main stars in large red
// type with their brightness and 化 marks, the other stars flowed below in
// smaller type, the 大限 ages at the bottom left and the stem and branch at
// the bottom right; the cell of the current 大限 is framed. The centre holds
// the person's data and the chart's facts; a strip below the ring lists the
// twelve 大限. Font sizes are fitted to the cell, shrinking until the fullest
// cell fits.
#include "chart/board_paint.h"

#include "platform/gbk.h"
#include "platform/script_canvas.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace kelmora::chart {
namespace {

using platform::Canvas;
using platform::CanvasFont;
using platform::Color;
using platform::Rect;

constexpr Color kPaper{252, 248, 236};
constexpr Color kLifeGround{251, 230, 224};
constexpr Color kCentreGround{240, 242, 250};
constexpr Color kRule{110, 82, 50};
constexpr Color kMainStar{176, 20, 20};
constexpr Color kOtherStar{40, 40, 90};
constexpr Color kMuted{120, 110, 100};
constexpr Color kLifeName{200, 0, 0};
constexpr Color kYearTag{30, 70, 170};
constexpr Color kTitle{200, 0, 0};
constexpr Color kMinorTag{20, 120, 80};
constexpr Color kBodyTag{150, 90, 30};
constexpr Color kDecadeFrame{222, 128, 0};
constexpr Color kDecadeGround{255, 236, 200};

// 化禄 green, 化权 purple, 化科 blue, 化忌 black: the usual colours of the marks.
constexpr std::array<Color, 4> kTransformGround{
    {{20, 130, 60}, {130, 40, 150}, {30, 90, 200}, {30, 30, 30}}};

const char* kSong = "宋体";
const char* kKai = "楷体_GB2312";

// A character that measures a line of type; never drawn.
const std::string& sample() {
    static const std::string text = gbk::fromUtf8("天");
    return text;
}

struct Sizes {
    int name;   // palace name and branch
    int main;   // main stars
    int other;  // other stars
    int mark;   // brightness and tags
};

Sizes sizesFor(int cellSide, int step) {
    // Points at 96 pixels per inch: a cell of 150 px starts at 16-point main stars.
    const int base = std::max(4, cellSide * 11 / 100 - step);
    // Small type stays legible: marks no smaller than 7 points, other stars 8.
    return {std::max(7, base * 85 / 100), std::max(8, base), std::max(8, base * 78 / 100),
            std::max(7, base * 66 / 100)};
}

Rect cellRect(const Rect& board, BoardPosition p) {
    const int w = board.width / 4;
    const int h = board.height / 4;
    return {board.left + p.column * w, board.top + p.row * h, w, h};
}

// One star's run of text: name, brightness, and the 化 mark, as widths.
struct StarRun {
    const BoardStar* star;
    int nameWidth;
    int markWidth;
    int transformWidth;
    int width() const { return nameWidth + markWidth + transformWidth; }
};

StarRun measureStar(Canvas& canvas, const BoardStar& star, const CanvasFont& nameFont,
                    const CanvasFont& markFont) {
    canvas.setFont(nameFont);
    const int name = canvas.textExtent(star.name).width;
    canvas.setFont(markFont);
    const int mark = canvas.textExtent(star.brightness).width;
    const int transform =
        star.transformation.empty() ? 0 : canvas.textExtent(star.transformation).width + 4;
    return {&star, name, mark, transform};
}

// A tag of white text on a coloured box, drawn right-aligned at right;
// returns its left edge.
int drawTag(Canvas& canvas, const std::string& word, int right, int top, Color ground,
            const Sizes& sizes) {
    canvas.setFont({kSong, sizes.mark, platform::kWhite, true});
    const platform::TextExtent tag = canvas.textExtent(word);
    const Rect box{right - tag.width - 4, top, tag.width + 4, tag.height};
    canvas.setBrush(ground);
    canvas.fillRect(box);
    canvas.textOut(box.left + 2, box.top, word);
    return box.left;
}

int tagWidth(Canvas& canvas, const std::string& word, const Sizes& sizes) {
    canvas.setFont({kSong, sizes.mark, platform::kWhite, true});
    return canvas.textExtent(word).width + 4;
}

// Lays the stars of one cell; returns the bottom reached. Draws only when
// draw is true, so the same code decides whether a size fits.
int layCell(Canvas& canvas, const BoardWords& words, const BoardCell& cell, const Rect& r,
            const Sizes& sizes, bool draw) {
    const int pad = std::max(2, r.width / 30);
    const CanvasFont nameFont{kSong, sizes.name, cell.isLife ? kLifeName : kRule, true};
    const CanvasFont mainFont{kSong, sizes.main, kMainStar, true};
    const CanvasFont otherFont{kSong, sizes.other, kOtherStar, false};
    const CanvasFont markFont{kSong, sizes.mark, kMuted, false};

    canvas.setFont(nameFont);
    const platform::TextExtent nameExtent = canvas.textExtent(cell.palaceName);
    int y = r.top + pad;
    if (draw) {
        canvas.textOut(r.left + pad, y, cell.palaceName);
        if (cell.isBody) {
            const int left = r.left + pad + nameExtent.width + 2;
            drawTag(canvas, words.body, left + tagWidth(canvas, words.body, sizes), y, kBodyTag,
                    sizes);
        }
    }
    y += nameExtent.height + pad / 2;

    const auto drawRun = [&](const StarRun& run, int x, int top, const CanvasFont& font) {
        canvas.setFont(font);
        const int h = canvas.textExtent(run.star->name).height;
        canvas.textOut(x, top, run.star->name);
        canvas.setFont(markFont);
        const int markHeight = canvas.textExtent(run.star->brightness).height;
        const int markTop = top + h - markHeight;
        canvas.textOut(x + run.nameWidth, markTop, run.star->brightness);
        const int t = run.star->transform;
        if (t >= 0 && t < static_cast<int>(kTransformGround.size())) {
            const int bx = x + run.nameWidth + run.markWidth + 2;
            canvas.setBrush(kTransformGround[static_cast<std::size_t>(t)]);
            canvas.fillRect({bx, markTop, run.transformWidth - 2, markHeight});
            canvas.setFont({kSong, sizes.mark, platform::kWhite, true});
            canvas.textOut(bx + 1, markTop, run.star->transformation);
        }
    };

    // Main stars: one to a line.
    for (const BoardStar& star : cell.mainStars) {
        const StarRun run = measureStar(canvas, star, mainFont, markFont);
        canvas.setFont(mainFont);
        const int h = canvas.textExtent(star.name).height;
        if (draw) drawRun(run, r.left + pad, y, mainFont);
        y += h;
    }
    if (!cell.mainStars.empty()) y += pad / 2;

    // Other stars: flowed into lines across the cell.
    int x = r.left + pad;
    canvas.setFont(otherFont);
    const int lineHeight = canvas.textExtent(sample()).height;
    bool lineUsed = false;
    for (const BoardStar& star : cell.otherStars) {
        const StarRun run = measureStar(canvas, star, otherFont, markFont);
        const int gap = lineUsed ? pad : 0;
        if (lineUsed && x + gap + run.width() > r.left + r.width - pad) {
            y += lineHeight;
            x = r.left + pad;
        } else {
            x += gap;
        }
        if (draw) drawRun(run, x, y, otherFont);
        x += run.width();
        lineUsed = true;
    }
    if (lineUsed) y += lineHeight;
    return y;
}

void drawCellFrame(Canvas& canvas, const BoardWords& words, const BoardCell& cell, const Rect& r,
                   const Sizes& sizes) {
    canvas.setBrush(cell.isLife ? kLifeGround : kPaper);
    canvas.setPen(kRule, 1);
    canvas.rectangle(r);
    const int pad = std::max(2, r.width / 30);

    // Stem and branch at the bottom right, the 大限 ages at the bottom left,
    // tags at the top right.
    canvas.setTransparentText(true);
    const std::string& stemBranch = cell.stemBranch.empty() ? cell.branchName : cell.stemBranch;
    canvas.setFont({kSong, sizes.name, kMuted, false});
    const platform::TextExtent branch = canvas.textExtent(stemBranch);
    const int bottom = r.top + r.height - pad;
    canvas.textOut(r.left + r.width - pad - branch.width, bottom - branch.height, stemBranch);
    if (!cell.decade.empty()) {
        canvas.setFont({kSong, sizes.mark, cell.isDecade ? kDecadeFrame : kMuted, cell.isDecade});
        const platform::TextExtent ages = canvas.textExtent(cell.decade);
        canvas.textOut(r.left + pad, bottom - ages.height, cell.decade);
    }
    int tagRight = r.left + r.width - pad;
    const std::tuple<bool, const std::string*, Color> tags[] = {
        {cell.isNextYear, &words.nextYear, kYearTag},
        {cell.isThisYear, &words.thisYear, kYearTag},
        {cell.isMinor, &words.minor, kMinorTag}};
    for (const auto& [on, word, ground] : tags) {
        if (on) tagRight = drawTag(canvas, *word, tagRight, r.top + pad, ground, sizes) - 3;
    }
}

// The current 大限: a heavy frame.
void drawDecadeFrame(Canvas& canvas, const Rect& r, int side) {
    // Over the cell's own rule, so it takes no room from the cell's text.
    canvas.setBrushClear();
    canvas.setPen(kDecadeFrame, std::max(2, side / 45));
    canvas.rectangle(r);
}

void drawCentre(Canvas& canvas, const BoardLayout& board, const Rect& r, int cellSide) {
    canvas.setBrush(kCentreGround);
    canvas.setPen(kRule, 1);
    canvas.rectangle(r);
    canvas.setTransparentText(true);

    int size = std::max(5, cellSide * 9 / 100);
    // Shrink until the longest line and all lines fit the centre.
    for (; size > 4; --size) {
        canvas.setFont({kSong, size, platform::kBlack, false});
        int width = 0;
        int height = 0;
        for (const std::string& line : board.centre) {
            const auto e = canvas.textExtent(line);
            width = std::max(width, e.width);
            height += e.height * 5 / 4;
        }
        canvas.setFont({kKai, size * 3 / 2, kTitle, true});
        height += canvas.textExtent(board.words.title).height * 3 / 2;
        if (width <= r.width * 9 / 10 && height <= r.height * 9 / 10) break;
    }
    canvas.setFont({kKai, size * 3 / 2, kTitle, true});
    const auto title = canvas.textExtent(board.words.title);
    int y = r.top + r.height / 14;
    canvas.textOut(r.left + (r.width - title.width) / 2, y, board.words.title);
    y += title.height * 3 / 2;
    canvas.setFont({kSong, size, platform::kBlack, false});
    int left = r.left + r.width;
    for (const std::string& line : board.centre) {
        left = std::min(left, r.left + (r.width - canvas.textExtent(line).width) / 2);
    }
    for (const std::string& line : board.centre) {
        canvas.textOut(left, y, line);
        y += canvas.textExtent(line).height * 5 / 4;
    }
}

// The strip of the twelve 大限: its type and how its entries stand. In one
// row of twelve an entry is three lines (palace, ages, years); in two rows of
// six it is two (palace and ages, years).
struct StripPlan {
    int size = 7;        // points
    int columns = 12;    // 12 or 6
    int lineHeight = 0;  // pixels
    int height = 0;      // of the whole strip
    int lines() const { return columns == 12 ? 3 : 2; }
    int pad() const { return std::max(2, lineHeight / 4); }
};

// Measures the entries at a size for a number of columns into plan; true
// when they fit across the widest ring the area leaves room for.
bool measureStrip(Canvas& canvas, const BoardLayout& board, const Rect& area, int size, int columns,
                  StripPlan& plan) {
    plan.size = size;
    plan.columns = columns;
    canvas.setFont({kSong, size, kRule, true});
    plan.lineHeight = canvas.textExtent(sample()).height;
    const int gap = canvas.textExtent(" ").width;
    int entryWidth = 0;
    for (const BoardDecade& d : board.decades) {
        const int name = canvas.textExtent(d.palaceName).width;
        const int ages = canvas.textExtent(d.ages).width;
        const int years = canvas.textExtent(d.years).width;
        entryWidth =
            std::max({entryWidth, years, columns == 12 ? std::max(name, ages) : name + gap + ages});
    }
    const int rowHeight = plan.lines() * plan.lineHeight + 2 * plan.pad();
    plan.height = (12 / columns) * rowHeight;
    const int widest = std::min(area.width, (area.height - plan.height) * 8 / 5);
    return columns * (entryWidth + 2 * plan.pad()) <= widest;
}

// Type follows the area, within legible bounds. The twelve stand in one row,
// read as a time line, where they fit at the size the area gives; else in
// two rows of six, shrinking only where even those do not fit.
StripPlan planStrip(Canvas& canvas, const BoardLayout& board, const Rect& area) {
    const int preferred = std::clamp(std::min(area.width, area.height) / 60, 7, 14);
    StripPlan plan;
    if (measureStrip(canvas, board, area, preferred, 12, plan)) return plan;
    for (int size = preferred; size > 7; --size) {
        if (measureStrip(canvas, board, area, size, 6, plan)) return plan;
    }
    measureStrip(canvas, board, area, 7, 6, plan);
    return plan;
}

void drawStrip(Canvas& canvas, const BoardLayout& board, const Rect& strip, const StripPlan& plan) {
    const int w = strip.width / plan.columns;
    const int h = strip.height / (12 / plan.columns);
    canvas.setTransparentText(true);
    for (std::size_t i = 0; i < board.decades.size() && i < 12; ++i) {
        const BoardDecade& d = board.decades[i];
        const int column = static_cast<int>(i) % plan.columns;
        const int row = static_cast<int>(i) / plan.columns;
        const Rect box{strip.left + column * w, strip.top + row * h, w, h};
        canvas.setBrush(d.isCurrent ? kDecadeGround : kPaper);
        canvas.setPen(d.isCurrent ? kDecadeFrame : kRule, d.isCurrent ? 2 : 1);
        canvas.rectangle(box);

        const CanvasFont nameFont{kSong, plan.size, d.isCurrent ? kDecadeFrame : kRule, true};
        const CanvasFont agesFont{kSong, plan.size, d.isCurrent ? kDecadeFrame : kMainStar,
                                  d.isCurrent};
        const CanvasFont yearsFont{kSong, plan.size, d.isCurrent ? kDecadeFrame : kMuted,
                                   d.isCurrent};
        // Each text centred on its line; palace and ages share the first line
        // in two rows.
        std::vector<std::vector<std::pair<const std::string*, const CanvasFont*>>> lines;
        if (plan.lines() == 3) {
            lines = {
                {{&d.palaceName, &nameFont}}, {{&d.ages, &agesFont}}, {{&d.years, &yearsFont}}};
        } else {
            lines = {{{&d.palaceName, &nameFont}, {&d.ages, &agesFont}}, {{&d.years, &yearsFont}}};
        }
        int y = box.top + (h - plan.lines() * plan.lineHeight) / 2;
        for (const auto& line : lines) {
            canvas.setFont(nameFont);
            const int gap = canvas.textExtent(" ").width;
            int width = -gap;
            for (const auto& [text, font] : line) {
                canvas.setFont(*font);
                width += gap + canvas.textExtent(*text).width;
            }
            int x = box.left + (w - width) / 2;
            for (const auto& [text, font] : line) {
                canvas.setFont(*font);
                canvas.textOut(x, y, *text);
                x += canvas.textExtent(*text).width + gap;
            }
            y += plan.lineHeight;
        }
    }
}

// The ring's rectangle in a given area: square where the area is square or
// tall; on a wide area the cells grow wider, up to 8 : 5, so the names get
// room.
Rect ringIn(const Rect& area) {
    const int height = std::max(0, std::min(area.width, area.height)) / 4 * 4;
    const int width = std::min(area.width, height * 8 / 5) / 4 * 4;
    return {area.left + (area.width - width) / 2, area.top, width, height};
}

BoardFrame frameWith(const Rect& area, const StripPlan* strip) {
    if (strip == nullptr) {
        Rect ring = ringIn(area);
        ring.top = area.top + (area.height - ring.height) / 2;
        return {ring, {}};
    }
    const int gap = std::max(4, strip->lineHeight / 2);
    Rect ring = ringIn({area.left, area.top, area.width, area.height - strip->height - gap});
    // Ring and strip together, centred in the area.
    const int total = ring.height + gap + strip->height;
    ring.top = area.top + std::max(0, (area.height - total) / 2);
    const int stripWidth = ring.width / strip->columns * strip->columns;
    return {ring,
            {ring.left + (ring.width - stripWidth) / 2, ring.top + ring.height + gap, stripWidth,
             strip->height}};
}

}  // namespace

BoardFrame boardFrame(Canvas& target, const BoardLayout& board, const Rect& area) {
    if (board.decades.empty()) return frameWith(area, nullptr);
    platform::ScriptCanvas canvas(target, board.script);
    const StripPlan plan = planStrip(canvas, board, area);
    return frameWith(area, &plan);
}

void paintBoard(Canvas& target, const BoardLayout& board, const Rect& area) {
    platform::ScriptCanvas canvas(target, board.script);
    const std::optional<StripPlan> plan =
        board.decades.empty() ? std::nullopt
                              : std::optional<StripPlan>(planStrip(canvas, board, area));
    const BoardFrame frame = frameWith(area, plan ? &*plan : nullptr);
    const Rect& square = frame.ring;
    if (square.height < 4) return;
    // Type follows the cell: its height, or a little more on wide cells.
    const int side = std::min(square.width / 4, square.height / 4 * 5 / 4);

    // The largest sizes at which the fullest cell still fits.
    Sizes sizes = sizesFor(side, 0);
    for (int step = 0; step < 40; ++step) {
        sizes = sizesFor(side, step);
        bool fits = true;
        for (const BoardCell& cell : board.cells) {
            const Rect r = cellRect(square, cell.position);
            canvas.setFont({kSong, sizes.name, kMuted, false});
            const int branchHeight = canvas.textExtent(cell.branchName).height;
            fits = fits && layCell(canvas, board.words, cell, r, sizes, false) <=
                               r.top + r.height - branchHeight;
        }
        if (fits) break;
    }

    for (const BoardCell& cell : board.cells) {
        const Rect r = cellRect(square, cell.position);
        drawCellFrame(canvas, board.words, cell, r, sizes);
        layCell(canvas, board.words, cell, r, sizes, true);
    }
    for (const BoardCell& cell : board.cells) {
        if (cell.isDecade) drawDecadeFrame(canvas, cellRect(square, cell.position), side);
    }
    const Rect corner = cellRect(square, {1, 1});
    drawCentre(canvas, board, {corner.left, corner.top, 2 * corner.width, 2 * corner.height}, side);

    // A double outer rule closes the board.
    canvas.setBrushClear();
    canvas.setPen(kRule, std::max(1, side / 60));
    canvas.rectangle({square.left - 3, square.top - 3, square.width + 6, square.height + 6});

    if (plan) drawStrip(canvas, board, frame.strip, *plan);
}

}  // namespace kelmora::chart
