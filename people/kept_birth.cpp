/*
 * Checks a kept birth against the calendar library, turns it into that library's record, and
 * checks the form of stored local timestamps. birthProblem builds the record through birthRecord,
 * with the GBK name buffer as its own local, and maps each validity code the library returns to a
 * Chinese sentence.
 */
#include "people/kept_birth.h"

#include <string_view>

#include "platform/gbk.h"
#include "zelt/day_number.h"

namespace kelmora::people {
namespace {

/// The decimal number of exactly `width` digits at text[pos], or -1.
int digitsAt(std::string_view text, std::size_t pos, std::size_t width) {
    // A text too short for the field is refused before any character is read, so callers may pass
    // fixed offsets without checking the length first.
    if (pos + width > text.size()) return -1;
    int value = 0;
    for (std::size_t i = pos; i < pos + width; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        // Example: "07" at position 0, width 2, gives 0*10+0 = 0, then 0*10+7 = 7.
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

std::optional<std::string> birthProblem(const KeptBirth& birth) {
    // This is checked before the library is asked, because birthRecord clears the leap flag on a
    // solar date, and the library would then accept the record.
    if (birth.isLeap && !birth.isLunar) return "阳历日期没有闰月";
    // The record holds gbkName's c_str pointer, so this string must stay alive and unchanged until
    // IsValid returns.
    std::string gbkName;
    const BirthData record = birthRecord(birth, gbkName);
    switch (IsValid(&record)) {
        case ZELT_VALID:
            return std::nullopt;
        case ZELT_BAD_HOUR:
            return "时辰应在 0 到 23 之间";
        case ZELT_BAD_SOLAR_DATE:
            return "阳历没有这一天";
        case ZELT_BAD_LUNAR_MONTH:
            return "农历这一年没有这个月";
        case ZELT_BAD_LUNAR_DAY:
            return "农历这个月没有这一天";
        case ZELT_SOLAR_OUT_OF_RANGE:
        case ZELT_LUNAR_OUT_OF_RANGE:
            return "日期应在 1900/01/01 到 2030/12/31 之间";
        default:
            return "无法推算";
    }
}

BirthData birthRecord(const KeptBirth& birth, std::string& gbkName) {
    gbkName = gbk::fromUtf8(birth.name);
    return BirthData{gbkName.c_str(),
                     birth.isMale ? 1 : 0,
                     birth.isLunar ? 1 : 0,
                     birth.year,
                     birth.month,
                     birth.day,
                     birth.hour,
                     birth.isLunar && birth.isLeap ? 1 : 0};
}

bool isLocalTimestamp(std::string_view text) {
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':')
        return false;
    const int year = digitsAt(text, 0, 4), month = digitsAt(text, 5, 2), day = digitsAt(text, 8, 2),
              hour = digitsAt(text, 11, 2), minute = digitsAt(text, 14, 2),
              second = digitsAt(text, 17, 2);
    // Month and day are not range-checked here; the date as a whole is passed to zelt::exists.
    if (year < 0 || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return false;
    return zelt::exists(zelt::CivilDate{year, month, day});
}

}  // namespace kelmora::people
