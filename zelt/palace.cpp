// Palace chart placement: 命宫 and the palaces, 五行局, 紫薇 and the main
// stars, then the month, hour, year-stem and year-branch stars.
#include "zelt/palace.h"

#include "zelt/sexagenary.h"
#include "zelt/transformations.h"

#include <array>
#include <cstddef>

namespace kelmora::zelt {
namespace {

// Star numbers of the star table; star names are proper names, kept in pinyin.
enum Star : int {
    kZiWei = 0,  // 紫薇
    kTianJi,     // 天机
    kTaiYang,    // 太阳
    kWuQu,       // 武曲
    kTianTong,   // 天同
    kLianZhen,   // 廉贞
    kTianFu,     // 天府
    kTaiYin,     // 太阴
    kTanLang,    // 贪狼
    kJuMen,      // 巨门
    kTianXiang,  // 天相
    kTianLiang,  // 天梁
    kQiSha,      // 七杀
    kPoJun,      // 破军
    kWenChang,   // 文昌
    kWenQu,      // 文曲
    kDiJie,      // 地劫
    kTianKong,   // 天空
    kHuoXing,    // 火星
    kLingXing,   // 铃星
    kZuoFu,      // 左辅
    kYouBi,      // 右弼
    kTianXing,   // 天刑
    kTianYao,    // 天姚
    kTianMa,     // 天马
    kTianYue,    // 天月
    kYinSha,     // 阴煞
    kLuCun,      // 禄存
    kQingYang,   // 擎羊
    kTuoLuo,     // 陀罗
    kTianKui,    // 天魁
    kTianBian,   // 天边
    kHuaLu,      // 化禄
    kHuaQuan,    // 化权
    kHuaKe,      // 化科
    kHuaJi,      // 化忌
    kTianXi,     // 天喜
    kHongMa,     // 红马
    kStarCount
};
static_assert(kStarCount == 38);

constexpr int branch(int value) {
    return floorMod(value, 12);
}  // [0, 11]
// Wraps a count that starts at 1 into [1, n] without overflowing at the ends
// of the int range.
constexpr int wrapFromOne(int value, int n) {
    const int r = floorMod(value, n);
    return r == 0 ? n : r;
}

struct StarOffset {
    Star star;
    int offset;  // palaces from the group's leading star, forward = +
};

// The 紫薇 group counts backwards from 紫薇.
constexpr std::array<StarOffset, 6> kZiWeiGroup{{
    {kZiWei, 0},
    {kTianJi, -1},
    {kTaiYang, -3},
    {kWuQu, -4},
    {kTianTong, -5},
    {kLianZhen, -8},
}};
static_assert(kZiWeiGroup.size() == 6);

// The 天府 group counts forwards from 天府.
constexpr std::array<StarOffset, 8> kTianFuGroup{{
    {kTianFu, 0},
    {kTaiYin, 1},
    {kTanLang, 2},
    {kJuMen, 3},
    {kTianXiang, 4},
    {kTianLiang, 5},
    {kQiSha, 6},
    {kPoJun, 10},
}};
static_assert(kTianFuGroup.size() == 8);

// The year-branch trines share a value; branch mod 4 names the trine.
// 火星 and 铃星 start here and then count forward by the hour.
struct TrineStars {
    int huoXingStart;
    int lingXingStart;
    int tianMa;
};
constexpr std::array<TrineStars, 4> kByTrine{{
    {2, 10, 2},   // 申子辰: 寅, 戌, 寅
    {3, 10, 11},  // 巳酉丑: 卯, 戌, 亥
    {1, 3, 8},    // 寅午戌: 丑, 卯, 申
    {9, 10, 5},   // 亥卯未: 酉, 戌, 巳
}};
static_assert(kByTrine.size() == 4);

// 天月 by lunar month, [1, 12] stored at [0, 11].
constexpr std::array<int, 12> kTianYueByMonth{
    10,  // 正月 戌
    5,   // 二月 巳
    4,   // 三月 辰
    2,   // 四月 寅
    7,   // 五月 未
    3,   // 六月 卯
    11,  // 七月 亥
    7,   // 八月 未
    2,   // 九月 寅
    6,   // 十月 午
    10,  // 冬月 戌
    2,   // 腊月 寅
};
static_assert(kTianYueByMonth.size() == 12);

// Stars that follow the year stem: 禄存, 天魁, 天边 (placed where 天钺 stands,
// beside 天魁); the stars taking 化禄 … 化忌 are in transformations.h.
// Comments list the branches of 禄存, 天魁, 天边.
struct StemStars {
    int luCun;
    int tianKui;
    int tianBian;
};
constexpr std::array<StemStars, 10> kByStem{{
    {2, 1, 7},   // 甲: 寅 丑 未
    {3, 0, 8},   // 乙: 卯 子 申
    {5, 11, 9},  // 丙: 巳 亥 酉
    {6, 11, 9},  // 丁: 午 亥 酉
    {5, 1, 7},   // 戊: 巳 丑 未
    {6, 0, 8},   // 己: 午 子 申
    {8, 1, 7},   // 庚: 申 丑 未
    {9, 6, 2},   // 辛: 酉 午 寅
    {11, 3, 5},  // 壬: 亥 卯 巳
    {0, 3, 5},   // 癸: 子 卯 巳
}};
static_assert(kByStem.size() == 10);
static_assert(kHuaLu == kTransformationStars[0] && kHuaQuan == kTransformationStars[1] &&
              kHuaKe == kTransformationStars[2] && kHuaJi == kTransformationStars[3]);

// 纳音 element of a stem-branch pair by the counting shortcut: the reduced
// sum [1, 5] names 木, 金, 水, 火, 土, each with its 局 number.
constexpr std::array<int, 5> kClassBySum{3, 4, 2, 6, 5};
static_assert(kClassBySum.size() == 5);

}  // namespace

int lifePalaceBranch(int month, int hourBranch) {
    return branch(wrapFromOne(month, 12) + 1 - branch(hourBranch));
}

int bodyPalaceBranch(int month, int hourBranch) {
    return branch(wrapFromOne(month, 12) + 1 + branch(hourBranch));
}

int palaceStemOf(int yearStem, int palaceBranch) {
    return floorMod(2 * floorMod(yearStem, 5) + 2 + branch(branch(palaceBranch) - 2), 10);
}

int fiveElementClass(int yearStem, int lifeBranch) {
    const int b = branch(lifeBranch);
    const int stem = palaceStemOf(yearStem, b);  // [0, 9]
    int sum = stem / 2 + 1 + (b % 6) / 2 + 1;    // [2, 8]
    if (sum > 5) sum -= 5;
    return kClassBySum[static_cast<std::size_t>(sum - 1)];
}

int purpleStarBranch(int elementClass, int day) {
    const int n = elementClass < 2 || elementClass > 6 ? 2 : elementClass;
    const int d = wrapFromOne(day, 30);    // [1, 30]
    const int x = floorMod(-d, n);         // days added so that n divides d + x
    const int q = (d + x) / n;             // [1, 16], counted from 寅 as 1
    const int step = x % 2 == 1 ? -x : x;  // odd additions step back, even forward
    return branch(2 + q - 1 + step);
}

PalaceChart placeChart(const PalaceInput& input) {
    const int stem = floorMod(input.yearStem, 10);    // [0, 9]
    const int yearBranch = branch(input.yearBranch);  // [0, 11]
    const int month = wrapFromOne(input.month, 12);   // [1, 12]
    const int hour = branch(input.hourBranch);        // [0, 11]

    PalaceChart chart;
    auto put = [&chart](Star star, int at) {
        chart.starPalace[static_cast<std::size_t>(star)] = branch(at);
    };
    auto at = [&chart](Star star) { return chart.starPalace[static_cast<std::size_t>(star)]; };

    // The other palaces follow 命宫 counter-clockwise.
    const int life = lifePalaceBranch(month, hour);
    for (std::size_t k = 0; k < chart.palaceBranch.size(); ++k) {
        chart.palaceBranch[k] = branch(life - static_cast<int>(k));
    }

    const int ziWei = purpleStarBranch(fiveElementClass(stem, life), input.day);
    const int tianFu = branch(4 - ziWei);  // mirror of 紫薇 across the 寅–申 axis
    for (const auto& s : kZiWeiGroup) put(s.star, ziWei + s.offset);
    for (const auto& s : kTianFuGroup) put(s.star, tianFu + s.offset);

    // Hour stars.
    put(kWenChang, 10 - hour);
    put(kWenQu, 4 + hour);
    put(kDiJie, 11 + hour);
    put(kTianKong, 11 - hour);  // the 地劫 pair: 亥 at 子, counting backwards
    const auto& trine = kByTrine[static_cast<std::size_t>(yearBranch % 4)];
    put(kHuoXing, trine.huoXingStart + hour);
    put(kLingXing, trine.lingXingStart + hour);

    // Month stars.
    put(kZuoFu, 3 + month);
    put(kYouBi, 11 - month);
    put(kTianXing, 8 + month);
    put(kTianYao, month);
    put(kTianYue, kTianYueByMonth[static_cast<std::size_t>(month - 1)]);
    put(kYinSha, 4 - 2 * month);

    // Year-branch stars.
    put(kTianMa, trine.tianMa);
    put(kHongMa, 3 - yearBranch);  // 卯 for a 子 year, counting backwards
    put(kTianXi, 9 - yearBranch);  // opposite 红马

    // Year-stem stars; the transformations stand with the stars they change,
    // so the main and hour/month stars must be placed first.
    const auto& byStem = kByStem[static_cast<std::size_t>(stem)];
    put(kLuCun, byStem.luCun);
    put(kQingYang, byStem.luCun + 1);
    put(kTuoLuo, byStem.luCun - 1);
    put(kTianKui, byStem.tianKui);
    put(kTianBian, byStem.tianBian);
    const auto& transformed = kTransformedStars[static_cast<std::size_t>(stem)];
    for (std::size_t i = 0; i < transformed.size(); ++i) {
        put(static_cast<Star>(kTransformationStars[i]), at(static_cast<Star>(transformed[i])));
    }
    return chart;
}

}  // namespace kelmora::zelt
