#include "cli/json.h"

#include <cstdint>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "platform/gbk.h"

namespace kelmora::cli {
namespace {

constexpr int kMaxDepth = 64;

// The length of the well-formed UTF-8 sequence at text[pos] (the byte
// ranges of the Unicode standard: no overlong forms, no surrogates, nothing
// past U+10FFFF), or 0 when the bytes there are not one.
std::size_t wellFormedLength(std::string_view text, std::size_t pos) {
    const auto byte = [&](std::size_t i) {
        return pos + i < text.size() ? static_cast<unsigned char>(text[pos + i]) : 0u;
    };
    const unsigned lead = byte(0);
    const auto inRange = [&](std::size_t i, unsigned low, unsigned high) {
        return byte(i) >= low && byte(i) <= high;
    };
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return inRange(1, 0x80, 0xBF) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        const unsigned low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned high = lead == 0xED ? 0x9F : 0xBF;
        return inRange(1, low, high) && inRange(2, 0x80, 0xBF) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned high = lead == 0xF4 ? 0x8F : 0xBF;
        return inRange(1, low, high) && inRange(2, 0x80, 0xBF) && inRange(3, 0x80, 0xBF) ? 4 : 0;
    }
    return 0;
}

// Whether the whole line is well-formed UTF-8: the library's writer refuses
// exactly the texts that are not, and that check answers for the whole line
// at once, wherever the bad byte stands.
bool isUtf8(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        if (static_cast<unsigned char>(text[pos]) < 0x80) {  // most bytes: ASCII
            ++pos;
            continue;
        }
        const std::size_t length = wellFormedLength(text, pos);
        if (length == 0) return false;
        pos += length;
    }
    return true;
}

// Whether text holds a byte that a JSON string writes escaped: a quote, a
// backslash or a control character. Such bytes are rare and the texts run
// to thousands of bytes, so eight are looked at at once, with the word test
// for a byte below a bound (exact for the word as a whole).
bool needsEscape(std::string_view text) {
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    constexpr std::uint64_t kHighBits = 0x8080808080808080;
    const auto hasByteBelow = [](std::uint64_t word, std::uint64_t bound) {  // bound <= 0x80
        return ((word - kOnes * bound) & ~word & kHighBits) != 0;
    };
    std::size_t pos = 0;
    for (; pos + sizeof(std::uint64_t) <= text.size(); pos += sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + pos, sizeof word);
        if (hasByteBelow(word, 0x20) || hasByteBelow(word ^ (kOnes * '"'), 1) ||
            hasByteBelow(word ^ (kOnes * '\\'), 1)) {
            return true;
        }
    }
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (static_cast<unsigned char>(c) < 0x20 || c == '"' || c == '\\') return true;
    }
    return false;
}

}  // namespace

JsonWriter& JsonWriter::beginObject() {
    separate();
    out_ += '{';
    firstInLevel_.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::endObject() {
    out_ += '}';
    firstInLevel_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::beginArray() {
    separate();
    out_ += '[';
    firstInLevel_.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    out_ += ']';
    firstInLevel_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
    separate();
    appendString(name);
    out_ += ':';
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::value(std::string_view utf8) {
    separate();
    appendString(utf8);
    return *this;
}

JsonWriter& JsonWriter::gbkValue(std::string_view gbk) {
    separate();
    // Converted straight into the answer. The converter gives well-formed
    // UTF-8, whose bytes of 0x80 and up never need escaping; only a text
    // holding a quote, a backslash or a control character is written again
    // through the escaping path.
    const std::size_t start = out_.size();
    out_ += '"';
    gbk::appendUtf8(out_, gbk);
    if (needsEscape(std::string_view(out_).substr(start + 1))) {
        const std::string utf8 = out_.substr(start + 1);
        out_.resize(start);
        appendWellFormed(utf8);
        return *this;
    }
    out_ += '"';
    return *this;
}

JsonWriter& JsonWriter::value(long long number) {
    separate();
    out_ += std::to_string(number);
    return *this;
}

std::string JsonWriter::take() {
    firstInLevel_.clear();
    afterKey_ = false;
    return std::exchange(out_, {});
}

// A comma before every member and element but the first of its level; none
// between a key and its value.
void JsonWriter::separate() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (firstInLevel_.empty()) return;
    if (!firstInLevel_.back()) out_ += ',';
    firstInLevel_.back() = false;
}

void JsonWriter::appendString(std::string_view text) {
    if (!isUtf8(text)) {
        // The library's own mending of bad bytes, for the rare text that
        // needs it.
        out_ += jsonText(Json(std::string(text)));
        return;
    }
    appendWellFormed(text);
}

// In well-formed UTF-8 only ASCII bytes can need escaping: every byte of a
// longer sequence is 0x80 or more.
void JsonWriter::appendWellFormed(std::string_view text) {
    out_ += '"';
    std::size_t run = 0;  // the start of the bytes that go out as they are
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        const auto c = static_cast<unsigned char>(text[pos]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out_.append(text.substr(run, pos - run));
        switch (c) {
            case '"':
                out_ += "\\\"";
                break;
            case '\\':
                out_ += "\\\\";
                break;
            case '\b':
                out_ += "\\b";
                break;
            case '\f':
                out_ += "\\f";
                break;
            case '\n':
                out_ += "\\n";
                break;
            case '\r':
                out_ += "\\r";
                break;
            case '\t':
                out_ += "\\t";
                break;
            default: {
                constexpr char kHex[] = "0123456789abcdef";
                out_ += "\\u00";
                out_ += kHex[c >> 4];
                out_ += kHex[c & 0xF];
            }
        }
        run = pos + 1;
    }
    out_.append(text.substr(run));
    out_ += '"';
}

std::string jsonText(const Json& value) {
    // Every text is converted from GBK, so it is UTF-8; should one not be, a
    // replacement character beats a lost answer.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<Json> parseJsonLine(std::string_view line, std::string& error) {
    // The library would skip a byte-order mark; only the first line may have
    // one, and the batch loop drops it there.
    if (line.starts_with("\xEF\xBB\xBF")) {
        error = "a byte-order mark inside the text";
        return std::nullopt;
    }
    if (!isUtf8(line)) {
        error = "not UTF-8 text";
        return std::nullopt;
    }
    std::vector<std::set<std::string>> keysSeen;  // per open object, by depth
    bool tooDeep = false;
    const Json::parser_callback_t keep = [&](int depth, Json::parse_event_t event, Json& parsed) {
        if (depth > kMaxDepth) tooDeep = true;
        switch (event) {
            case Json::parse_event_t::object_start:
                keysSeen.resize(static_cast<std::size_t>(depth) + 2);
                keysSeen[static_cast<std::size_t>(depth) + 1].clear();
                return true;
            case Json::parse_event_t::key:
                return keysSeen[static_cast<std::size_t>(depth)]
                    .insert(parsed.get<std::string>())
                    .second;
            default:
                return true;
        }
    };
    try {
        Json value = Json::parse(line.begin(), line.end(), keep);
        if (!tooDeep) return value;
        error = "nesting deeper than 64 levels";
    } catch (const Json::exception& e) {
        // "[json.exception.parse_error.101] parse error at line 1, column 3: …",
        // "[json.exception.out_of_range.406] number overflow parsing '1e400'":
        // a number no double can hold is the line's fault like any other.
        const std::string_view what = e.what();
        const std::size_t text = what.find("] ");
        error = std::string(text == std::string_view::npos ? what : what.substr(text + 2));
    }
    return std::nullopt;
}

}  // namespace kelmora::cli
