// Palace chart placement: the twelve palaces and the 38 stars of the star
// table on the twelve earthly branches (子 = 0 … 亥 = 11).
#pragma once

#include <array>
#include <cstdint>

namespace kelmora::zelt {

/// What the placement needs; the caller has already applied the leap-month
/// and hour-23 conventions. Values outside the stated ranges are wrapped into
/// them, so no input can make the placement read outside its tables.
struct PalaceInput {
    int yearStem;    ///< 天干 of the lunar year, [0, 9], 甲 = 0
    int yearBranch;  ///< 地支 of the lunar year, [0, 11], 子 = 0
    int month;       ///< lunar month as charted, [1, 12]
    int day;         ///< lunar day, [1, 30]
    int hourBranch;  ///< branch of the birth hour, [0, 11]
};

struct PalaceChart {
    /// Branch of each palace in the order 命宫 兄弟 夫妻 子女 财帛 疾厄 迁移 奴仆 官禄 田宅 福德
    /// 父母.
    std::array<std::int32_t, 12> palaceBranch{};
    /// Branch of the palace that holds each star, in star-table order.
    std::array<std::int32_t, 38> starPalace{};
};

PalaceChart placeChart(const PalaceInput& input);

/// Branch of 命宫 for a lunar month as charted [1, 12] and an hour branch:
/// 正月 at 寅, forward by month, then back by hour.
int lifePalaceBranch(int month, int hourBranch);

/// Branch of 身宫: like 命宫, but forward by hour.
int bodyPalaceBranch(int month, int hourBranch);

/// Stem of the palace on a branch, by 五虎遁 from the year stem: 寅 takes the
/// stem of the first month, and 子 and 丑 take the stems after 亥, so they
/// repeat those of 寅 and 卯. [0, 9], 甲 = 0.
int palaceStemOf(int yearStem, int branch);

/// 五行局 of a chart: 2 水, 3 木, 4 金, 5 土, 6 火, from the 纳音 of the
/// 命宫's stem and branch (the stem follows from the year stem).
int fiveElementClass(int yearStem, int lifeBranch);

/// Branch of 紫薇 for a 五行局 [2, 6] and a lunar day [1, 30].
int purpleStarBranch(int elementClass, int day);

}  // namespace kelmora::zelt
