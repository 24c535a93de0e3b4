// GBK (code page 936) text at the edges of the program: the one module that
// converts text, between GBK byte strings and Unicode and between the Unicode
// forms the file formats hold, all through iconv. Characters GBK cannot hold
// become "?"; invalid input bytes become "?" too, so no text is ever dropped.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kelmora::gbk {

/// UTF-8 → GBK. Unrepresentable characters and malformed UTF-8 become '?'.
std::string fromUtf8(std::string_view utf8);

/// UTF-8 → GBK when GBK holds every character, else nothing: for callers
/// that keep their own text rather than accept a '?'.
std::optional<std::string> fromUtf8Exact(std::string_view utf8);

/// UTF-16 (as in a resource string table) → GBK, '?' for what GBK lacks.
std::string fromUtf16(std::u16string_view utf16);

/// GBK → UTF-8. Bytes that are not valid GBK become '?'. The text is
/// always well-formed UTF-8, whatever the bytes given.
std::string toUtf8(std::string_view gbk);

/// The same text appended to out, for writers that gather many texts in one
/// string.
void appendUtf8(std::string& out, std::string_view gbk);

/// UTF-16 → UTF-8 (registry hex strings, resource names). Lone surrogates
/// become U+FFFD.
std::string utf16ToUtf8(std::u16string_view utf16);

/// UTF-8 → UTF-16. Bytes that are not UTF-8 become U+FFFD, one per byte.
std::u16string utf8ToUtf16(std::string_view utf8);

/// Length in bytes of the GBK character that starts at text[pos]: 2 for a
/// lead byte followed by a trail byte, else 1. Inline: the rule matcher and
/// the row cutting walk texts character by character.
inline std::size_t charLength(std::string_view text, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead >= 0x81 && lead <= 0xFE && pos + 1 < text.size()) {
        const auto trail = static_cast<unsigned char>(text[pos + 1]);
        if (trail >= 0x40 && trail != 0x7F && trail != 0xFF) return 2;
    }
    return 1;
}

/// True when pos is the start of a character when text is read from its start.
bool isCharBoundary(std::string_view text, std::size_t pos);

/// The longest prefix of text that has at most maxBytes bytes and does not end
/// in half a character.
std::string_view cutAtBoundary(std::string_view text, std::size_t maxBytes);

}  // namespace kelmora::gbk
