// Chart output: the chart record as JSON, and as readable text in the words
// of the chart composition.
#include "cli/chart_output.h"

#include <cstdio>
#include <optional>

#include "chart/compose.h"
#include "chart/destiny.h"
#include "chart/name_tables.h"
#include "platform/gbk.h"
#include "zelt/today.h"

namespace kelmora::cli {
namespace {

std::string utf8(const char* gbkText) {
    // A null pointer becomes an empty string, so the converter is never handed null.
    return gbk::toUtf8(gbkText != nullptr ? gbkText : "");
}

std::string isoDate(const zelt::CivilDate& d) {
    char text[16];
    // Zero-padded, so a year of 7 prints as "0007". A value too wide for the 16 bytes is cut off
    // by snprintf rather than written past the buffer.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
    return text;
}

Json nowToJson(const chart::DestinyNow& now) {
    Json json{{"Date", isoDate(now.date)}, {"NominalAge", now.nominalAge}};
    // The decade and minor branches are left out of the object when absent, while YearBranch is
    // always written.
    if (now.decadeBranch) json["DecadeBranch"] = *now.decadeBranch;
    if (now.minorBranch) json["MinorBranch"] = *now.minorBranch;
    json["YearBranch"] = now.yearBranch;
    return json;
}

Json destinyToJson(const chart::Destiny& d) {
    Json decades = Json::array();
    // Each age range becomes a two-element array [first, last].
    for (const chart::AgeRange& ages : d.decade) decades.push_back({ages.first, ages.last});
    Json json{
        {"FiveElements", gbk::toUtf8(chart::elementClassName(d.elementClass))},
        {"SoulStar", gbk::toUtf8(chart::starName(d.soulStar))},
        {"BodyStar", gbk::toUtf8(chart::starName(d.bodyStar))},
        {"BodyBranch", d.bodyBranch},
        {"PalaceStem", d.palaceStem},
        {"Decade", decades},
    };
    if (d.now) json["Now"] = nowToJson(*d.now);
    return json;
}

// Every text of a JSON value in a script, the name's excepted.
void convertTexts(Json& json, const script::Converter& shown) {
    // The converter works on GBK, so each string goes UTF-8 to GBK, is converted, and comes back
    // to UTF-8. A "Name" key is skipped at any depth. Numbers and booleans are left as they are.
    if (json.is_string()) {
        json = gbk::toUtf8(shown.convert(gbk::fromUtf8(json.get<std::string>())));
    } else if (json.is_object()) {
        for (auto& [key, value] : json.items()) {
            if (key != "Name") convertTexts(value, shown);
        }
    } else if (json.is_array()) {
        for (Json& value : json) convertTexts(value, shown);
    }
}

// "子女(寅)": the palace on a branch, as the palace chart names it.
std::string palaceAt(const chart::Destiny& d, int branch) {
    // Label, brackets and branch name are joined before one conversion to UTF-8.
    return gbk::toUtf8(chart::palaceLabel(chart::palaceOnBranch(d, branch)) + "(" +
                       chart::branchName(branch) + ")");
}

std::string palaceAt(const chart::Destiny& d, const std::optional<int>& branch) {
    // A branch that is absent is shown as a dash.
    return branch ? palaceAt(d, *branch) : "—";
}

// The timing in the words of the board: its facts and the date's palaces.
std::string destinyLines(const chart::Destiny& d) {
    std::string t = "   命局  五行局：" + gbk::toUtf8(chart::elementClassName(d.elementClass)) +
                    "  命主：" + gbk::toUtf8(chart::starName(d.soulStar)) + "  身主：" +
                    gbk::toUtf8(chart::starName(d.bodyStar)) + "  身宫：" +
                    palaceAt(d, d.bodyBranch) + '\n';
    // The timing line appears only when the destiny has a current date; any of its limits may
    // still show as a dash.
    if (d.now) {
        t += "   行限  " + isoDate(d.now->date) + "  虚岁：" + std::to_string(d.now->nominalAge) +
             "  大限：" + palaceAt(d, d.now->decadeBranch) + "  小限：" +
             palaceAt(d, d.now->minorBranch) + "  流年：" + palaceAt(d, d.now->yearBranch) + '\n';
    }
    return t;
}

// The twelve 大限 in the order they run, with their years.
std::string decadeTable(const chart::Destiny& d) {
    std::string t = "大限：\n";
    // k indexes both decade and palaceStem, while the branch comes from the palace. "%7s"
    // right-aligns the age range in seven columns: 2 to 11 gives "   2-11岁  ". Years count nominal
    // age 1 as chartYear, so chartYear 2000 with ages 2 to 11 gives 2001-2010.
    for (const int k : chart::decadeOrder(d)) {
        const chart::AgeRange& ages = d.decade[static_cast<std::size_t>(k)];
        const int branch = chart::branchOfPalace(d, k);
        char span[32];
        std::snprintf(span, sizeof span, "%7s岁  ",
                      (std::to_string(ages.first) + "-" + std::to_string(ages.last)).c_str());
        t += span + palaceAt(d, branch) + " " +
             gbk::toUtf8(chart::stemName(d.palaceStem[static_cast<std::size_t>(k)]) +
                         chart::branchName(branch)) +
             "  " + std::to_string(d.chartYear + ages.first - 1) + "-" +
             std::to_string(d.chartYear + ages.last - 1) + "年" +
             (d.now && d.now->decadeBranch == branch ? "  ← 当前" : "") + '\n';
    }
    return t;
}

}  // namespace

Json chartToJson(const ChartInfo& c, const script::Converter& shown) {
    Json json{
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
    // The destiny is reckoned against today, so the same birth can give a different Destiny on
    // another day. It is added before the conversion so that its texts are converted too.
    if (const auto destiny = chart::destinyOf(c, zelt::today())) {
        json["Destiny"] = destinyToJson(*destiny);
    }
    // With Hans the converter is not run at all.
    if (shown.script() != script::Script::Hans) convertTexts(json, shown);
    return json;
}

// The readable chart speaks the program's own words: the summary lines of
// the result window, the weekday, the year branches and the palace chart.
// In another script the text is converted whole around the name, which the
// first line holds before anything else.
std::string chartToText(const ChartInfo& c, const script::Converter& shown) {
    // The destiny is computed once and used for both the timing lines and the decade table.
    const chart::ChartData data = chart::ComposeChart(c);
    const chart::HeaderTexts header = chart::ComposeHeader(data);
    std::string t;
    for (const std::string& line : header.headerLines) t += gbk::toUtf8(line) + '\n';
    t += "   星期  " + gbk::toUtf8(data.Weekday) + '\n';
    t += "   流年  今年：" + utf8(c.ThisYearBranch) + "  明年：" + utf8(c.NextYearBranch) + '\n';
    const auto destiny = chart::destinyOf(c, zelt::today());
    if (destiny) t += destinyLines(*destiny);
    t += "命盘：\n" + gbk::toUtf8(header.mapText) + '\n';
    if (destiny) t += decadeTable(*destiny);
    if (shown.script() == script::Script::Hans) return t;
    // The whole text is converted, with the name held out by convertAround.
    return gbk::toUtf8(shown.convertAround(gbk::fromUtf8(t), c.Name));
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
        // Any code not listed, including unknown ones, gets the general reason.
        default:
            return "无法推算 (cannot be computed)";
    }
}

}  // namespace kelmora::cli
