// Texts in tests: GBK from the UTF-8 of the source, and UTF-8 from GBK for
// readable expectations and failure messages.
#pragma once

#include <string>
#include <string_view>

#include "platform/gbk.h"

namespace kelmora::testing {

inline std::string g(std::string_view utf8) {
    return gbk::fromUtf8(utf8);
}

inline std::string u(std::string_view gbkText) {
    return gbk::toUtf8(gbkText);
}

}  // namespace kelmora::testing
