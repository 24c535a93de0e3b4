/*
 * Pins down how PageRows cuts a GBK paragraph into rows of a given width in double-byte
 * characters, and how TrimRowStart cleans the start of each row after the first.
 */
#include "print/page_rows.h"

#include <gtest/gtest.h>

#include "platform/gbk.h"

namespace kelmora::print {
namespace {

// GBK bytes, so expectations compare byte for byte with PageRows output.
std::vector<std::string> gbkAll(std::initializer_list<const char*> utf8) {
    std::vector<std::string> out;
    for (const char* s : utf8) out.push_back(gbk::fromUtf8(s));
    return out;
}

// Four characters a row (8 bytes), so the cases stay readable.
TEST(PageRows, RowProcedure) {
    struct Case {
        const char* paragraph;
        std::vector<std::string> rows;
        const char* why;
    };
    // Cuts fall every 8 bytes from the paragraph start, so the indent counts toward the first row.
    // A mark dropped by trimming pulls no later text up. A cut that would split a two-byte
    // character moves it whole to the next row, as in "    a甲", which is 7 bytes.
    const Case cases[] = {
        {"    甲乙", gbkAll({"    甲乙"}), "exactly one row: the next cut is empty"},
        {"    甲乙丙丁戊己", gbkAll({"    甲乙", "丙丁戊己"}), "the first row keeps its indent"},
        {"    甲乙，丙丁戊", gbkAll({"    甲乙", "丙丁戊"}), "a leading ， is dropped"},
        {"    甲乙，。丙丁", gbkAll({"    甲乙", "。丙丁"}), "only one mark goes"},
        {"    甲乙“丙丁”", gbkAll({"    甲乙", "丙丁”"}), "the opening quote too"},
        {"    甲乙、丙丁戊己庚辛", gbkAll({"    甲乙", "丙丁戊", "己庚辛"}),
         "a dropped mark shifts no later row"},
        {"    甲乙        丙丁", gbkAll({"    甲乙"}), "a blank row ends the paragraph"},
        {"    a甲乙丙丁", gbkAll({"    a甲", "乙丙丁"}),
         "a cut inside a character moves it whole to the next row"},
        {"    ", gbkAll({}), "an indent alone draws nothing"},
        {"", gbkAll({}), "nor does nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(PageRows(gbk::fromUtf8(c.paragraph), 4), c.rows);
    }
}

TEST(PageRows, TrimRowStart) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Leading blanks and at most one leading mark are removed, and trailing blanks too, as the
    // first case shows; a mark later in the row stays.
    const Case cases[] = {
        {"  ”甲乙 ", "甲乙"}, {"。", ""}, {"甲，", "甲，"}, {"\t\r\n", ""}, {"，，甲", "，甲"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TrimRowStart(gbk::fromUtf8(c.text)), gbk::fromUtf8(c.expected)) << c.text;
    }
}

TEST(PageRows, WidthBelowOneActsAsFortyTwo) {
    // 4 spaces and 84 letters make 88 bytes. At width 42 the first row takes 84 bytes (4 + 80) and
    // the remaining 4 letters form the second row.
    const std::string paragraph = "    " + std::string(84, 'a');
    EXPECT_EQ(PageRows(paragraph, 0).size(), 2u);
    EXPECT_EQ(PageRows(paragraph, 0)[0].size(), 84u);
}

}  // namespace
}  // namespace kelmora::print
