#include "platform/gbk.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <string>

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

// What iconv makes of one GBK text, '?' for each sequence it refuses, the
// refused sequence skipped as one character (two bytes when a lead byte has
// a byte after it).
std::string iconvToUtf8(std::string_view gbk) {
    const iconv_t cd = iconv_open("UTF-8", "GBK");
    std::string out;
    char* in = const_cast<char*>(gbk.data());
    std::size_t left = gbk.size();
    while (left > 0) {
        char buffer[64];
        char* to = buffer;
        std::size_t room = sizeof buffer;
        const std::size_t rc = iconv(cd, &in, &left, &to, &room);
        out.append(buffer, static_cast<std::size_t>(to - buffer));
        if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) {
            out += '?';
            const auto lead = static_cast<unsigned char>(*in);
            const std::size_t skip = lead >= 0x81 && lead <= 0xFE && left >= 2 ? 2 : 1;
            in += skip;
            left -= skip;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(cd);
    return out;
}

// GBK to UTF-8 keeps iconv's answer for each character: every single byte
// and every pair of bytes, valid or not, converts as iconv converts it, in
// a text as well as alone.
TEST(Gbk, ToUtf8AnswersAsIconvForEveryByteAndPair) {
    std::string all;
    for (unsigned lead = 0; lead < 256; ++lead) {
        const std::string single(1, static_cast<char>(lead));
        ASSERT_EQ(toUtf8(single), iconvToUtf8(single)) << "byte " << lead;
        std::string row;
        for (unsigned trail = 0; trail < 256; ++trail) {
            const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
            ASSERT_EQ(toUtf8(pair), iconvToUtf8(pair)) << "bytes " << lead << " " << trail;
            row += pair;
        }
        EXPECT_EQ(toUtf8(row), iconvToUtf8(row)) << "row " << lead;
        all += row.substr(lead % 7) + "x";
    }
    EXPECT_EQ(toUtf8(all), iconvToUtf8(all)) << "rows at odd offsets, one after another";
    EXPECT_EQ(toUtf8("\xD5\xC5\xC8\xFD\xB5"), "张三?") << "a lead byte at the end";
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
