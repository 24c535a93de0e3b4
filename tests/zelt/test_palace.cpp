// Palace and star placement against the rule tables, a worked chart and the
// birth sample of the independent chart library.
#include "zelt/palace.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstddef>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace kelmora::zelt {
namespace {

constexpr std::u32string_view kBranchChars = U"子丑寅卯辰巳午未申酉戌亥";

std::vector<int> branchesOf(std::u32string_view chars) {
    std::vector<int> out;
    for (char32_t c : chars) out.push_back(static_cast<int>(kBranchChars.find(c)));
    return out;
}

template <std::size_t N>
std::vector<int> toVector(const std::array<std::int32_t, N>& a) {
    return {a.begin(), a.end()};
}

TEST(PalaceRules, FiveElementClassByYearStemAndLifeBranch) {
    // Rows: the stem pairs 甲己, 乙庚, 丙辛, 丁壬, 戊癸; columns 子 … 亥.
    constexpr std::array<std::array<int, 12>, 5> kTable{{
        {2, 2, 6, 6, 3, 3, 5, 5, 4, 4, 6, 6},
        {6, 6, 5, 5, 4, 4, 3, 3, 2, 2, 5, 5},
        {5, 5, 3, 3, 2, 2, 4, 4, 6, 6, 3, 3},
        {3, 3, 4, 4, 6, 6, 2, 2, 5, 5, 4, 4},
        {4, 4, 2, 2, 5, 5, 6, 6, 3, 3, 2, 2},
    }};
    for (int row = 0; row < 5; ++row) {
        for (int b = 0; b < 12; ++b) {
            const int expected = kTable[static_cast<std::size_t>(row)][static_cast<std::size_t>(b)];
            EXPECT_EQ(fiveElementClass(row, b), expected) << "stem " << row << " branch " << b;
            EXPECT_EQ(fiveElementClass(row + 5, b), expected)
                << "stem " << row + 5 << " branch " << b;
        }
    }
}

TEST(PalaceRules, PurpleStarByClassAndDay) {
    // Branch of 紫薇 for days 1 … 30 of each 局.
    const std::array<std::pair<int, std::u32string_view>, 5> kTable{{
        {2, U"丑寅寅卯卯辰辰巳巳午午未未申申酉酉戌戌亥亥子子丑丑寅寅卯卯辰"},
        {3, U"辰丑寅巳寅卯午卯辰未辰巳申巳午酉午未戌未申亥申酉子酉戌丑戌亥"},
        {4, U"亥辰丑寅子巳寅卯丑午卯辰寅未辰巳卯申巳午辰酉午未巳戌未申午亥"},
        {5, U"午亥辰丑寅未子巳寅卯申丑午卯辰酉寅未辰巳戌卯申巳午亥辰酉午未"},
        {6, U"酉午亥辰丑寅戌未子巳寅卯亥申丑午卯辰子酉寅未辰巳丑戌卯申巳午"},
    }};
    for (const auto& [elementClass, days] : kTable) {
        const std::vector<int> expected = branchesOf(days);
        ASSERT_EQ(expected.size(), 30u);
        for (int d = 1; d <= 30; ++d) {
            EXPECT_EQ(purpleStarBranch(elementClass, d), expected[static_cast<std::size_t>(d - 1)])
                << "class " << elementClass << " day " << d;
        }
    }
}

TEST(PalaceRules, WorkedChart) {
    // 2000-08-16 03:30: 庚辰 year, lunar 7/17, 寅 hour; 命宫 壬午, 木三局.
    const PalaceChart chart = placeChart({6, 4, 7, 17, 2});
    EXPECT_EQ(toVector(chart.palaceBranch), branchesOf(U"午巳辰卯寅丑子亥戌酉申未"));
    EXPECT_EQ(toVector(chart.starPalace),
              branchesOf(U"午巳卯寅丑戌戌亥子丑寅卯辰申"  // 紫薇 … 破军
                         U"申午丑酉辰子"                  // 文昌 … 铃星
                         U"戌辰卯未寅亥寅"                // 左辅 … 阴煞
                         U"申酉未丑未"                    // 禄存 … 天边
                         U"卯寅亥丑"                      // 化禄 … 化忌
                         U"巳亥"));                       // 天喜, 红马
    EXPECT_EQ(fiveElementClass(6, 6), 3);
}

TEST(PalaceRules, OutOfRangeInputWrapsIntoRange) {
    struct Case {
        PalaceInput odd;
        PalaceInput plain;
    };
    const std::array<Case, 3> kCases{{
        {{16, -8, 19, 47, 14}, {6, 4, 7, 17, 2}},
        {{INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN}, {2, 4, 4, 22, 4}},
        {{INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX}, {7, 7, 7, 7, 7}},
    }};
    for (const auto& c : kCases) {
        const PalaceChart odd = placeChart(c.odd);
        const PalaceChart plain = placeChart(c.plain);
        EXPECT_EQ(odd.palaceBranch, plain.palaceBranch);
        EXPECT_EQ(odd.starPalace, plain.starPalace);
    }
    for (int elementClass : {INT_MIN, 0, 1, 7, INT_MAX}) {
        for (int day : {INT_MIN, -1, 0, 31, INT_MAX}) {
            const int b = purpleStarBranch(elementClass, day);
            EXPECT_TRUE(b >= 0 && b < 12) << elementClass << " " << day;
        }
    }
}

// ---- The birth sample -------------------------------------------------

struct LunarDate {
    int year;
    int month;
    int day;
    bool leap;
};

struct LunarYear {
    int leapMonth = 0;
    std::array<int, 13> monthDays{};  // [1, 12] used
    int leapDays = 0;
};

std::map<int, LunarYear> readLunarYears() {
    std::ifstream in(std::string(KELMORA_REFERENCE_DIR) + "/leap-months.tsv");
    std::map<int, LunarYear> years;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream row(line);
        int year = 0;
        LunarYear info;
        row >> year >> info.leapMonth;
        for (int m = 1; m <= 12; ++m) row >> info.monthDays[static_cast<std::size_t>(m)];
        row >> info.leapDays;
        years[year] = info;
    }
    return years;
}

LunarDate nextDay(const LunarDate& date, const std::map<int, LunarYear>& years) {
    const LunarYear& info = years.at(date.year);
    const int length =
        date.leap ? info.leapDays : info.monthDays[static_cast<std::size_t>(date.month)];
    if (date.day < length) return {date.year, date.month, date.day + 1, date.leap};
    if (!date.leap && info.leapMonth == date.month) return {date.year, date.month, 1, true};
    if (date.month == 12) return {date.year + 1, 1, 1, false};
    return {date.year, date.month + 1, 1, false};
}

std::vector<int> intsOf(const std::string& text) {
    std::vector<int> out;
    std::istringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) out.push_back(std::stoi(item));
    return out;
}

TEST(PalaceReference, EveryBirthOfTheSample) {
    const auto years = readLunarYears();
    ASSERT_FALSE(years.empty()) << "leap-months.tsv not found under " << KELMORA_REFERENCE_DIR;
    std::ifstream in(std::string(KELMORA_REFERENCE_DIR) + "/births-sample.jsonl");
    ASSERT_TRUE(in) << "births-sample.jsonl not found under " << KELMORA_REFERENCE_DIR;

    const std::regex pattern(
        R"re("in":\{"y":(\d+),"m":(\d+),"d":(\d+),"hour":(\d+).*"lunar":\{"y":(\d+),"m":(\d+),"d":(\d+),"leap":(\d)\})re"
        R"re(.*"palace_branch":\[([\d,]+)\],"star_palace":\[([\d,]+)\])re");
    int births = 0;
    int hour23 = 0;
    std::string line;
    while (std::getline(in, line)) {
        std::smatch m;
        ASSERT_TRUE(std::regex_search(line, m, pattern)) << line;
        ++births;
        const int hour = std::stoi(m[4]);
        LunarDate date{std::stoi(m[5]), std::stoi(m[6]), std::stoi(m[7]), m[8] == "1"};
        // A birth at hour 23 is charted on the next civil day.
        if (hour == 23) {
            date = nextDay(date, years);
            ++hour23;
        }
        // The second half of a leap month counts as the following month.
        const int month = date.leap && date.day >= 16 ? date.month % 12 + 1 : date.month;
        const PalaceInput input{(date.year - 4 + 6000) % 10, (date.year - 4 + 6000) % 12, month,
                                date.day, (hour + 1) / 2 % 12};
        const PalaceChart chart = placeChart(input);
        const std::string birth = std::string(m[1]) + "-" + std::string(m[2]) + "-" +
                                  std::string(m[3]) + " hour " + std::to_string(hour);
        EXPECT_EQ(toVector(chart.palaceBranch), intsOf(m[9])) << birth;
        EXPECT_EQ(toVector(chart.starPalace), intsOf(m[10])) << birth;
    }
    EXPECT_EQ(births, 1000);
    EXPECT_GT(hour23, 0);
}

}  // namespace
}  // namespace kelmora::zelt
