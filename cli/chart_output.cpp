// Chart output: the chart record as JSON, and as readable text in the words
// of the chart composition.
#include "cli/chart_output.h"

#include "chart/compose.h"
#include "platform/gbk.h"

namespace kelmora::cli {
namespace {

std::string utf8(const char* gbkText) {
    return gbk::toUtf8(gbkText != nullptr ? gbkText : "");
}

}  // namespace

Json chartToJson(const ChartInfo& c) {
    return Json{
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
        {"PalaceBranch", c.PalaceBranch},
        {"StarPalace", c.StarPalace},
    };
}

// The readable chart speaks the program's own words: the summary lines of
// the result window, the weekday, the year branches and the palace chart.
std::string chartToText(const ChartInfo& c) {
    const chart::ChartData data = chart::ComposeChart(c);
    const chart::HeaderTexts header = chart::ComposeHeader(data);
    std::string t;
    for (const std::string& line : header.headerLines) t += gbk::toUtf8(line) + '\n';
    t += "   星期  " + gbk::toUtf8(data.Weekday) + '\n';
    t += "   流年  今年：" + utf8(c.ThisYearBranch) + "  明年：" + utf8(c.NextYearBranch) + '\n';
    t += "命盘：\n" + gbk::toUtf8(header.mapText) + '\n';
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
