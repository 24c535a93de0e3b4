// The palace board's painting, recorded: the marks of the chart's timing
// stand in their cells, and the strip of the twelve 大限 below the ring,
// inside the area, in a small window, a tall one and a wide one.
#include "chart/board_paint.h"

#include "chart/compose.h"
#include "platform/gbk.h"
#include "platform/recording_canvas.h"
#include "zelt/zelt.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace kelmora::chart {
namespace {

using platform::RecordingCanvas;
using platform::Rect;
namespace op = platform::canvas_op;

// Converts a UTF-8 literal to GBK, so that it can be compared byte for byte with the texts the
// board layout holds and the canvas records.
std::string gbk(const char* utf8) {
    return gbk::fromUtf8(utf8);
}

// 1975-08-23 5h, male, on 2026-12-13: 大限 in 丑, 小限 in 辰, 身宫 in 亥,
// this year 午.
BoardLayout sampleBoard() {
    ::setenv("KELMORA_TODAY", "2026-12-13", 1);
    BirthData birth{"", 1, 0, 1975, 8, 23, 5, 0};
    ChartInfo info{};
    GetInfo(&info, &birth);
    ::unsetenv("KELMORA_TODAY");
    // Only GetInfo runs with KELMORA_TODAY pinned. ComposeChart and layOutBoard run after it is
    // unset, and the board gets its date as the explicit {2026, 12, 13}.
    return layOutBoard(info, ComposeHeader(ComposeChart(info)), {2026, 12, 13});
}

// Splits the ring into a 4 by 4 grid with integer division and picks the square named by
// boardPositionOf. For a ring 600 wide at left 0, w is 150, so column 2 starts at x 300. Any
// remainder pixels on the right and bottom belong to no cell.
Rect cellOf(const Rect& ring, int branch) {
    const BoardPosition p = boardPositionOf(branch);
    const int w = ring.width / 4;
    const int h = ring.height / 4;
    return {ring.left + p.column * w, ring.top + p.row * h, w, h};
}

// Half-open test: a point at left + width or top + height lies outside, so neighbouring cells
// never both contain it.
bool inside(const Rect& r, int x, int y) {
    return x >= r.left && x < r.left + r.width && y >= r.top && y < r.top + r.height;
}

// Where a text was drawn, every time.
std::vector<op::Text> drawn(const RecordingCanvas& canvas, const std::string& text) {
    // Keeps every Text op whose text equals the argument exactly, in recording order. Callers can
    // therefore demand exactly one draw before reading element 0.
    std::vector<op::Text> found;
    for (const op::Text& t : platform::opsOf<op::Text>(canvas.ops())) {
        if (t.text == text) found.push_back(t);
    }
    return found;
}

TEST(BoardPaint, MarksAndStripStandWhereTheyBelongInEveryShape) {
    const BoardLayout board = sampleBoard();
    // A small, a tall, a wide and an offset square area. The labels in failure messages read
    // "456x410" and so on.
    const Rect areas[] = {
        {6, 6, 456, 410}, {6, 6, 708, 700}, {6, 6, 1050, 680}, {12, 12, 950, 950}};
    for (const Rect& area : areas) {
        const std::string where = std::to_string(area.width) + "x" + std::to_string(area.height);
        RecordingCanvas canvas;
        // The frame is taken on the same canvas before painting. Its ring and strip are the
        // geometry the recorded positions are checked against.
        const BoardFrame frame = boardFrame(canvas, board, area);
        paintBoard(canvas, board, area);
        const Rect& ring = frame.ring;

        // The strip must exist, start at or below the ring's bottom and end within the area.
        ASSERT_GT(frame.strip.height, 0) << where;
        EXPECT_GE(frame.strip.top, ring.top + ring.height) << where;
        EXPECT_LE(frame.strip.top + frame.strip.height, area.top + area.height) << where;
        EXPECT_GE(ring.top, area.top) << where;

        for (const BoardDecade& d : board.decades) {
            // Each decade's ages and years text is drawn once, inside the strip. This holds only
            // while no two decades share a text.
            for (const std::string* text : {&d.ages, &d.years}) {
                const auto at = drawn(canvas, *text);
                ASSERT_EQ(at.size(), 1u) << where << " " << gbk::toUtf8(*text);
                EXPECT_TRUE(inside(frame.strip, at[0].x, at[0].y)) << where;
            }
        }
        for (const BoardCell& cell : board.cells) {
            const Rect r = cellOf(ring, cell.branch);
            const auto ages = drawn(canvas, cell.decade);
            ASSERT_EQ(ages.size(), 1u) << where << " " << cell.branch;
            EXPECT_TRUE(inside(r, ages[0].x, ages[0].y)) << where << " " << cell.branch;
            const auto stemBranch = drawn(canvas, cell.stemBranch);
            ASSERT_EQ(stemBranch.size(), 1u) << where;
            EXPECT_TRUE(inside(r, stemBranch[0].x, stemBranch[0].y)) << where;
        }
        // Branches follow the sample comment, counting 子 as 0: 小限 in 辰 (4), 身 in 亥 (11), 今年 in 午
        // (6).
        const std::pair<const char*, int> tags[] = {{"小限", 4}, {"身", 11}, {"今年", 6}};
        for (const auto& [word, branch] : tags) {
            const auto at = drawn(canvas, gbk(word));
            ASSERT_EQ(at.size(), 1u) << where << " " << word;
            EXPECT_TRUE(inside(cellOf(ring, branch), at[0].x, at[0].y)) << where << " " << word;
        }
        for (const char* line : {"五行局：金四局  虚岁：52", "命主：武曲  身主：天同"}) {
            EXPECT_EQ(drawn(canvas, gbk(line)).size(), 1u) << where << " " << line;
        }

        // The current 大限's cell gets a second, heavier outline over its rule.
        const Rect current = cellOf(ring, 1);
        int outlines = 0;
        int heaviest = 0;
        int pen = 1;
        // Replays the ops in order, remembering the width of the last Pen (1 before any). Each
        // Rectangle equal to the 丑 cell is counted with the pen it was drawn with.
        for (const platform::CanvasOp& o : canvas.ops()) {
            if (const auto* p = std::get_if<op::Pen>(&o)) pen = p->width;
            if (const auto* r = std::get_if<op::Rectangle>(&o); r && r->rect == current) {
                ++outlines;
                heaviest = std::max(heaviest, pen);
            }
        }
        EXPECT_EQ(outlines, 2) << where;
        EXPECT_GE(heaviest, 2) << where;
    }
}

TEST(BoardPaint, WithoutTimingTheRingIsCentredAndHasNoStrip) {
    ChartInfo info{};
    // Palaces run backward from 寅: k 0 gives 2, k 2 gives 0, k 3 gives 11. The empty header leaves
    // the board without timing.
    for (int k = 0; k < 12; ++k) info.PalaceBranch[k] = (2 - k + 12) % 12;
    const BoardLayout board = layOutBoard(info, {}, {2026, 12, 13});
    RecordingCanvas canvas;
    const Rect area{0, 0, 600, 800};
    const BoardFrame frame = boardFrame(canvas, board, area);
    EXPECT_EQ(frame.strip, Rect{});
    // A 600 square ring centred in 600 by 800 starts at (800 − 600) / 2 = 100.
    EXPECT_EQ(frame.ring, (Rect{0, 100, 600, 600}));
    paintBoard(canvas, board, area);
    EXPECT_TRUE(drawn(canvas, gbk("小限")).empty());
    EXPECT_EQ(drawn(canvas, gbk("寅")).size(), 1u) << "the branch alone where no stem is known";
}

}  // namespace
}  // namespace kelmora::chart
