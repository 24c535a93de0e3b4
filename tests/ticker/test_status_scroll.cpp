// The running text's arithmetic: font size, step, start index and wrap,
// and the texts that cannot scroll.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ticker/status_scroll.h"

namespace kelmora::ticker {
namespace {

TEST(StatusScroll, FontSizeFollowsTheScreenWidth) {
    struct Case {
        int width;
        int points;
    };
    const Case cases[] = {{639, 14}, {640, 14}, {800, 14}, {1024, 14}, {1280, 28}, {1920, 42}};
    for (const Case& c : cases) EXPECT_EQ(tickerFontPoints(c.width), c.points) << c.width;
}

TEST(StatusScroll, StepIsATenthOfACellButAtLeastOnePixel) {
    struct Case {
        int cellWidth;
        float step;
    };
    const Case cases[] = {{25, 2.0F}, {9, 1.0F}, {10, 1.0F}, {37, 3.0F}};
    for (const Case& c : cases) {
        StatusScroll scroll;
        ASSERT_TRUE(scroll.measure(std::string(20, '\xB0'), c.cellWidth * 10));
        EXPECT_EQ(scroll.FCellWidth, c.cellWidth);
        EXPECT_EQ(scroll.FStep, c.step) << c.cellWidth;
        EXPECT_EQ(scroll.FX, c.cellWidth);
        EXPECT_EQ(scroll.FLeftMargin, c.cellWidth);
        EXPECT_EQ(scroll.FStartIndex, 1);
    }
}

// Ten characters, cell 10, step 1, a window of 30 cells: the start index
// walks 3, 5, … 79 one cell at a time and comes back to 1 after 80.
TEST(StatusScroll, StartIndexWalksTheCellsAndWraps) {
    const std::string text =
        "\xD6\xD0\xB9\xFA\xD6\xD0\xB9\xFA\xD6\xD0\xB9\xFA\xD6\xD0\xB9\xFA"
        "\xD6\xD0\xB9\xFA";  // 中国 five times, GBK
    StatusScroll scroll;
    ASSERT_TRUE(scroll.measure(text, 100));
    ASSERT_EQ(scroll.FCharCount, 10);
    const int window = 300;  // n = 30

    ScrollFrame frame = scroll.advance(window);
    EXPECT_EQ(scroll.FStartIndex, 3) << "the first frame already moves one cell";
    EXPECT_EQ(frame.x, 20);
    EXPECT_EQ(frame.visible.size(), 80U) << "2n+20 bytes of the 82-byte padded text from byte 3";

    std::vector<int> starts{scroll.FStartIndex};
    for (int frameNo = 0; starts.size() < 41 && frameNo < 1000; ++frameNo) {
        const int before = scroll.FStartIndex;
        frame = scroll.advance(window);
        if (scroll.FStartIndex != before) starts.push_back(scroll.FStartIndex);
        EXPECT_GE(frame.x, scroll.FLeftMargin);
        EXPECT_LE(frame.x, scroll.FLeftMargin + scroll.FCellWidth);
    }
    std::vector<int> expected;
    for (int start = 3; start <= 79; start += 2) expected.push_back(start);
    expected.push_back(1);
    expected.push_back(3);
    EXPECT_EQ(starts, expected);

    // At start 61 the text itself begins the visible part.
    while (scroll.FStartIndex != 61) frame = scroll.advance(window);
    EXPECT_EQ(frame.visible, text + "  ");
}

TEST(StatusScroll, TextsWithoutAWholeCellDoNotScroll) {
    struct Case {
        std::string text;
        int width;
        const char* why;
    };
    const Case cases[] = {
        {"", 0, "empty"},
        {"A", 8, "one byte"},
        {"\xD6\xD0\xB9\xFA", 1, "narrower than its character count"},
    };
    for (const Case& c : cases) {
        StatusScroll scroll;
        EXPECT_FALSE(scroll.measure(c.text, c.width)) << c.why;
    }
}

// One-byte characters step two at a time, or one where a double-byte
// character follows; no visible part begins or ends inside a character.
TEST(StatusScroll, OneByteCharactersAreNeverSplit) {
    const std::string text = "Ver 2.0\xD6\xD0\xB9\xFA";  // seven ASCII bytes, then 中国
    StatusScroll scroll;
    ASSERT_TRUE(scroll.measure(text, 50));
    const int window = 40;  // n = 4: eight blanks ahead of the text
    const std::string padded = std::string(8, ' ') + text + "  ";
    const std::set<std::size_t> secondHalves{16, 18};  // 0-based bytes of 中 and 国
    std::set<int> starts;
    for (int frameNo = 0; frameNo < 400; ++frameNo) {
        const ScrollFrame frame = scroll.advance(window);
        const auto from = static_cast<std::size_t>(scroll.FStartIndex - 1);
        starts.insert(scroll.FStartIndex);
        EXPECT_FALSE(secondHalves.contains(from)) << "start " << scroll.FStartIndex;
        EXPECT_FALSE(secondHalves.contains(from + frame.visible.size())) << "end";
        EXPECT_EQ(padded.compare(from, frame.visible.size(), frame.visible), 0);
    }
    EXPECT_TRUE(starts.contains(15)) << "the run reaches 中";
}

}  // namespace
}  // namespace kelmora::ticker
