// Branch names, converted to GBK once at first use.
#include "zelt/branch_name.h"

#include <string>

#include "platform/gbk.h"

namespace kelmora::zelt {

std::string_view branchName(int branch) {
    static const auto names = [] {
        std::array<std::string, kBranchNames.size()> texts;
        for (std::size_t i = 0; i < kBranchNames.size(); ++i)
            texts[i] = gbk::fromUtf8(kBranchNames[i]);
        return texts;
    }();
    return names[static_cast<std::size_t>(branch)];
}

}  // namespace kelmora::zelt
