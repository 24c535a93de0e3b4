// Recursive-descent JSON parser with a depth limit, and the compact writer.
#include "cli/json.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace kelmora::json {

std::optional<std::int64_t> Value::asInteger() const {
    const double* d = asNumber();
    constexpr double kExact = 9007199254740992.0;  // 2^53
    if (d == nullptr || std::trunc(*d) != *d || std::abs(*d) > kExact) return std::nullopt;
    return static_cast<std::int64_t>(*d);
}

const Value* Value::find(std::string_view key) const {
    const Object* object = asObject();
    if (object == nullptr) return nullptr;
    for (const auto& [k, v] : *object) {
        if (k == key) return &v;
    }
    return nullptr;
}

namespace {

constexpr int kMaxDepth = 64;

class Parser {
  public:
    explicit Parser(std::string_view text) : text_(text) {}

    std::optional<Value> document() {
        std::optional<Value> v = value(0);
        if (!v) return std::nullopt;
        skipSpace();
        if (pos_ != text_.size()) return fail("unexpected text after the value");
        return v;
    }

    std::string error() const { return error_ + " at offset " + std::to_string(errorPos_); }

  private:
    std::nullopt_t fail(const char* what) {
        if (error_.empty()) {
            error_ = what;
            errorPos_ = pos_;
        }
        return std::nullopt;
    }

    void skipSpace() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' ||
                                       text_[pos_] == '\n' || text_[pos_] == '\r')) {
            ++pos_;
        }
    }

    bool consume(std::string_view word) {
        if (text_.substr(pos_, word.size()) != word) return false;
        pos_ += word.size();
        return true;
    }

    std::optional<Value> value(int depth) {
        if (depth > kMaxDepth) return fail("nesting too deep");
        skipSpace();
        if (pos_ >= text_.size()) return fail("value expected");
        switch (text_[pos_]) {
            case '{':
                return object(depth);
            case '[':
                return array(depth);
            case '"': {
                std::optional<std::string> s = string();
                if (!s) return std::nullopt;
                return Value(std::move(*s));
            }
            case 't':
                if (consume("true")) return Value(true);
                break;
            case 'f':
                if (consume("false")) return Value(false);
                break;
            case 'n':
                if (consume("null")) return Value(nullptr);
                break;
            default:
                return number();
        }
        return fail("invalid literal");
    }

    std::optional<Value> object(int depth) {
        ++pos_;  // {
        Object members;
        skipSpace();
        if (consume("}")) return Value(std::move(members));
        while (true) {
            skipSpace();
            if (pos_ >= text_.size() || text_[pos_] != '"') return fail("object key expected");
            std::optional<std::string> key = string();
            if (!key) return std::nullopt;
            skipSpace();
            if (!consume(":")) return fail("':' expected");
            std::optional<Value> v = value(depth + 1);
            if (!v) return std::nullopt;
            members.emplace_back(std::move(*key), std::move(*v));
            skipSpace();
            if (consume("}")) return Value(std::move(members));
            if (!consume(",")) return fail("',' or '}' expected");
        }
    }

    std::optional<Value> array(int depth) {
        ++pos_;  // [
        Array items;
        skipSpace();
        if (consume("]")) return Value(std::move(items));
        while (true) {
            std::optional<Value> v = value(depth + 1);
            if (!v) return std::nullopt;
            items.push_back(std::move(*v));
            skipSpace();
            if (consume("]")) return Value(std::move(items));
            if (!consume(",")) return fail("',' or ']' expected");
        }
    }

    std::optional<Value> number() {
        // JSON's grammar: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
        const std::size_t start = pos_;
        auto digits = [&] {
            const std::size_t from = pos_;
            while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
            return pos_ - from;
        };
        if (pos_ < text_.size() && text_[pos_] == '-') ++pos_;
        if (pos_ < text_.size() && text_[pos_] == '0') {
            ++pos_;
        } else if (digits() == 0) {
            return fail("invalid value");
        }
        if (pos_ < text_.size() && text_[pos_] == '.') {
            ++pos_;
            if (digits() == 0) return fail("digits expected after '.'");
        }
        if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
            ++pos_;
            if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
            if (digits() == 0) return fail("digits expected in the exponent");
        }
        double d = 0;
        const auto [end, ec] = std::from_chars(text_.data() + start, text_.data() + pos_, d);
        if (ec != std::errc{} || end != text_.data() + pos_) return fail("number out of range");
        return Value(d);
    }

    bool hex4(std::uint32_t& out) {
        if (pos_ + 4 > text_.size()) return false;
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = text_[pos_++];
            out <<= 4;
            if (c >= '0' && c <= '9') {
                out |= static_cast<std::uint32_t>(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                out |= static_cast<std::uint32_t>(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                out |= static_cast<std::uint32_t>(c - 'A' + 10);
            } else {
                return false;
            }
        }
        return true;
    }

    static void appendUtf8(std::string& s, std::uint32_t cp) {
        if (cp < 0x80) {
            s += static_cast<char>(cp);
        } else if (cp < 0x800) {
            s += static_cast<char>(0xC0 | (cp >> 6));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            s += static_cast<char>(0xE0 | (cp >> 12));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | (cp >> 18));
            s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    std::optional<std::string> string() {
        ++pos_;  // "
        std::string out;
        while (pos_ < text_.size()) {
            const char c = text_[pos_++];
            if (c == '"') return out;
            if (static_cast<unsigned char>(c) < 0x20) return fail("control character in a string");
            if (c != '\\') {
                out += c;
                continue;
            }
            if (pos_ >= text_.size()) break;
            switch (text_[pos_++]) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    std::uint32_t cp = 0;
                    if (!hex4(cp)) return fail("invalid \\u escape");
                    if (cp >= 0xDC00 && cp <= 0xDFFF) return fail("unpaired surrogate");
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        std::uint32_t low = 0;
                        if (!consume("\\u") || !hex4(low) || low < 0xDC00 || low > 0xDFFF) {
                            return fail("unpaired surrogate");
                        }
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    }
                    appendUtf8(out, cp);
                    break;
                }
                default:
                    return fail("invalid escape");
            }
        }
        return fail("unterminated string");
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::string error_;
    std::size_t errorPos_ = 0;
};

void writeString(std::string& out, std::string_view s) {
    out += '"';
    for (const char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
                    out += buf;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

void writeValue(std::string& out, const Value& v) {
    if (v.isNull()) {
        out += "null";
    } else if (const bool* b = v.asBool()) {
        out += *b ? "true" : "false";
    } else if (const double* d = v.asNumber()) {
        if (const auto i = v.asInteger()) {
            out += std::to_string(*i);
        } else if (std::isfinite(*d)) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%.17g", *d);
            out += buf;
        } else {
            out += "null";  // JSON has no infinities
        }
    } else if (const std::string* s = v.asString()) {
        writeString(out, *s);
    } else if (const Array* a = v.asArray()) {
        out += '[';
        for (std::size_t i = 0; i < a->size(); ++i) {
            if (i > 0) out += ',';
            writeValue(out, (*a)[i]);
        }
        out += ']';
    } else if (const Object* o = v.asObject()) {
        out += '{';
        for (std::size_t i = 0; i < o->size(); ++i) {
            if (i > 0) out += ',';
            writeString(out, (*o)[i].first);
            out += ':';
            writeValue(out, (*o)[i].second);
        }
        out += '}';
    }
}

}  // namespace

std::optional<Value> parse(std::string_view text, std::string* error) {
    Parser parser(text);
    std::optional<Value> v = parser.document();
    if (!v && error != nullptr) *error = parser.error();
    return v;
}

std::string write(const Value& value) {
    std::string out;
    writeValue(out, value);
    return out;
}

}  // namespace kelmora::json
