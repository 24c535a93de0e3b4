// JSON for the command-line front: nlohmann's ordered_json, so that an answer
// keeps its keys in the order written, and the reading of one batch line.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelmora::cli {

using Json = nlohmann::ordered_json;

/// Compact JSON text on one line; texts are written as UTF-8.
std::string jsonText(const Json& value);

/// Writes compact JSON text straight into a string, for answers too large to
/// build as a Json value first (a reading is thousands of bytes of text).
/// The text is exactly what jsonText gives for the same value: keys and
/// values in the order written, texts escaped alike, a text that is not
/// UTF-8 mended alike.
class JsonWriter {
  public:
    /// Writes into a text of its own, handed out by take.
    JsonWriter() = default;
    /// Appends to out instead, so that answers written one after another
    /// share one growing buffer.
    explicit JsonWriter(std::string& out) : out_(out) {}
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    /// The key of the next member of the open object.
    JsonWriter& key(std::string_view name);
    JsonWriter& value(std::string_view utf8);
    /// A GBK text, written as value(gbk::toUtf8(gbk)) writes it.
    JsonWriter& gbkValue(std::string_view gbk);
    JsonWriter& value(long long number);
    /// The text written; the writer is empty again after it.
    std::string take();

  private:
    void separate();
    void appendString(std::string_view text);
    void appendWellFormed(std::string_view utf8);

    std::string own_;
    std::string& out_ = own_;
    std::vector<bool> firstInLevel_;
    bool afterKey_ = false;
};

/// One batch line: a single JSON text in UTF-8 (a line that is not UTF-8 is
/// refused as a whole, "not UTF-8 text"). A key repeated in an object
/// keeps its first value, and values nested deeper than 64 levels are
/// refused, as the program has always read its lines; so is a number beyond
/// what a double holds (1e400, a 100,000-digit integer). On failure returns
/// nullopt and the reason in error.
std::optional<Json> parseJsonLine(std::string_view line, std::string& error);

}  // namespace kelmora::cli
