/*
 * Turns a computed ChartInfo into the GBK texts of a ChartData, then turns that record into the
 * header texts. ComposeChart fills the fields one by one and builds each palace text from its
 * label, its branch and the star texts gathered per branch. It picks the texts for this year and
 * next year only after that, because yearPalace copies from data.Palace. ComposeHeader reads only
 * the finished ChartData, so it has to run after ComposeChart. The fixed words are converted to
 * GBK once, on the first call to words().
 */
#include "chart/compose.h"

#include "chart/destiny.h"
#include "chart/name_tables.h"
#include "platform/gbk.h"
#include "zelt/chart.h"
#include "zelt/today.h"

#include <array>
#include <optional>
#include <string_view>

namespace kelmora::chart {
namespace {

// A null pointer gives an empty string instead of reaching the std::string constructor.
std::string textOf(const char* text) {
    return text ? std::string(text) : std::string();
}

// Fixed words of the chart and the header, converted once.
struct Words {
    std::string male = gbk::fromUtf8("男");
    std::string female = gbk::fromUtf8("女");
    std::string lunar = gbk::fromUtf8("农历");
    std::string solar = gbk::fromUtf8("西历");
    std::string leap = gbk::fromUtf8("闰");
    std::string ten = gbk::fromUtf8("十");
    std::string twenty = gbk::fromUtf8("二十");
    std::string thirty = gbk::fromUtf8("三十");
    std::string year = gbk::fromUtf8("年");
    std::string month = gbk::fromUtf8("月");
    std::string day = gbk::fromUtf8("日");
    std::string hour = gbk::fromUtf8("时");
    std::string nameField = gbk::fromUtf8("姓名：");
    std::string sexField = gbk::fromUtf8("性别：");
    std::string signField = gbk::fromUtf8("星座：");
    std::string animalField = gbk::fromUtf8("属相：");
    std::string weightField = gbk::fromUtf8("骨重：");
    std::string birth = gbk::fromUtf8("生辰");
    std::string solarField = gbk::fromUtf8("阳历：");
    std::string lunarField = gbk::fromUtf8("农历：");
    std::string pillars = gbk::fromUtf8("八字");
    std::string yearPillarField = gbk::fromUtf8("年柱：");
    std::string monthPillarField = gbk::fromUtf8("月柱：");
    std::string dayPillarField = gbk::fromUtf8("日柱：");
    std::string hourPillarField = gbk::fromUtf8("时柱：");
};

// Built on the first call and shared after that; C++ makes this function-local static
// initialisation thread-safe.
const Words& words() {
    static const Words instance;
    return instance;
}

// Star texts per branch: for each star in table order, two spaces, its name,
// "-" and its brightness in that branch. Nothing is sorted.
std::array<std::string, kBranchCount> starTexts(const ChartInfo& info) {
    std::array<std::string, kBranchCount> texts;
    for (int star = 0; star < kStarCount; ++star) {
        const int branch = info.StarPalace[star];
        // A star placed outside 0..kBranchCount-1 is skipped, so no palace shows it.
        if (branch < 0 || branch >= kBranchCount) continue;
        std::string& text = texts[static_cast<std::size_t>(branch)];
        if (text.empty()) text.reserve(64);  // a branch holds a handful of stars
        // Each star adds two spaces, its name, '-' and its mark, so two stars in one branch give "
        // A-a  B-b".
        text += "  ";
        text += starName(star);
        text += '-';
        text += brightnessMark(star, branch);
    }
    return texts;
}

// The first palace whose branch name equals the year's branch text, whole
// and byte for byte; empty when the text is empty or names no palace.
std::string yearPalace(const ChartInfo& info, const ChartData& data, const char* yearBranch) {
    const std::string branch = textOf(yearBranch);
    // An empty year branch returns at once, so it never matches a palace whose branch name might
    // also be empty.
    if (branch.empty()) return {};
    for (int k = 0; k < kPalaceCount; ++k) {
        // Palaces are tried in palace order and the first match wins, so if two palaces share a
        // branch the lower index is used.
        if (branchName(info.PalaceBranch[k]) == branch)
            return data.Palace[static_cast<std::size_t>(k)];
    }
    return {};
}

}  // namespace

std::string lunarYearText(int year) {
    // Negative years give empty; otherwise each decimal digit is spelled in turn, so 1975 becomes
    // the numerals for 1, 9, 7 and 5.
    if (year < 0) return {};
    std::string text;
    for (char digit : std::to_string(year)) text += numeralName(digit - '0');
    return text;
}

std::string lunarMonthText(int month, bool leap) {
    // Months outside 1..12 give empty. The leap word comes first; 10 is the ten word alone, and 11
    // is the ten word followed by numeralName(1).
    if (month < 1 || month > 12) return {};
    const Words& w = words();
    std::string text = leap ? w.leap : std::string();
    if (month < 10) {
        text += numeralName(month);
    } else {
        text += w.ten;
        if (month > 10) text += numeralName(month - 10);
    }
    return text;
}

std::string lunarDayText(int day) {
    // Days outside 1..30 give empty. 15 gives ten plus five, 20 and 30 have their own words, and
    // 23 gives twenty plus three.
    if (day < 1 || day > 30) return {};
    const Words& w = words();
    if (day < 10) return numeralName(day);
    if (day == 10) return w.ten;
    if (day < 20) return w.ten + numeralName(day - 10);
    if (day == 20) return w.twenty;
    if (day == 30) return w.thirty;
    return w.twenty + numeralName(day - 20);
}

ChartData ComposeChart(const ChartInfo& info) {
    const Words& w = words();
    ChartData data;
    data.Name = textOf(info.Name);
    // Any nonzero flag counts as true.
    data.Sex = info.IsMale != 0 ? w.male : w.female;
    data.Calendar = info.IsLunar != 0 ? w.lunar : w.solar;
    // Solar values are plain decimal with no padding, so month 3 is written "3".
    data.SolarYear = std::to_string(info.SolarYear);
    data.SolarMonth = std::to_string(info.SolarMonth);
    data.SolarDay = std::to_string(info.SolarDay);
    data.SolarHour = std::to_string(info.Hour);
    data.LunarYear = lunarYearText(info.LunarYear);
    data.LunarMonth = lunarMonthText(info.LunarMonth, info.LunarLeap != 0);
    data.LunarDay = lunarDayText(info.LunarDay);
    data.HourBranch = branchName(info.HourBranch);
    data.Sign = textOf(info.SignText);
    data.YearSymb = pillarName(info.YearPillar);
    data.MonthSymb = pillarName(info.MonthPillar);
    data.DateSymb = pillarName(info.DayPillar);
    data.HourSymb = pillarName(info.HourPillar);
    data.Weekday = weekdayName(info.Weekday);
    data.Animal = animalName(info.Animal);
    // Weigh keeps the decimal text and BoneWeight keeps the number, so readers need not parse the
    // text.
    data.Weigh = std::to_string(info.BoneWeight);
    data.BoneWeight = info.BoneWeight;

    // The star texts are built once for all twelve branches, and each palace then takes the text
    // of its own branch.
    const auto stars = starTexts(info);
    for (int k = 0; k < kPalaceCount; ++k) {
        const int branch = info.PalaceBranch[k];
        std::string text;
        // Room for the label, the branch and the stars at once.
        text.reserve(32 + (branch >= 0 && branch < kBranchCount
                               ? stars[static_cast<std::size_t>(branch)].size()
                               : 0));
        // Each palace reads label(branch): followed by its stars; a palace whose branch is out of
        // range gets no star text.
        text += palaceLabel(k);
        text += '(';
        text += branchName(branch);
        text += "):";
        if (branch >= 0 && branch < kBranchCount) text += stars[static_cast<std::size_t>(branch)];
        data.Palace[static_cast<std::size_t>(k)] = std::move(text);
    }
    // This has to follow the palace loop, because yearPalace copies a finished palace text out of
    // data.
    data.ThisYear = yearPalace(info, data, info.ThisYearBranch);
    data.NextYear = yearPalace(info, data, info.NextYearBranch);
    // The year the chart is cast in (a birth at hour 23 of New Year's Eve
    // belongs to the year that begins the next day), and today's lunar year
    // from the clock that gave the year branches.
    const zelt::CivilDate today = zelt::today();
    const std::optional<Destiny> destiny = destinyOf(info, today);
    // When destinyOf gives no result, info.LunarYear is used as the birth lunar year.
    data.BirthLunarYear = destiny ? destiny->chartYear : info.LunarYear;
    // 0 when the clock's date yields no lunar year, which is the value ChartData uses for not
    // known.
    data.TodayLunarYear = zelt::lunarYearOn(today).value_or(0);
    return data;
}

HeaderTexts ComposeHeader(const ChartData& data) {
    const Words& w = words();
    HeaderTexts header;
    header.lbName = data.Name;
    header.lbSex = data.Sex;
    header.lbStar = data.Sign;
    header.lbAnimal = data.Animal;
    // The header shows the weight's name from boneWeightName, not the decimal Weigh text.
    header.lbWeigh = boneWeightName(data.BoneWeight);
    header.headerLines.push_back("   " + w.nameField + data.Name + "  " + w.sexField + data.Sex +
                                 "  " + w.signField + header.lbStar + "  " + w.animalField +
                                 data.Animal + "  " + w.weightField + header.lbWeigh);

    // For 1975, 3, 15 and hour 8 this gives "1975年3月15日8时".
    header.lbSolar = data.SolarYear + w.year + data.SolarMonth + w.month + data.SolarDay + w.day +
                     data.SolarHour + w.hour;
    // The lunar line ends with the hour branch, not the numeric hour.
    header.lbLunar = data.LunarYear + w.year + data.LunarMonth + w.month + data.LunarDay + w.day +
                     data.HourBranch + w.hour;
    header.headerLines.push_back("   " + w.birth + "  " + w.solarField + header.lbSolar + "  " +
                                 w.lunarField + header.lbLunar);

    header.lbYearSymb = data.YearSymb;
    header.lbMonthSymb = data.MonthSymb;
    header.lbDateSymb = data.DateSymb;
    header.lbHourSymb = data.HourSymb;
    header.headerLines.push_back("   " + w.pillars + "  " + w.yearPillarField + data.YearSymb +
                                 "     " + w.monthPillarField + data.MonthSymb + "     " +
                                 w.dayPillarField + data.DateSymb + "     " + w.hourPillarField +
                                 data.HourSymb);

    // The header carries the whole palace chart as one text, with the palaces separated by line
    // feeds.
    header.mapText = data.mapText();
    return header;
}

}  // namespace kelmora::chart
