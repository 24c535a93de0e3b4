// The rules kelmora-cli adds to the JSON library when it reads a batch line
// and writes an answer.
#include "cli/json.h"

#include <gtest/gtest.h>

#include <string>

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

TEST(JsonLine, AnswersAreCompactUtf8InTheOrderWritten) {
    const Json answer{{"Name", "张三\x01\"\n"}, {"IsMale", 1}, {"A", Json::array({1, 2})}};
    EXPECT_EQ(jsonText(answer), R"({"Name":"张三\u0001\"\n","IsMale":1,"A":[1,2]})");
    EXPECT_EQ(jsonText(Json("\xFF")), "\"\xEF\xBF\xBD\"") << "never an exception";
}

}  // namespace
}  // namespace kelmora::cli
