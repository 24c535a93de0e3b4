// The program's one case-insensitive comparison: registry key, section and
// value names, resource names and file names compare with ASCII letters
// folded. Meant for UTF-8 text, where no byte of a multibyte character is an
// ASCII letter; GBK text must not be compared this way (its trail bytes can be).
#pragma once

#include <algorithm>
#include <string_view>

namespace kelmora::platform {

constexpr char asciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

constexpr bool equalIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return asciiUpper(x) == asciiUpper(y);
           });
}

constexpr bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && equalIgnoringCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace kelmora::platform
