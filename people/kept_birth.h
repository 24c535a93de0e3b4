// A person kept in 档案: the birth exactly as it was entered (the name as
// typed, sex, calendar, leap flag, year, month, day and hour), which is also
// what identifies the person, and what the store keeps beside it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "zelt/zelt.h"

namespace kelmora::people {

/// The birth as entered. The name is UTF-8 exactly as given: it is not
/// narrowed to GBK here, so a name with characters GBK lacks survives export
/// and import unchanged (it becomes GBK only when a chart is computed).
struct KeptBirth {
    std::string name;  ///< UTF-8
    bool isMale = true;
    bool isLunar = false;
    bool isLeap = false;  ///< only for a lunar date
    std::int32_t year = 0;
    std::int32_t month = 0;
    std::int32_t day = 0;
    std::int32_t hour = 0;

    friend bool operator==(const KeptBirth&, const KeptBirth&) = default;
};

/// One person of the store.
struct Person {
    std::int64_t id = 0;
    KeptBirth birth;
    std::string note;     ///< UTF-8, may hold line breaks
    std::string created;  ///< ISO 8601 local time, "2026-12-13T10:00:00"
    std::string changed;  ///< the same form

    friend bool operator==(const Person&, const Person&) = default;
};

/// Why the birth cannot be charted (a Chinese sentence), or nothing when the
/// calendar library accepts it. A leap flag on a solar date is refused too:
/// the entry panel never gives one, and keeping it would make two records of
/// one birth.
std::optional<std::string> birthProblem(const KeptBirth& birth);

/// The birth record for the calendar library; gbkName holds the name in GBK
/// and must outlive the record.
BirthData birthRecord(const KeptBirth& birth, std::string& gbkName);

/// True for "YYYY-MM-DDTHH:MM:SS" naming a real moment (month 1-12, a day
/// of that month, hour 0-23, minute and second 0-59).
bool isLocalTimestamp(std::string_view text);

}  // namespace kelmora::people
