// The rules kelmora-cli adds to the JSON library when it reads a batch line
// and writes an answer.
#include "cli/json.h"

#include "platform/gbk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelmora::cli {
namespace {

TEST(JsonLine, ReadsOneUtf8TextAndKeepsTheFirstOfARepeatedKey) {
    std::string error;
    const auto v = parseJsonLine(R"({"a": 1, "o": {"k": 1, "k": [2]}, "a": 2, "k": 3})", error);
    ASSERT_TRUE(v) << error;
    EXPECT_EQ(v->at("a"), 1);
    EXPECT_EQ(v->at("o").at("k"), 1);
    EXPECT_EQ(v->at("k"), 3) << "a key is repeated only within its own object";
    EXPECT_EQ(v->size(), 3u);
    EXPECT_TRUE(parseJsonLine(std::string(65, '[') + std::string(65, ']'), error));

    const std::string refused[] = {
        "",
        "{",
        "[1,]",
        "{\"a\": 1} x",
        "{\"name\": \"\xFF\xFE\"}",  // not UTF-8
        "{\"name\": \"\xE5\xBC\"}",  // a character cut short
        "{\"note\": \"\xC0\x80\"}",  // an overlong NUL
        "\xEF\xBB\xBF{}",            // a byte-order mark is the batch loop's to drop
        "{\"name\": \"\\ud800\"}",   // half a surrogate pair
        std::string(66, '[') + std::string(66, ']'),  // nested deeper than 64 levels
        "{\"a\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
        // Numbers no double holds: the line is refused, the run goes on.
        "{\"y\": 1e400}",
        "{\"y\": -1e309}",
        "[0, " + std::string(100000, '9') + "]",
    };
    for (const std::string& text : refused) {
        error.clear();
        EXPECT_FALSE(parseJsonLine(text, error)) << text.substr(0, 40);
        EXPECT_FALSE(error.empty()) << text.substr(0, 40);
    }
    for (const char* notUtf8 :
         {"{\"name\": \"\xFF\"}", "\xFF{}", "{\"y\": 1, \"z\": \"\xC0\x80\"}"}) {
        EXPECT_FALSE(parseJsonLine(notUtf8, error));
        EXPECT_EQ(error, "not UTF-8 text") << "one answer wherever the bad byte stands";
    }
}

// A line is refused as "not UTF-8 text" exactly when the library's own
// writer refuses its bytes: every one- and two-byte sequence, and longer ones
// at the edges of each byte range, whole and cut short, in a JSON text.
TEST(JsonLine, RefusesAsNotUtf8WhatTheLibraryRefuses) {
    const auto libraryRefuses = [](const std::string& bytes) {
        try {
            static_cast<void>(Json(bytes).dump());
            return false;
        } catch (const Json::type_error&) {
            return true;
        }
    };
    std::vector<std::string> sequences;
    for (unsigned first = 0x80; first < 0x100; ++first) {
        sequences.push_back({static_cast<char>(first)});
        for (unsigned second = 0; second < 0x100; ++second)
            sequences.push_back({static_cast<char>(first), static_cast<char>(second)});
    }
    const unsigned edges[] = {0x00, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xFF};
    for (unsigned lead = 0xE0; lead < 0x100; ++lead) {
        for (const unsigned second : edges) {
            for (const unsigned third : edges) {
                const std::string three{static_cast<char>(lead), static_cast<char>(second),
                                        static_cast<char>(third)};
                sequences.push_back(three);
                for (const unsigned fourth : edges)
                    sequences.push_back(three + static_cast<char>(fourth));
            }
        }
    }
    std::string error;
    for (const std::string& bytes : sequences) {
        for (const std::string& line : {"\"" + bytes + "\"", "[\"a" + bytes + "\", 1]"}) {
            error.clear();
            const bool parsed = parseJsonLine(line, error).has_value();
            ASSERT_EQ(error == "not UTF-8 text", libraryRefuses(line))
                << testing::PrintToString(line);
            if (parsed) {
                EXPECT_FALSE(libraryRefuses(line));
            }
        }
    }
}

TEST(JsonLine, AnswersAreCompactUtf8InTheOrderWritten) {
    const Json answer{{"Name", "张三\x01\"\n"}, {"IsMale", 1}, {"A", Json::array({1, 2})}};
    EXPECT_EQ(jsonText(answer), R"({"Name":"张三\u0001\"\n","IsMale":1,"A":[1,2]})");
    EXPECT_EQ(jsonText(Json("\xFF")), "\"\xEF\xBF\xBD\"") << "never an exception";
}

// The writer that large answers are written with gives the library's own
// text for the same value, byte for byte, mended bad bytes included.
TEST(JsonWriter, WritesWhatTheLibraryWrites) {
    const std::string texts[] = {
        "",
        "张三",
        "plain ASCII / slash",
        "\"quoted\" back\\slash",
        std::string("\0\x01\b\f\n\r\t\x1F\x7F", 10),
        "命宫(子):  太阳-陷\n兄弟(亥):  武曲-平",
        "emoji \xF0\x9F\x98\x80 and U+FFFF \xEF\xBF\xBF",
        "a\xFF"
        "b",                 // not UTF-8
        "\xE5\xBC",          // a character cut short
        "\xC0\x80",          // an overlong NUL
        "\xED\xA0\x80",      // a surrogate
        "\xF4\x90\x80\x80",  // past U+10FFFF
        "ok \xE5\xBC\xA0 then \x80 stray",
    };
    for (const std::string& text : texts) {
        const Json value{{"text", text}, {"list", Json::array({text, 7, -3})}, {"n", 12}};
        JsonWriter writer;
        writer.beginObject().key("text").value(text).key("list").beginArray().value(text);
        writer.value(7).value(-3).endArray().key("n").value(12).endObject();
        EXPECT_EQ(writer.take(), jsonText(value)) << text;
    }
    JsonWriter writer;
    writer.beginArray().beginObject().endObject().beginArray().endArray().endArray();
    EXPECT_EQ(writer.take(), "[{},[]]");
    EXPECT_EQ(writer.beginObject().key("a").value(1).endObject().take(), "{\"a\":1}")
        << "the writer starts afresh after take";
    std::string answers = "[0]\n";
    JsonWriter(answers).beginArray().value(1).endArray();
    JsonWriter(answers).beginObject().key("a").gbkValue("b").endObject();
    EXPECT_EQ(answers, "[0]\n[1]{\"a\":\"b\"}") << "writers append to a text handed in";
}

// GBK texts are converted straight into the answer; the text must be what
// the library writes for the converted text, for every single byte and pair
// of bytes (each alone and all in one text) and for the bytes that escape.
TEST(JsonWriter, WritesGbkTextsAsTheLibraryWritesThemConverted) {
    const auto expected = [](const std::string& gbk) {
        return jsonText(Json::array({gbk::toUtf8(gbk), 1}));
    };
    const auto written = [](const std::string& gbk) {
        JsonWriter writer;
        return writer.beginArray().gbkValue(gbk).value(1).endArray().take();
    };
    std::string all;
    for (unsigned lead = 0; lead < 256; ++lead) {
        const std::string single(1, static_cast<char>(lead));
        ASSERT_EQ(written(single), expected(single)) << "byte " << lead;
        for (unsigned trail = 0; trail < 256; ++trail) {
            const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
            ASSERT_EQ(written(pair), expected(pair)) << "bytes " << lead << " " << trail;
            all += pair;
        }
        all += single;
    }
    EXPECT_EQ(written(all), expected(all));
    for (const std::string& text :
         {std::string(), gbk::fromUtf8("命宫(子):  太阳-陷\n兄弟(亥)"),
          gbk::fromUtf8("\"引\" \\ \t\x01 末"), std::string("\xB1\x5C")}) {
        EXPECT_EQ(written(text), expected(text)) << gbk::toUtf8(text);
    }
    // Texts are looked at eight bytes at a time: a byte to escape at every
    // place of a word, in ASCII and between Chinese characters.
    const struct {
        std::string text;
        std::size_t step;
    } runs[] = {{"abcdefghijklmnopq", 1}, {gbk::fromUtf8("子丑寅卯辰巳午未申"), 2}};
    for (const auto& run : runs) {
        for (std::size_t at = 0; at <= run.text.size(); at += run.step) {
            for (const char escaped : {'"', '\\', '\n', '\x1F', '\0'}) {
                const std::string text = run.text.substr(0, at) + escaped + run.text.substr(at);
                EXPECT_EQ(written(text), expected(text)) << at << " " << int{escaped};
            }
        }
    }
}

}  // namespace
}  // namespace kelmora::cli
