// UTF-8 ⇄ UTF-16 for the file formats that hold UTF-16 (registry hex strings,
// resource names). GBK conversion stays in platform/gbk.
#pragma once

#include <string>
#include <string_view>

namespace kelmora::platform {

/// Lone surrogates become U+FFFD.
std::string utf16ToUtf8(std::u16string_view utf16);

/// Bytes that are not UTF-8 become U+FFFD, one per byte.
std::u16string utf8ToUtf16(std::string_view utf8);

}  // namespace kelmora::platform
