// The chart's timing, from the palace input the calendar library charts with:
// the year stem and branch, the month as charted and the hour branch.
#include "chart/destiny.h"

#include <algorithm>
#include <cstddef>

#include "platform/gbk.h"
#include "zelt/chart.h"
#include "zelt/palace.h"
#include "zelt/sexagenary.h"

namespace kelmora::chart {
namespace {

using zelt::floorMod;

constexpr int kPalaces = 12;
constexpr int kLastMinorAge = 120;

// Star numbers of the star table that serve as 命主 and 身主.
enum Star : int {
    kTianJi = 1,      // 天机
    kWuQu = 3,        // 武曲
    kTianTong = 4,    // 天同
    kLianZhen = 5,    // 廉贞
    kTanLang = 8,     // 贪狼
    kJuMen = 9,       // 巨门
    kTianXiang = 10,  // 天相
    kTianLiang = 11,  // 天梁
    kPoJun = 13,      // 破军
    kWenChang = 14,   // 文昌
    kWenQu = 15,      // 文曲
    kHuoXing = 18,    // 火星
    kLuCun = 27,      // 禄存
};

// 命主 by the branch of 命宫, 子 … 亥.
constexpr std::array<int, 12> kSoulStarByBranch{
    kTanLang, kJuMen, kLuCun,    kWenQu, kLianZhen, kWuQu,
    kPoJun,   kWuQu,  kLianZhen, kWenQu, kLuCun,    kJuMen,
};
static_assert(kSoulStarByBranch.size() == 12);

// 身主 by the branch of the year, 子 … 巳 and again 午 … 亥.
constexpr std::array<int, 6> kBodyStarByBranch{
    kHuoXing, kTianXiang, kTianLiang, kTianTong, kWenChang, kTianJi,
};
static_assert(kBodyStarByBranch.size() == 6);

// Where 小限 stands at age 1, by the year branch's trine (branch mod 4):
// 申子辰 at 戌, 巳酉丑 at 未, 寅午戌 at 辰, 亥卯未 at 丑.
constexpr std::array<int, 4> kMinorStartByTrine{10, 7, 4, 1};
static_assert(kMinorStartByTrine.size() == 4);

int branchAt(int value) {
    return floorMod(value, 12);
}  // [0, 11]

// The branch reached after `steps` palaces from 命宫 in the 大限 direction.
int decadeBranch(const Destiny& d, int steps) {
    return branchAt(d.lifeBranch + (d.forward ? steps : -steps));
}

std::optional<DestinyNow> destinyOn(const Destiny& d, int yearBranch, bool isMale,
                                    const zelt::CivilDate& date) {
    const std::optional<int> lunarYear = zelt::lunarYearOn(date);
    if (!lunarYear || zelt::toDayNumber(date) < d.birthDay) return std::nullopt;
    DestinyNow now;
    now.date = date;
    // A birth at hour 23 on New Year's Eve is charted in the year that
    // begins the next day; on the day of birth the person is still age 1.
    now.nominalAge = std::max(1, *lunarYear - d.chartYear + 1);
    now.yearBranch = zelt::branchOf(zelt::yearPillarOf(*lunarYear));
    const int steps = now.nominalAge >= d.elementClass ? (now.nominalAge - d.elementClass) / 10
                                                       : -1;  // before the first 大限
    if (steps >= 0 && steps < kPalaces) now.decadeBranch = decadeBranch(d, steps);
    if (now.nominalAge <= kLastMinorAge) {
        const int start = kMinorStartByTrine[static_cast<std::size_t>(yearBranch % 4)];
        const int years = now.nominalAge - 1;
        now.minorBranch = branchAt(start + (isMale ? years : -years));
    }
    return now;
}

}  // namespace

std::optional<Destiny> destinyOf(const ChartInfo& info, const zelt::CivilDate& date) {
    const zelt::BirthMoment birth{false,         info.SolarYear, info.SolarMonth,
                                  info.SolarDay, info.Hour,      false};
    if (zelt::validate(birth) != ZELT_VALID) return std::nullopt;
    const std::int32_t day = zelt::toDayNumber(zelt::CivilDate{birth.year, birth.month, birth.day});
    const std::optional<zelt::PalaceInput> input = zelt::palaceInputFor(day, birth.hour);
    const std::optional<int> chartYear =
        zelt::lunarYearOn(zelt::toCivilDate(zelt::chartedDay(day, birth.hour)));
    if (!input || !chartYear) return std::nullopt;

    Destiny d;
    d.birthDay = day;
    d.chartYear = *chartYear;
    d.lifeBranch = zelt::lifePalaceBranch(input->month, input->hourBranch);
    d.bodyBranch = zelt::bodyPalaceBranch(input->month, input->hourBranch);
    d.elementClass = zelt::fiveElementClass(input->yearStem, d.lifeBranch);
    d.soulStar = kSoulStarByBranch[static_cast<std::size_t>(d.lifeBranch)];
    d.bodyStar = kBodyStarByBranch[static_cast<std::size_t>(input->yearBranch % 6)];
    const bool isMale = info.IsMale != 0;
    const bool yangYear = input->yearStem % 2 == 0;  // 甲 丙 戊 庚 壬
    d.forward = isMale == yangYear;

    for (int k = 0; k < kPalaces; ++k) {
        const int palaceBranch = branchOfPalace(d, k);
        d.palaceStem[static_cast<std::size_t>(k)] =
            zelt::palaceStemOf(input->yearStem, palaceBranch);
        // Steps from 命宫 to this palace in the 大限 direction.
        const int steps =
            branchAt(d.forward ? palaceBranch - d.lifeBranch : d.lifeBranch - palaceBranch);
        const int first = d.elementClass + 10 * steps;
        d.decade[static_cast<std::size_t>(k)] = {first, first + 9};
    }
    d.now = destinyOn(d, input->yearBranch, isMale, date);
    return d;
}

int branchOfPalace(const Destiny& destiny, int palace) {
    return branchAt(destiny.lifeBranch - palace);
}

int palaceOnBranch(const Destiny& destiny, int branch) {
    return branchAt(destiny.lifeBranch - branch);
}

std::array<int, 12> decadeOrder(const Destiny& destiny) {
    std::array<int, 12> order{};
    for (int steps = 0; steps < kPalaces; ++steps) {
        order[static_cast<std::size_t>(steps)] =
            palaceOnBranch(destiny, decadeBranch(destiny, steps));
    }
    return order;
}

const std::string& elementClassName(int elementClass) {
    static const std::array<std::string, 5> kNames{gbk::fromUtf8("水二局"), gbk::fromUtf8("木三局"),
                                                   gbk::fromUtf8("金四局"), gbk::fromUtf8("土五局"),
                                                   gbk::fromUtf8("火六局")};
    static const std::string kNone;
    if (elementClass < 2 || elementClass > 6) return kNone;
    return kNames[static_cast<std::size_t>(elementClass - 2)];
}

}  // namespace kelmora::chart
