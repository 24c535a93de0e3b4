// Birth flags and birth JSON objects → BirthInput.
#include "cli/birth_input.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/gbk.h"

namespace kelmora::cli {
namespace {

// Drops one leading '+', which from_chars does not accept, then requires a non-empty text that is
// consumed to its end, so "12x", "" and "+" fail, and a value outside int32 fails through the
// error code.
bool toInt32(std::string_view text, std::int32_t& out) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc{} && end == text.data() + text.size();
}

/// "Y-M-D", three plain decimal numbers.
bool parseDate(std::string_view text, BirthInput& birth) {
    // Finds the first and second '-'; when there is no first one, b stays npos and the date fails.
    // For "2000-8-16", a is 4 and b is 6, giving "2000", "8" and "16". Anything after a third '-'
    // stays in the day text, so "2000-8-16-1" fails there, and a leading '-' leaves the year text
    // empty.
    const std::size_t a = text.find('-');
    const std::size_t b = a == std::string_view::npos ? a : text.find('-', a + 1);
    if (b == std::string_view::npos) return false;
    return toInt32(text.substr(0, a), birth.year) &&
           toInt32(text.substr(a + 1, b - a - 1), birth.month) &&
           toInt32(text.substr(b + 1), birth.day);
}

/// A JSON number whose value is a 32-bit integer, however it is written
/// (16, 16.0, 1.6e1).
std::optional<std::int32_t> int32Of(const Json& value) {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    // Unsigned values are read as uint64 before the signed branch, so a large unsigned number is
    // never read through int64 and wrapped into range.
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        return n <= static_cast<std::uint64_t>(kMax) ? std::optional(static_cast<std::int32_t>(n))
                                                     : std::nullopt;
    }
    if (value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        return n >= kMin && n <= kMax ? std::optional(static_cast<std::int32_t>(n)) : std::nullopt;
    }
    if (value.is_number_float()) {
        // 16.0 passes and 16.5 fails the trunc test. NaN fails every comparison, and infinity
        // passes trunc but fails the bounds, so the cast only ever sees an integral value inside
        // int32.
        const double d = value.get<double>();
        return d == std::trunc(d) && d >= kMin && d <= kMax
                   ? std::optional(static_cast<std::int32_t>(d))
                   : std::nullopt;
    }
    return std::nullopt;
}

// The birth is left empty; callers test birth, not error, to tell success from failure.
BirthParse failure(std::string error) {
    BirthParse p;
    p.error = std::move(error);
    return p;
}

}  // namespace

BirthData BirthInput::record() const {
    // The braces fill BirthData by position, so this order must match its fields. The name pointer
    // also depends on gbkName staying unchanged after the call.
    return BirthData{gbkName.c_str(), isMale, isLunar, year, month, day, hour, isLeap};
}

std::string_view birthFlagsUsage() {
    // The text opens with two spaces; the usage texts take substr(1), so "kelmora-cli chart" is
    // followed by a single space.
    return "  [--name 姓名] (--solar 年-月-日 | --lunar 年-月-日 [--leap]) --hour 时(0-23) (--male "
           "| --female)\n";
}

// Flags are taken in order and unknown ones are ignored. A second --name or --hour silently wins,
// while a second date or sex is an error. The hour's range and the date's existence are left to
// IsValid.
BirthParse birthFromFlags(std::span<const std::pair<std::string_view, std::string_view>> flags) {
    BirthParse result;
    BirthInput birth;
    bool haveDate = false, haveHour = false, haveSex = false, leap = false;
    for (const auto& [flag, value] : flags) {
        if (flag == "--name") {
            birth.gbkName = gbk::fromUtf8(value);
        } else if (flag == "--solar" || flag == "--lunar") {
            if (haveDate) return failure("只能给一个日期 (give one of --solar and --lunar)");
            birth.isLunar = flag == "--lunar" ? 1 : 0;
            if (!parseDate(value, birth))
                return failure("日期格式应为 年-月-日 (date must be Y-M-D): " + std::string(value));
            haveDate = true;
        } else if (flag == "--hour") {
            if (!toInt32(value, birth.hour))
                return failure("时辰应为整数 (hour must be a number): " + std::string(value));
            haveHour = true;
        } else if (flag == "--male" || flag == "--female") {
            if (haveSex) return failure("只能给一个性别 (give one of --male and --female)");
            birth.isMale = flag == "--male" ? 1 : 0;
            haveSex = true;
        } else if (flag == "--leap") {
            leap = true;
        }
    }
    if (!haveDate) return failure("缺少日期 (--solar or --lunar is required)");
    if (!haveHour) return failure("缺少时辰 (--hour is required)");
    if (!haveSex) return failure("缺少性别 (--male or --female is required)");
    // Checked after the loop, so --leap may come before or after --lunar.
    if (leap && birth.isLunar == 0) return failure("--leap 只用于农历日期 (--leap needs --lunar)");
    birth.isLeap = leap ? 1 : 0;
    result.birth = std::move(birth);
    return result;
}

BirthParse parseBirthJson(const Json& line) {
    if (!line.is_object()) return failure("not a JSON object");
    BirthInput birth;
    struct Field {
        const char* key;
        std::int32_t* target;
        bool required;
        bool flag;
    };
    // Each key writes through a pointer into birth. The table order decides which error is
    // reported first: a missing "y" is reported before a missing "m". Flag keys take any 32-bit
    // integer, stored as given.
    const Field fields[] = {
        {"male", &birth.isMale, false, true}, {"lunar", &birth.isLunar, false, true},
        {"y", &birth.year, true, false},      {"m", &birth.month, true, false},
        {"d", &birth.day, true, false},       {"hour", &birth.hour, true, false},
        {"leap", &birth.isLeap, false, true},
    };
    for (const Field& f : fields) {
        const auto v = line.find(f.key);
        if (v == line.end()) {
            if (f.required) return failure(std::string("missing key \"") + f.key + "\"");
            continue;
        }
        // Only flag keys accept booleans; "y": true falls through to int32Of, which rejects it.
        if (v->is_boolean() && f.flag) {
            *f.target = v->get<bool>() ? 1 : 0;
            continue;
        }
        const std::optional<std::int32_t> n = int32Of(*v);
        if (!n) return failure(std::string("\"") + f.key + "\" must be a 32-bit integer");
        *f.target = *n;
    }
    // Without "name", gbkName stays empty, giving the record an empty C string.
    if (const auto name = line.find("name"); name != line.end()) {
        if (!name->is_string()) return failure("\"name\" must be a string");
        const std::string& text = name->get_ref<const std::string&>();
        // The record carries the name as a C string, which would end at a NUL.
        if (text.find('\0') != std::string::npos)
            return failure("\"name\" must not contain \\u0000");
        birth.gbkName = gbk::fromUtf8(text);
    }
    BirthParse result;
    result.birth = std::move(birth);
    return result;
}

}  // namespace kelmora::cli
