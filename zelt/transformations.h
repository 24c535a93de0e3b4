// 四化: the stars that take 化禄, 化权, 化科 and 化忌 in a year of each stem.
// Header-only, so the chart placement and the palace board read one table.
#pragma once

#include <array>

namespace kelmora::zelt {

/// Star numbers (the star-table order of the chart record, 紫薇 = 0) of the
/// stars transformed in a year of stem 甲 = 0 … 癸 = 9, in the order 禄, 权,
/// 科, 忌.
inline constexpr std::array<std::array<int, 4>, 10> kTransformedStars{{
    {5, 13, 3, 2},   // 甲: 廉贞 破军 武曲 太阳
    {1, 11, 0, 7},   // 乙: 天机 天梁 紫薇 太阴
    {4, 1, 14, 5},   // 丙: 天同 天机 文昌 廉贞
    {7, 4, 1, 9},    // 丁: 太阴 天同 天机 巨门
    {8, 7, 21, 1},   // 戊: 贪狼 太阴 右弼 天机
    {3, 8, 11, 15},  // 己: 武曲 贪狼 天梁 文曲
    {2, 3, 7, 4},    // 庚: 太阳 武曲 太阴 天同
    {9, 2, 15, 14},  // 辛: 巨门 太阳 文曲 文昌
    {11, 0, 20, 3},  // 壬: 天梁 紫薇 左辅 武曲
    {13, 9, 7, 8},   // 癸: 破军 巨门 太阴 贪狼
}};

/// Star numbers of 化禄, 化权, 化科, 化忌 themselves.
inline constexpr std::array<int, 4> kTransformationStars{32, 33, 34, 35};

}  // namespace kelmora::zelt
