// The JSON reader and writer of the command-line front.
#include "cli/json.h"

#include <gtest/gtest.h>

#include <string>

namespace kelmora::json {
namespace {

TEST(Json, ParsesValidTextsAndWritesThemBack) {
    struct Case {
        const char* text;
        const char* written;  // compact form
    };
    const Case cases[] = {
        {R"({"name": "张三", "male": 1, "y": 2000})", R"({"name":"张三","male":1,"y":2000})"},
        {" [1, -2.5, 1e3, true, false, null] ", "[1,-2.5,1000,true,false,null]"},
        {R"("a\"b\\c\/d\n\t\u0041\u00e9\u5f20")", "\"a\\\"b\\\\c/d\\n\\tAé张\""},
        {R"("\ud83d\ude00")", "\"😀\""},  // a surrogate pair
        {R"({"a": {"b": [[], {}]}})", R"({"a":{"b":[[],{}]}})"},
        {"0", "0"},
        {"-0.5", "-0.5"},
        {R"("\u0001")", R"("\u0001")"},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::optional<Value> v = parse(c.text, &error);
        ASSERT_TRUE(v) << c.text << ": " << error;
        EXPECT_EQ(write(*v), c.written) << c.text;
    }
}

TEST(Json, RefusesInvalidTextsWithAReason) {
    const char* cases[] = {
        "",      "foo",         "{",         "{\"a\" 1}",   "{\"a\":1,}",  "[1,]",
        "[1 2]", "01",          "1.",        ".5",          "1e",          "+1",
        "\"abc", "\"\\x\"",     "\"\\u12\"", "\"\\ud800\"", "\"\\udc00\"", "\"a\nb\"",
        "{1:2}", "{\"a\":1} x", "nul",
    };
    for (const char* text : cases) {
        std::string error;
        EXPECT_FALSE(parse(text, &error)) << text;
        EXPECT_NE(error.find("offset"), std::string::npos) << text;
    }
}

TEST(Json, DeepNestingIsRefusedNotACrash) {
    EXPECT_TRUE(parse(std::string(60, '[') + std::string(60, ']')));
    EXPECT_FALSE(parse(std::string(100000, '[') + std::string(100000, ']')));
}

TEST(Json, IntegersAndLookup) {
    const std::optional<Value> v = parse(R"({"a": 3, "b": 3.5, "c": "3", "d": 1e300, "a": 4})");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->find("a")->asInteger(), 3);  // the first of a repeated key
    EXPECT_EQ(v->find("b")->asInteger(), std::nullopt);
    EXPECT_EQ(v->find("c")->asInteger(), std::nullopt);
    EXPECT_EQ(v->find("d")->asInteger(), std::nullopt);
    EXPECT_EQ(v->find("missing"), nullptr);
    EXPECT_EQ(Value(3).find("a"), nullptr);
}

}  // namespace
}  // namespace kelmora::json
