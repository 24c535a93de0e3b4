/*
 * Turns a kept birth into a solar day number, a sort key and words. Each of these goes through
 * solarDayOf, which refuses any birth that birthProblem flags. birthText renders that day in both
 * calendars, taking the lunar words from GBK tables and converting them to UTF-8.
 */
#include "people/birth_text.h"

#include "chart/compose.h"
#include "chart/name_tables.h"
#include "platform/gbk.h"
#include "zelt/day_number.h"
#include "zelt/lunar_calendar.h"
#include "zelt/sexagenary.h"

namespace kelmora::people {
namespace {

std::string solarText(const zelt::CivilDate& date, int hour) {
    return std::to_string(date.year) + "年" + std::to_string(date.month) + "月" +
           std::to_string(date.day) + "日" + std::to_string(hour) + "时";
}

std::string lunarText(const zelt::LunarDate& date, int hour) {
    return gbk::toUtf8(chart::lunarYearText(date.year)) + "年" +
           gbk::toUtf8(chart::lunarMonthText(date.month.number, date.month.isLeap)) + "月" +
           gbk::toUtf8(chart::lunarDayText(date.day)) + "日" +
           gbk::toUtf8(chart::branchName(zelt::hourBranchOf(hour))) + "时";
}

}  // namespace

std::optional<std::int32_t> solarDayOf(const KeptBirth& birth) {
    if (birthProblem(birth)) return std::nullopt;
    if (!birth.isLunar)
        return zelt::toDayNumber(zelt::CivilDate{birth.year, birth.month, birth.day});
    return zelt::toDayNumber(zelt::LunarDate{birth.year, {birth.month, birth.isLeap}, birth.day});
}

std::int64_t birthMomentKey(const KeptBirth& birth) {
    const std::optional<std::int32_t> day = solarDayOf(birth);
    // Twenty-four keys per day keep births in time order: day 100 at hour 8 gives 2408, below day
    // 101 at hour 0, which gives 2424. An invalid birth gets -1.
    return day ? std::int64_t{*day} * 24 + birth.hour : -1;
}

std::string birthText(const KeptBirth& birth) {
    const std::optional<std::int32_t> day = solarDayOf(birth);
    if (!day) {
        // As entered, so that a record written by hand can still be found.
        return std::string(birth.isLunar ? "农历" : "阳历") + std::to_string(birth.year) + "年" +
               (birth.isLeap ? "闰" : "") + std::to_string(birth.month) + "月" +
               std::to_string(birth.day) + "日" + std::to_string(birth.hour) + "时";
    }
    const std::string solar = "阳历" + solarText(zelt::toCivilDate(*day), birth.hour);
    const std::optional<zelt::LunarDate> lunarDate = zelt::toLunarDate(*day);
    // toLunarDate can answer nothing for a day; the text then holds the solar calendar alone.
    const std::string lunar =
        lunarDate ? "农历" + lunarText(*lunarDate, birth.hour) : std::string();
    if (lunar.empty()) return solar;
    // The calendar the birth was entered in comes first, with two spaces before the other.
    return birth.isLunar ? lunar + "  " + solar : solar + "  " + lunar;
}

std::string sexText(const KeptBirth& birth) {
    return birth.isMale ? "男" : "女";
}

}  // namespace kelmora::people
