// The names of the twelve earthly branches: the program's one list of them,
// for the chart's year-branch texts here and the chart composition's words.
#pragma once

#include <array>
#include <string_view>

namespace kelmora::zelt {

/// 地支: "子" = 0 … "亥" = 11, in UTF-8.
inline constexpr std::array<std::string_view, 12> kBranchNames{"子", "丑", "寅", "卯", "辰", "巳",
                                                               "午", "未", "申", "酉", "戌", "亥"};

/// The same in GBK for branch [0, 11].
std::string_view branchName(int branch);

}  // namespace kelmora::zelt
