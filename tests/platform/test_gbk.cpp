#include "platform/gbk.h"

#include <gtest/gtest.h>

namespace kelmora::gbk {
namespace {

TEST(Gbk, RoundTripsChineseAndAscii) {
    const std::string utf8 = "Kelmora 推算：紫微-旺";
    const std::string bytes = fromUtf8(utf8);
    // Nine ASCII bytes, six Chinese characters and marks of two bytes each.
    EXPECT_EQ(bytes.size(), 9u + 2u * 6u);
    EXPECT_EQ(toUtf8(bytes), utf8);
}

TEST(Gbk, UnrepresentableAndMalformedBecomeQuestionMarks) {
    struct Case {
        std::string utf8;
        std::string expectedUtf8;
        const char* why;
    };
    const Case cases[] = {
        {"张\xF0\x9F\x98\x80三", "张?三", "emoji outside GBK"},
        {"a\xFF"
         "b",
         "a?b", "byte that is not UTF-8"},
        {"\xE5\xBC", "?", "truncated sequence at the end"},
        {"", "", "empty text"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toUtf8(fromUtf8(c.utf8)), c.expectedUtf8) << c.why;
    }
}

TEST(Gbk, ExactConversionRefusesWhatGbkLacks) {
    EXPECT_EQ(fromUtf8Exact("命宮(丑)"), fromUtf8("命宮(丑)")) << "traditional forms GBK holds";
    EXPECT_EQ(fromUtf8Exact("䴉"), std::nullopt) << "extension A";
    EXPECT_EQ(fromUtf8Exact("a𣈶"), std::nullopt) << "extension B";
    EXPECT_EQ(fromUtf8Exact(""), std::string());
}

TEST(Gbk, Utf16AndInvalidGbk) {
    EXPECT_EQ(toUtf8(fromUtf16(u"子丑x")), "子丑x");
    EXPECT_EQ(toUtf8(fromUtf16(u"\xD83D")), "?") << "lone surrogate";
    EXPECT_EQ(toUtf8(fromUtf16(u"x\xD83D"
                               u"A子")),
              "x?A子")
        << "a lone high surrogate keeps the character after it";
    EXPECT_EQ(toUtf8(fromUtf16(u"x\xDC00"
                               u"B")),
              "x?B")
        << "lone low surrogate";
    EXPECT_EQ(toUtf8(fromUtf16(u"a\U0001F600b")), "a?b") << "a pair outside GBK is one character";
    EXPECT_EQ(toUtf8(std::string("\x81", 1)), "?") << "lead byte without trail";
}

// The Unicode forms of the file formats: nothing dropped, U+FFFD for what is
// not a character.
TEST(Gbk, Utf16AndUtf8) {
    EXPECT_EQ(utf16ToUtf8(u"命宫 a\U0001F600"), "命宫 a\U0001F600");
    EXPECT_EQ(utf8ToUtf16("命宫 a\U0001F600"), u"命宫 a\U0001F600");
    EXPECT_EQ(utf16ToUtf8(std::u16string{u'x', 0xDC00, 0xD83D, u'y', 0xD83D}),
              "x\uFFFD\uFFFDy\uFFFD")
        << "lone surrogates, the character after one kept";
    EXPECT_EQ(utf8ToUtf16("a\xE5\xBC"
                          "b\xC0\x80"),
              u"a\uFFFD\uFFFDb\uFFFD\uFFFD")
        << "a cut sequence and an overlong form, one U+FFFD per byte";
    EXPECT_EQ(utf16ToUtf8(std::u16string(3, u'\0')), std::string(3, '\0'));
}

TEST(Gbk, CutsOnlyAtCharacterBoundaries) {
    const std::string text = fromUtf8("a命宫");  // 1 + 2 + 2 bytes
    EXPECT_EQ(cutAtBoundary(text, 4).size(), 3u);
    EXPECT_EQ(cutAtBoundary(text, 5).size(), 5u);
    EXPECT_EQ(cutAtBoundary(text, 0).size(), 0u);
    EXPECT_TRUE(isCharBoundary(text, 3));
    EXPECT_FALSE(isCharBoundary(text, 2));
}

}  // namespace
}  // namespace kelmora::gbk
