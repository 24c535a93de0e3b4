// The name tables: the Chinese words for the numbers of the chart record
// (numerals, animals, branches, pillars, weekdays, stars, brightness, bone
// weights, palace labels), as GBK texts built once from UTF-8 tables.
#pragma once

#include <span>
#include <string>

namespace kelmora::chart {

inline constexpr int kBranchCount = 12;
inline constexpr int kStemCount = 10;
inline constexpr int kPillarCount = 60;
inline constexpr int kStarCount = 38;
inline constexpr int kMainStarCount = 14;  ///< 紫微 … 破军, stars 0-13
inline constexpr int kBoneWeightCount = 51;
inline constexpr int kPalaceCount = 12;

// Every lookup returns a reference to a text that lives for the whole run.
// An index outside its table gives the empty text: the calendar library never
// delivers one, and an empty word is the least harmful thing to show if a
// damaged record ever does.

/// 数字: "零" … "九" for a decimal digit 0-9.
const std::string& numeralName(int digit);
/// 生肖: "鼠" = 0 … "猪" = 11.
const std::string& animalName(int index);
/// 地支: "子" = 0 … "亥" = 11.
const std::string& branchName(int index);
/// 天干: "甲" = 0 … "癸" = 9.
const std::string& stemName(int index);
/// 干支: pillar i is stem i mod 10 followed by branch i mod 12, "甲子" = 0 … "癸亥" = 59.
const std::string& pillarName(int index);
/// "星期日" = 0 … "星期六" = 6.
const std::string& weekdayName(int index);
/// The star's two-character name, in the star order of the chart record.
const std::string& starName(int star);
/// 紫微 … 破军: the fourteen main stars, stars 0-13 of the same table.
std::span<const std::string, kMainStarCount> MainStars();
/// "旺", "平", "陷" or "无": the brightness of a star standing in a branch.
const std::string& brightnessMark(int star, int branch);
/// 骨重: entry i is the weight 21 + i 钱, "二两一钱" = 0 … "七两一钱" = 50.
const std::string& boneWeightName(int index);
/// Palace labels "命宫" = 0 … "父母" = 11, in the palace order of the chart record.
const std::string& palaceLabel(int index);

}  // namespace kelmora::chart
