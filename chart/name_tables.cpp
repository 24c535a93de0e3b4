/*
 * Holds the Chinese name tables as compile-time UTF-8 arrays, checks their sizes and the
 * brightness grid's shape at compile time, and converts them all to GBK once, the first time any
 * lookup runs. The pillar, bone-weight and brightness tables have no UTF-8 source of their own;
 * the Tables constructor derives them from the others. Every public lookup goes through entry,
 * which returns one shared empty text for an index outside the table. The references handed out
 * therefore live for the whole run.
 */
#include "chart/name_tables.h"

#include "platform/gbk.h"
#include "zelt/branch_name.h"

#include <array>
#include <string_view>

namespace kelmora::chart {
namespace {

using std::string_view_literals::operator""sv;

// Indexed by a decimal digit; the bone-weight texts also take their tens and units words from
// here.
constexpr std::array kNumerals{"零"sv, "一"sv, "二"sv, "三"sv, "四"sv,
                               "五"sv, "六"sv, "七"sv, "八"sv, "九"sv};
static_assert(kNumerals.size() == 10);

constexpr std::array kAnimals{"鼠"sv, "牛"sv, "虎"sv, "兔"sv, "龙"sv, "蛇"sv,
                              "马"sv, "羊"sv, "猴"sv, "鸡"sv, "狗"sv, "猪"sv};
static_assert(kAnimals.size() == kBranchCount);

// The branch names come from the calendar library's own table; this ties its length to
// kBranchCount so the branches member below has the same size.
static_assert(zelt::kBranchNames.size() == kBranchCount);

constexpr std::array kStems{"甲"sv, "乙"sv, "丙"sv, "丁"sv, "戊"sv,
                            "己"sv, "庚"sv, "辛"sv, "壬"sv, "癸"sv};
static_assert(kStems.size() == kStemCount);

constexpr std::array kWeekdays{"星期日"sv, "星期一"sv, "星期二"sv, "星期三"sv,
                               "星期四"sv, "星期五"sv, "星期六"sv};
static_assert(kWeekdays.size() == 7);

// The star order is the order of the chart record's star slots, the fourteen
// main stars first; the names are written exactly as the palace texts (and
// the reading rules) spell them.
constexpr std::array kStars{
    "紫微"sv, "天机"sv, "太阳"sv, "武曲"sv, "天同"sv, "廉贞"sv, "天府"sv, "太阴"sv,  //  0-7
    "贪狼"sv, "巨门"sv, "天相"sv, "天梁"sv, "七杀"sv, "破军"sv, "文昌"sv, "文曲"sv,  //  8-15
    "地劫"sv, "天空"sv, "火星"sv, "铃星"sv, "左辅"sv, "右弼"sv, "天刑"sv, "天姚"sv,  // 16-23
    "天马"sv, "天月"sv, "阴煞"sv, "禄存"sv, "擎羊"sv, "陀罗"sv, "天魁"sv, "天钺"sv,  // 24-31
    "化禄"sv, "化权"sv, "化科"sv, "化忌"sv, "天喜"sv, "红鸾"sv,                      // 32-37
};
// The star numbers in destiny.cpp index this same order, such as 8 for 贪狼 and 27 for 禄存.
static_assert(kStars.size() == kStarCount);

constexpr std::array kPalaceLabels{"命宫"sv, "兄弟"sv, "夫妻"sv, "子女"sv, "财帛"sv, "疾厄"sv,
                                   "迁移"sv, "奴仆"sv, "官禄"sv, "田宅"sv, "福德"sv, "父母"sv};
static_assert(kPalaceLabels.size() == kPalaceCount);

constexpr std::array kMarks{"旺"sv, "平"sv, "陷"sv, "无"sv};
// A row of twelve marks is therefore 36 bytes, and the mark for branch b starts at byte 3b.
constexpr std::size_t kMarkBytes = 3;  // one CJK character in UTF-8

// Brightness by star (row) and branch (column 子 … 亥), one mark per cell.
constexpr std::array<std::string_view, kStarCount> kBrightnessRows{
    "平旺旺旺平旺旺旺旺旺平旺",  //  0 紫微
    "旺陷平旺平平旺陷旺旺平平",  //  1 天机
    "陷陷旺旺旺旺旺平平平陷陷",  //  2 太阳
    "旺旺平平旺平旺旺平平旺平",  //  3 武曲
    "旺陷平平平旺陷陷旺平平旺",  //  4 天同
    "平平旺平平陷平平旺平平陷",  //  5 廉贞
    "旺旺旺平旺平旺旺平旺旺平",  //  6 天府
    "旺旺旺陷陷陷陷陷平旺旺旺",  //  7 太阴
    "旺旺平平旺陷旺旺平平旺陷",  //  8 贪狼
    "旺陷旺旺陷旺旺陷旺旺陷旺",  //  9 巨门
    "旺旺旺陷平平旺平旺陷平平",  // 10 天相
    "旺旺旺旺旺陷旺旺陷平旺陷",  // 11 天梁
    "旺旺旺旺旺平旺旺旺旺旺平",  // 12 七杀
    "旺旺平陷旺平旺旺平陷旺平",  // 13 破军
    "平旺陷平平旺陷平平旺陷平",  // 14 文昌
    "平旺平旺平旺陷旺平旺陷旺",  // 15 文曲
    "陷陷陷陷旺陷陷陷陷陷旺陷",  // 16 地劫
    "陷旺旺陷陷旺旺陷陷旺旺陷",  // 17 天空
    "陷平旺平陷平旺平陷平旺陷",  // 18 火星
    "陷平旺平陷平旺平陷平旺平",  // 19 铃星
    "无无无无无无无无无无无无",  // 20 左辅
    "无无无无无无无无无无无无",  // 21 右弼
    "平陷旺旺平平平陷平旺旺平",  // 22 天刑
    "平陷平旺平平平陷平旺旺旺",  // 23 天姚
    "无无旺无无平无无旺无无平",  // 24 天马
    "无无无无无无无无无无无无",  // 25 天月
    "无无无无无无无无无无无无",  // 26 阴煞
    "旺无旺旺无旺旺无旺旺无旺",  // 27 禄存
    "陷旺无陷旺无陷旺无陷旺无",  // 28 擎羊
    "无旺陷无旺陷无旺陷无旺陷",  // 29 陀罗
    "旺旺无旺无无旺无无无无旺",  // 30 天魁
    "无无旺无无旺无旺旺旺无无",  // 31 天钺
    "陷陷旺陷陷旺陷陷旺陷陷旺",  // 32 化禄
    "陷旺平旺平平平平陷陷旺平",  // 33 化权
    "平旺平平平平旺平旺陷平平",  // 34 化科
    "旺旺陷平平陷陷平陷陷陷陷",  // 35 化忌
    "无无无无旺旺无旺旺旺旺无",  // 36 天喜
    "无旺旺旺旺无无无无无旺旺",  // 37 红鸾
};

constexpr bool isMark(std::string_view cell) {
    for (auto mark : kMarks) {
        if (cell == mark) return true;
    }
    return false;
}

// This check runs inside a static_assert, so a malformed row fails the build; a row holding only
// eleven marks is 33 bytes instead of 36.
constexpr bool gridIsWellFormed() {
    for (auto row : kBrightnessRows) {
        if (row.size() != kBranchCount * kMarkBytes) return false;
        for (std::size_t b = 0; b < kBranchCount; ++b) {
            if (!isMark(row.substr(b * kMarkBytes, kMarkBytes))) return false;
        }
    }
    return true;
}
static_assert(gridIsWellFormed(), "every row holds twelve marks 旺/平/陷/无");

// Keeps the order and the count N, so a table's indices are the same in UTF-8 and in GBK.
template <std::size_t N>
std::array<std::string, N> toGbk(const std::array<std::string_view, N>& utf8) {
    std::array<std::string, N> out;
    for (std::size_t i = 0; i < N; ++i) out[i] = gbk::fromUtf8(utf8[i]);
    return out;
}

// All GBK tables, built together on first use (a function-local static is
// initialised once, thread-safely).
struct Tables {
    std::array<std::string, 10> numerals = toGbk(kNumerals);
    std::array<std::string, kBranchCount> animals = toGbk(kAnimals);
    std::array<std::string, kBranchCount> branches = toGbk(zelt::kBranchNames);
    std::array<std::string, kStemCount> stems = toGbk(kStems);
    std::array<std::string, 7> weekdays = toGbk(kWeekdays);
    std::array<std::string, kStarCount> stars = toGbk(kStars);
    std::array<std::string, kPalaceCount> palaceLabels = toGbk(kPalaceLabels);
    // These three are filled in the constructor body, once every member above already holds its
    // GBK text.
    std::array<std::string, kPillarCount> pillars;
    std::array<std::string, kBoneWeightCount> boneWeights;
    std::array<std::array<std::string, kBranchCount>, kStarCount> brightness;

    Tables() {
        for (int i = 0; i < kPillarCount; ++i) {
            // For example, i = 10 gives stem 0 and branch 10, which reads 甲戌; i = 59 gives 癸亥.
            pillars[i] = stems[i % kStemCount] + branches[i % kBranchCount];
        }
        const std::string liang = gbk::fromUtf8("两");
        const std::string qian = gbk::fromUtf8("钱");
        for (int i = 0; i < kBoneWeightCount; ++i) {
            // The tens digit is written with 两 and a nonzero units digit with 钱. So i = 9 gives 30
            // and "三两", and i = 16 gives 37 and "三两七钱".
            const int weight = 21 + i;  // in 钱, [21, 71]
            std::string text = numerals[weight / 10] + liang;
            if (weight % 10 != 0) text += numerals[weight % 10] + qian;
            boneWeights[i] = std::move(text);
        }
        for (int s = 0; s < kStarCount; ++s) {
            for (int b = 0; b < kBranchCount; ++b) {
                brightness[s][b] =
                    gbk::fromUtf8(kBrightnessRows[s].substr(b * kMarkBytes, kMarkBytes));
            }
        }
    }
};

const Tables& tables() {
    static const Tables instance;
    return instance;
}

// One static object, so an out-of-range lookup can still return a reference that outlives the
// call.
const std::string& emptyText() {
    static const std::string empty;
    return empty;
}

template <typename Array>
const std::string& entry(const Array& table, int index) {
    // Negative values are rejected before the cast, which would otherwise wrap them to a huge
    // size. Both entry(stems, -1) and entry(stems, 10) give the empty text.
    if (index < 0 || static_cast<std::size_t>(index) >= table.size()) return emptyText();
    return table[static_cast<std::size_t>(index)];
}

}  // namespace

const std::string& numeralName(int digit) {
    return entry(tables().numerals, digit);
}
const std::string& animalName(int index) {
    return entry(tables().animals, index);
}
const std::string& branchName(int index) {
    return entry(tables().branches, index);
}
const std::string& stemName(int index) {
    return entry(tables().stems, index);
}
const std::string& pillarName(int index) {
    return entry(tables().pillars, index);
}
const std::string& weekdayName(int index) {
    return entry(tables().weekdays, index);
}
const std::string& starName(int star) {
    return entry(tables().stars, star);
}
// A fixed-size view onto the static stars table, so no copy is made.
std::span<const std::string, kMainStarCount> MainStars() {
    return std::span(tables().stars).first<kMainStarCount>();
}
const std::string& boneWeightName(int index) {
    return entry(tables().boneWeights, index);
}
const std::string& palaceLabel(int index) {
    return entry(tables().palaceLabels, index);
}

const std::string& brightnessMark(int star, int branch) {
    // The star is checked here because the outer array is indexed directly; entry then checks the
    // branch.
    if (star < 0 || star >= kStarCount) return emptyText();
    return entry(tables().brightness[static_cast<std::size_t>(star)], branch);
}

}  // namespace kelmora::chart
