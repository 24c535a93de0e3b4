#include "platform/gbk.h"

#include <iconv.h>

#include <bit>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace kelmora::gbk {
namespace {

// One iconv descriptor per call keeps the module thread-safe; opening one
// costs little next to the texts it converts.
class Converter {
  public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) {
            throw std::runtime_error(std::string("iconv_open failed: ") + from + " -> " + to);
        }
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts as much as possible from in; returns false at an input
    // sequence that cannot be converted (in then points at it).
    bool run(const char*& in, std::size_t& inLeft, std::string& out) {
        char buffer[1024];
        while (inLeft > 0) {
            char* dst = buffer;
            std::size_t dstLeft = sizeof buffer;
            char* src = const_cast<char*>(in);
            const std::size_t rc = iconv(cd_, &src, &inLeft, &dst, &dstLeft);
            const int error = errno;  // before append, which may allocate
            in = src;
            out.append(buffer, static_cast<std::size_t>(dst - buffer));
            if (rc == static_cast<std::size_t>(-1)) {
                if (error == E2BIG) continue;
                iconv(cd_, nullptr, nullptr, nullptr, nullptr);
                return false;
            }
        }
        return true;
    }

  private:
    iconv_t cd_;
};

std::size_t utf8SequenceLength(const char* p, std::size_t left) {
    const auto lead = static_cast<unsigned char>(*p);
    std::size_t n = 1;
    if (lead >= 0xF0 && lead <= 0xF4)
        n = 4;
    else if (lead >= 0xE0 && lead <= 0xEF)
        n = 3;
    else if (lead >= 0xC2 && lead <= 0xDF)
        n = 2;
    // A sequence cut short by the end of the text counts as one character.
    const std::size_t available = std::min(n, left);
    for (std::size_t i = 1; i < available; ++i) {
        if ((static_cast<unsigned char>(p[i]) & 0xC0) != 0x80) return 1;
    }
    return available;
}

// Converts input, putting replacement for each sequence that cannot be
// converted and going on after its badLength bytes.
// The text of a char16_t string in memory, which is UTF-16 of the machine's
// byte order.
static_assert(std::endian::native == std::endian::little, "UTF-16 texts are read as UTF-16LE");
constexpr const char* kUtf16 = "UTF-16LE";

std::string_view bytesOf(std::u16string_view utf16) {
    return {reinterpret_cast<const char*>(utf16.data()), utf16.size() * 2};
}

// A pair is one character (skipped whole when the target cannot hold it); a
// lone surrogate is one unit, and the character after it converts as usual.
std::size_t utf16CharLength(const char* p, std::size_t left) {
    const auto unitAt = [p](std::size_t i) {
        return static_cast<unsigned>(static_cast<unsigned char>(p[i])) |
               static_cast<unsigned>(static_cast<unsigned char>(p[i + 1])) << 8;
    };
    if (left < 2) return left;
    const unsigned unit = unitAt(0);
    if (unit >= 0xD800 && unit <= 0xDBFF && left >= 4) {
        const unsigned next = unitAt(2);
        if (next >= 0xDC00 && next <= 0xDFFF) return 4;
    }
    return 2;
}

std::string convert(const char* to, const char* from, std::string_view input,
                    std::string_view replacement,
                    std::size_t (*badLength)(const char*, std::size_t)) {
    Converter converter(to, from);
    std::string out;
    out.reserve(input.size());
    const char* in = input.data();
    std::size_t inLeft = input.size();
    while (!converter.run(in, inLeft, out)) {
        out.append(replacement);
        const std::size_t skip = std::min(inLeft, badLength(in, inLeft));
        in += skip;
        inLeft -= skip;
    }
    return out;
}

}  // namespace

std::string fromUtf8(std::string_view utf8) {
    return convert("GBK", "UTF-8", utf8, "?", utf8SequenceLength);
}

std::optional<std::string> fromUtf8Exact(std::string_view utf8) {
    Converter converter("GBK", "UTF-8");
    std::string out;
    const char* in = utf8.data();
    std::size_t inLeft = utf8.size();
    if (!converter.run(in, inLeft, out)) return std::nullopt;
    return out;
}

std::string fromUtf16(std::u16string_view utf16) {
    return convert("GBK", kUtf16, bytesOf(utf16), "?", utf16CharLength);
}

std::string toUtf8(std::string_view gbk) {
    return convert("UTF-8", "GBK", gbk, "?", [](const char* p, std::size_t left) -> std::size_t {
        const auto lead = static_cast<unsigned char>(*p);
        return (lead >= 0x81 && lead <= 0xFE && left >= 2) ? 2 : 1;
    });
}

std::string utf16ToUtf8(std::u16string_view utf16) {
    return convert("UTF-8", kUtf16, bytesOf(utf16), "\uFFFD", utf16CharLength);
}

std::u16string utf8ToUtf16(std::string_view utf8) {
    const std::string bytes = convert(kUtf16, "UTF-8", utf8, bytesOf(u"\uFFFD"),
                                      [](const char*, std::size_t) -> std::size_t { return 1; });
    std::u16string units(bytes.size() / 2, u'\0');
    std::memcpy(units.data(), bytes.data(), bytes.size());
    return units;
}

std::size_t charLength(std::string_view text, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead >= 0x81 && lead <= 0xFE && pos + 1 < text.size()) {
        const auto trail = static_cast<unsigned char>(text[pos + 1]);
        if (trail >= 0x40 && trail != 0x7F && trail != 0xFF) return 2;
    }
    return 1;
}

bool isCharBoundary(std::string_view text, std::size_t pos) {
    std::size_t at = 0;
    while (at < pos && at < text.size()) at += charLength(text, at);
    return at == pos;
}

std::string_view cutAtBoundary(std::string_view text, std::size_t maxBytes) {
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t next = at + charLength(text, at);
        if (next > maxBytes) break;
        at = next;
    }
    return text.substr(0, at);
}

}  // namespace kelmora::gbk
