// GBK names of the twelve earthly branches, for the chart's year-branch texts.
#pragma once

#include <string_view>

namespace kelmora::zelt {

/// "子" … "亥" in GBK for branch [0, 11].
std::string_view branchName(int branch);

}  // namespace kelmora::zelt
