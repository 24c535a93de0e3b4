// The four weight tables in 钱, as the common 称骨 tables give them.
#include "zelt/bone_weight.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace kelmora::zelt {
namespace {

// By the cycle index of the year, 甲子 = 0 (rows of ten).
constexpr std::array kYear{
    12, 9,  6,  7,  12, 5,  9,  8,  7,  8,   // 甲子 …
    15, 9,  16, 8,  8,  19, 12, 6,  8,  7,   // 甲戌 …
    5,  15, 6,  16, 15, 7,  9,  12, 10, 7,   // 甲申 …
    15, 6,  5,  14, 14, 9,  7,  7,  9,  12,  // 甲午 …
    8,  7,  13, 5,  14, 5,  9,  17, 5,  7,   // 甲辰 …
    12, 8,  8,  6,  19, 6,  8,  16, 10, 7,   // 甲寅 …
};
static_assert(kYear.size() == 60);

constexpr std::array kMonth{6, 7, 18, 9, 5, 16, 9, 15, 18, 8, 9, 5};
static_assert(kMonth.size() == 12);

constexpr std::array kDay{
    5,  10, 8, 15, 16, 15, 8, 16, 8,  16,  // 初一 … 初十
    9,  17, 8, 17, 10, 8,  9, 18, 5,  15,  // 十一 … 二十
    10, 9,  8, 9,  15, 18, 7, 8,  16, 6,   // 廿一 … 三十
};
static_assert(kDay.size() == 30);

constexpr std::array kHour{16, 6, 7, 10, 9, 16, 10, 8, 8, 9, 6, 6};  // 子 … 亥
static_assert(kHour.size() == 12);

// The lightest and heaviest sums are 21 and 71 钱, so the index fits 0-50.
static_assert(*std::min_element(kYear.begin(), kYear.end()) +
                  *std::min_element(kMonth.begin(), kMonth.end()) +
                  *std::min_element(kDay.begin(), kDay.end()) +
                  *std::min_element(kHour.begin(), kHour.end()) ==
              21);
static_assert(*std::max_element(kYear.begin(), kYear.end()) +
                  *std::max_element(kMonth.begin(), kMonth.end()) +
                  *std::max_element(kDay.begin(), kDay.end()) +
                  *std::max_element(kHour.begin(), kHour.end()) ==
              71);

}  // namespace

int boneWeightIndex(int yearPillar, int lunarMonth, int lunarDay, int hourBranch) {
    return kYear[static_cast<std::size_t>(yearPillar)] +
           kMonth[static_cast<std::size_t>(lunarMonth - 1)] +
           kDay[static_cast<std::size_t>(lunarDay - 1)] +
           kHour[static_cast<std::size_t>(hourBranch)] - 21;
}

}  // namespace kelmora::zelt
