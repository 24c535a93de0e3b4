// The timing of a chart (命盘): palace stems, 五行局, 身宫, 命主 and 身主, the
// ten-year periods (大限) and, for a date, the nominal age with its 大限, 小限
// and 流年 palaces. Derived from the chart the calendar library computes,
// with its conventions for hour 23 and leap months; nothing here changes it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "zelt/day_number.h"
#include "zelt/zelt.h"

namespace kelmora::chart {

/// Nominal ages (虚岁) from first to last, both included.
struct AgeRange {
    int first = 0;
    int last = 0;
    friend bool operator==(const AgeRange&, const AgeRange&) = default;
};

/// The chart on one date.
struct DestinyNow {
    zelt::CivilDate date{};
    /// 虚岁: the lunar year containing the date, counted from the chart's year
    /// as 1. At least 1 from the day of birth on, also for a birth at hour 23
    /// on New Year's Eve, whose chart belongs to the year that begins next.
    int nominalAge = 0;
    std::optional<int> decadeBranch;  ///< 大限 palace; none before age 局, none past the twelfth
    std::optional<int> minorBranch;   ///< 小限 palace; none past age 120
    int yearBranch = 0;               ///< 流年 palace: the branch of the date's lunar year
};

struct Destiny {
    int elementClass = 0;       ///< 五行局: 2 水, 3 木, 4 金, 5 土, 6 火
    int soulStar = 0;           ///< 命主, a star number of the star table
    int bodyStar = 0;           ///< 身主, likewise
    int lifeBranch = 0;         ///< 命宫
    int bodyBranch = 0;         ///< 身宫
    int chartYear = 0;          ///< the lunar year the chart is cast in; age 1
    std::int32_t birthDay = 0;  ///< the civil day of birth (JDN)
    /// 大限 run forward (命宫, 父母, 福德 …) for a male of a 阳 year stem or a
    /// female of a 阴 one, backward (命宫, 兄弟, 夫妻 …) otherwise.
    bool forward = true;
    std::array<int, 12> palaceStem{};   ///< 天干 of each palace, palace order, 甲 = 0
    std::array<AgeRange, 12> decade{};  ///< 大限 of each palace, palace order
    std::optional<DestinyNow> now;      ///< none for a date before the birth
};

/// The timing of a chart record, on `date`. Nullopt when the record holds no
/// birth the calendar library accepts (a zeroed or damaged record); `now` is
/// empty for a date before the day of birth or outside the lunar calendar.
std::optional<Destiny> destinyOf(const ChartInfo& info, const zelt::CivilDate& date);

/// Branch of a palace (0 = 命宫 … 11 = 父母) of the chart, and the palace on
/// a branch: the palaces run backward through the branches from 命宫.
int branchOfPalace(const Destiny& destiny, int palace);
int palaceOnBranch(const Destiny& destiny, int branch);

/// The palaces in the order their 大限 follow, 命宫 first.
std::array<int, 12> decadeOrder(const Destiny& destiny);

/// Words (GBK): "水二局" … "火六局" for 局 2-6, empty otherwise.
const std::string& elementClassName(int elementClass);

}  // namespace kelmora::chart
