// The clock seam of the calendar library.
#include "zelt/today.h"

#include <charconv>
#include <cstdlib>
#include <ctime>

namespace kelmora::zelt {
namespace {

// Accepts a field only when its length lies in [minDigits, maxDigits] and from_chars consumes all
// of it, so "03x" or an empty field fails. A leading sign is refused outright, so "-5" or "+5" is
// rejected too.
bool readNumber(std::string_view text, std::size_t minDigits, std::size_t maxDigits, int& value) {
    if (text.size() < minDigits || text.size() > maxDigits) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() && text.front() != '-' &&
           text.front() != '+';
}

}  // namespace

std::optional<CivilDate> parseIsoDate(std::string_view text) {
    const std::size_t first = text.find('-');
    // When the first dash is missing, second stays npos, so the one check below rejects a text
    // with no dashes or one dash. "2024-3-7" splits into "2024", "3" and "7", while "2024-03-07-1"
    // leaves "07-1" as the day, which is too long and fails.
    const std::size_t second = first == std::string_view::npos ? first : text.find('-', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    CivilDate date{};
    if (!readNumber(text.substr(0, first), 4, 4, date.year) ||
        !readNumber(text.substr(first + 1, second - first - 1), 1, 2, date.month) ||
        !readNumber(text.substr(second + 1), 1, 2, date.day) || !exists(date)) {
        return std::nullopt;
    }
    return date;
}

CivilDate today() {
    // A set but unparsable KELMORA_TODAY is ignored, and the date falls back to the system clock.
    if (const char* fixed = std::getenv("KELMORA_TODAY")) {
        if (const auto date = parseIsoDate(fixed)) return *date;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // std::tm counts years from 1900 and months from 0, hence the +1900 and +1.
    return CivilDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace kelmora::zelt
