// Branch names, converted to GBK once at first use.
#include "zelt/branch_name.h"

#include <array>
#include <string>

#include "platform/gbk.h"

namespace kelmora::zelt {
namespace {

constexpr std::array<std::string_view, 12> kBranches = {"子", "丑", "寅", "卯", "辰", "巳",
                                                        "午", "未", "申", "酉", "戌", "亥"};
static_assert(kBranches.back() == "亥");

}  // namespace

std::string_view branchName(int branch) {
    static const auto names = [] {
        std::array<std::string, kBranches.size()> texts;
        for (std::size_t i = 0; i < kBranches.size(); ++i) texts[i] = gbk::fromUtf8(kBranches[i]);
        return texts;
    }();
    return names[static_cast<std::size_t>(branch)];
}

}  // namespace kelmora::zelt
