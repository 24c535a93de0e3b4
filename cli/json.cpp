#include "cli/json.h"

#include <set>
#include <vector>

namespace kelmora::cli {
namespace {

constexpr int kMaxDepth = 64;

// The library's writer checks every text it writes and throws on bytes that
// are not UTF-8; that check answers for the whole line at once, wherever the
// bad byte stands.
bool isUtf8(std::string_view text) {
    try {
        static_cast<void>(Json(std::string(text)).dump());
        return true;
    } catch (const Json::type_error&) {
        return false;
    }
}

}  // namespace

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
