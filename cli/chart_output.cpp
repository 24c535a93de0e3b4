// Chart output. The names here are only for this readable print; the program's
// own name tables live with the chart composition.
#include "cli/chart_output.h"

#include <array>
#include <string_view>

#include "platform/gbk.h"

namespace kelmora::cli {
namespace {

constexpr std::array<std::string_view, 10> kStems = {"甲", "乙", "丙", "丁", "戊",
                                                     "己", "庚", "辛", "壬", "癸"};
constexpr std::array<std::string_view, 12> kBranches = {"子", "丑", "寅", "卯", "辰", "巳",
                                                        "午", "未", "申", "酉", "戌", "亥"};
constexpr std::array<std::string_view, 12> kAnimals = {"鼠", "牛", "虎", "兔", "龙", "蛇",
                                                       "马", "羊", "猴", "鸡", "狗", "猪"};
constexpr std::array<std::string_view, 7> kWeekdays = {"星期日", "星期一", "星期二", "星期三",
                                                       "星期四", "星期五", "星期六"};
constexpr std::array<std::string_view, 10> kDigits = {"零", "一", "二", "三", "四",
                                                      "五", "六", "七", "八", "九"};
constexpr std::array<std::string_view, 12> kMonths = {"正", "二", "三", "四", "五",   "六",
                                                      "七", "八", "九", "十", "十一", "十二"};
constexpr std::array<std::string_view, 12> kPalaces = {
    "命宫", "兄弟", "夫妻", "子女", "财帛", "疾厄", "迁移", "奴仆", "官禄", "田宅", "福德", "父母"};
constexpr std::array<std::string_view, 38> kStars = {
    "紫薇", "天机", "太阳", "武曲", "天同", "廉贞", "天府", "太阴", "贪狼", "巨门",
    "天相", "天梁", "七杀", "破军", "文昌", "文曲", "地劫", "天空", "火星", "铃星",
    "左辅", "右弼", "天刑", "天姚", "天马", "天月", "阴煞", "禄存", "擎羊", "陀罗",
    "天魁", "天边", "化禄", "化权", "化科", "化忌", "天喜", "红马",
};
static_assert(kStars.back() == "红马");

template <std::size_t N>
std::string_view at(const std::array<std::string_view, N>& table, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < N
               ? table[static_cast<std::size_t>(index)]
               : "?";
}

std::string pillar(int index) {
    if (index < 0 || index > 59) return "?";
    return std::string(kStems[static_cast<std::size_t>(index % 10)]) +
           std::string(kBranches[static_cast<std::size_t>(index % 12)]);
}

std::string lunarDay(int day) {
    if (day < 1 || day > 30) return "?";
    if (day == 10) return "初十";
    if (day == 20) return "二十";
    if (day == 30) return "三十";
    constexpr std::array<std::string_view, 3> kTens = {"初", "十", "廿"};
    return std::string(kTens[static_cast<std::size_t>(day / 10)]) +
           std::string(kDigits[static_cast<std::size_t>(day % 10)]);
}

std::string utf8(const char* gbkText) {
    return gbk::toUtf8(gbkText != nullptr ? gbkText : "");
}

}  // namespace

json::Object chartToJson(const ChartInfo& c) {
    json::Array palaces(std::begin(c.PalaceBranch), std::end(c.PalaceBranch));
    json::Array stars(std::begin(c.StarPalace), std::end(c.StarPalace));
    return json::Object{
        {"Name", utf8(c.Name)},
        {"IsMale", c.IsMale},
        {"IsLunar", c.IsLunar},
        {"SolarYear", c.SolarYear},
        {"SolarMonth", c.SolarMonth},
        {"SolarDay", c.SolarDay},
        {"LunarYear", c.LunarYear},
        {"LunarMonth", c.LunarMonth},
        {"LunarDay", c.LunarDay},
        {"Hour", c.Hour},
        {"LunarLeap", c.LunarLeap},
        {"Weekday", c.Weekday},
        {"SignText", utf8(c.SignText)},
        {"BoneWeight", c.BoneWeight},
        {"YearPillar", c.YearPillar},
        {"MonthPillar", c.MonthPillar},
        {"DayPillar", c.DayPillar},
        {"HourPillar", c.HourPillar},
        {"ThisYearBranch", utf8(c.ThisYearBranch)},
        {"NextYearBranch", utf8(c.NextYearBranch)},
        {"Animal", c.Animal},
        {"HourBranch", c.HourBranch},
        {"PalaceBranch", std::move(palaces)},
        {"StarPalace", std::move(stars)},
    };
}

std::string chartToText(const ChartInfo& c) {
    std::string t;
    const auto line = [&t](std::string_view label, const std::string& value) {
        t += label;
        t += "：";
        t += value;
        t += '\n';
    };
    const int lunarYearPillar = ((c.LunarYear - 4) % 60 + 60) % 60;
    line("姓名", utf8(c.Name));
    line("性别", c.IsMale != 0 ? "男" : "女");
    line("公历", std::to_string(c.SolarYear) + "年" + std::to_string(c.SolarMonth) + "月" +
                     std::to_string(c.SolarDay) + "日 " + std::to_string(c.Hour) + "时 " +
                     std::string(at(kWeekdays, c.Weekday)));
    line("农历", std::to_string(c.LunarYear) + "年（" + pillar(lunarYearPillar) + "年）" +
                     (c.LunarLeap != 0 ? "闰" : "") + std::string(at(kMonths, c.LunarMonth - 1)) +
                     "月" + lunarDay(c.LunarDay) + " " + std::string(at(kBranches, c.HourBranch)) +
                     "时");
    line("八字", pillar(c.YearPillar) + " " + pillar(c.MonthPillar) + " " + pillar(c.DayPillar) +
                     " " + pillar(c.HourPillar));
    line("生肖", std::string(at(kAnimals, c.Animal)));
    line("星座", utf8(c.SignText));
    const int qian = c.BoneWeight + 21;
    line("骨重", std::string(at(kDigits, qian / 10)) + "两" +
                     (qian % 10 != 0 ? std::string(at(kDigits, qian % 10)) + "钱" : std::string()));
    line("今年", utf8(c.ThisYearBranch));
    line("明年", utf8(c.NextYearBranch));
    t += "命盘：\n";
    for (std::size_t p = 0; p < kPalaces.size(); ++p) {
        t += "  ";
        t += kPalaces[p];
        t += "（";
        t += at(kBranches, c.PalaceBranch[p]);
        t += "）：";
        bool first = true;
        for (std::size_t s = 0; s < kStars.size(); ++s) {
            if (c.StarPalace[s] != c.PalaceBranch[p]) continue;
            if (!first) t += ' ';
            t += kStars[s];
            first = false;
        }
        t += '\n';
    }
    return t;
}

std::string refusalText(std::int32_t validity) {
    switch (validity) {
        case ZELT_NO_RECORD:
            return "没有出生资料 (no birth record)";
        case ZELT_BAD_HOUR:
            return "时辰应在 0 到 23 之间 (hour must be 0-23)";
        case ZELT_BAD_SOLAR_DATE:
            return "公历没有这一天 (no such solar date)";
        case ZELT_SOLAR_OUT_OF_RANGE:
            return "日期应在 1900/01/01 到 2030/12/31 之间 (date outside 1900-01-01 to 2030-12-31)";
        case ZELT_BAD_LUNAR_MONTH:
            return "农历没有这个月 (no such lunar month that year)";
        case ZELT_BAD_LUNAR_DAY:
            return "农历这个月没有这一天 (no such day in that lunar month)";
        case ZELT_LUNAR_OUT_OF_RANGE:
            return "日期应在 1900/01/01 到 2030/12/31 之间 (lunar date outside 1900-01-01 to "
                   "2030-12-31)";
        default:
            return "无法推算 (cannot be computed)";
    }
}

}  // namespace kelmora::cli
