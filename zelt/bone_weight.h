// Bone weight (称骨): the weights of birth year, month, day and hour in 钱.
#pragma once

namespace kelmora::zelt {

/// Bone-weight index, [0, 50]: total weight in 钱 − 21.
/// yearPillar [0, 59] of the lunar year; lunarMonth [1, 12] (a leap month
/// weighs as the month it repeats); lunarDay [1, 30]; hourBranch [0, 11].
int boneWeightIndex(int yearPillar, int lunarMonth, int lunarDay, int hourBranch);

}  // namespace kelmora::zelt
