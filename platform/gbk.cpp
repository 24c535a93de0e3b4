#include "platform/gbk.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <utility>

namespace kelmora::gbk {
namespace {

// Each thread keeps one iconv descriptor per direction, opened at its first
// use: opening one loads (and closing the last one unloads) a converter
// module, which costs far more than the short texts converted here. Keeping
// them per thread keeps the module thread-safe without a lock.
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

    // Back to the initial shift state, as a freshly opened descriptor.
    void reset() { iconv(cd_, nullptr, nullptr, nullptr, nullptr); }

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
                reset();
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

// The directions the module converts in.
enum Direction : std::size_t { Utf8ToGbk, Utf16ToGbk, GbkToUtf8, Utf16ToUtf8, Utf8ToUtf16, Count };

// This thread's descriptor for a direction, in its initial state.
Converter& converterFor(Direction direction) {
    static constexpr std::array<std::pair<const char*, const char*>, Count> kNames{{
        {"GBK", "UTF-8"},
        {"GBK", kUtf16},
        {"UTF-8", "GBK"},
        {"UTF-8", kUtf16},
        {kUtf16, "UTF-8"},
    }};
    thread_local std::array<std::unique_ptr<Converter>, Count> converters;
    std::unique_ptr<Converter>& converter = converters[direction];
    if (!converter) {
        converter = std::make_unique<Converter>(kNames[direction].first, kNames[direction].second);
    } else {
        converter->reset();
    }
    return *converter;
}

// Converts input, putting replacement for each sequence that cannot be
// converted and going on after its badLength bytes.
std::string convert(Direction direction, std::string_view input, std::string_view replacement,
                    std::size_t (*badLength)(const char*, std::size_t)) {
    Converter& converter = converterFor(direction);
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

// GBK → UTF-8 is the busy direction: every text the program shows or writes
// out passes through it, a character or two at a time. So iconv is asked once
// for each GBK character, at first need, and its answer kept: a table of the
// single bytes, and a row of the 256 second bytes for each lead byte met.
// The answers are iconv's own, so is the '?' for what it refuses: a pair
// iconv refuses is skipped whole, as the stream conversion skips it. The
// refusal is kept as its answer "?", so the converting loop never asks.
struct Utf8Character {
    std::array<char, 4> bytes{'?'};
    std::uint8_t length = 1;
};
constexpr Utf8Character kRefused{};

class GbkCharacters {
  public:
    GbkCharacters() {
        for (unsigned byte = 0; byte < 256; ++byte) {
            const char text = static_cast<char>(byte);
            singles_[byte] = ask(std::string_view(&text, 1));
        }
    }
    GbkCharacters(const GbkCharacters&) = delete;
    GbkCharacters& operator=(const GbkCharacters&) = delete;
    ~GbkCharacters() {
        for (auto& row : rows_) delete row.load();
    }

    const Utf8Character& single(unsigned char byte) const { return singles_[byte]; }

    const Utf8Character& pair(unsigned char lead, unsigned char trail) const {
        const Row* row = rows_[lead].load(std::memory_order_acquire);
        if (row == nullptr) row = fill(lead);
        return (*row)[trail];
    }

  private:
    using Row = std::array<Utf8Character, 256>;

    static Utf8Character ask(std::string_view gbk) {
        Converter& converter = converterFor(GbkToUtf8);
        const char* in = gbk.data();
        std::size_t inLeft = gbk.size();
        std::string out;
        Utf8Character answer;  // "?" unless iconv answers
        if (converter.run(in, inLeft, out) && !out.empty() && out.size() <= answer.bytes.size()) {
            std::copy(out.begin(), out.end(), answer.bytes.begin());
            answer.length = static_cast<std::uint8_t>(out.size());
        }
        return answer;
    }

    // Two threads may fill the same row at once; the first one's stays.
    const Row* fill(unsigned char lead) const {
        auto row = std::make_unique<Row>();
        for (unsigned trail = 0; trail < 256; ++trail) {
            const std::array<char, 2> text{static_cast<char>(lead), static_cast<char>(trail)};
            (*row)[trail] = ask(std::string_view(text.data(), text.size()));
        }
        const Row* expected = nullptr;
        if (rows_[lead].compare_exchange_strong(expected, row.get(), std::memory_order_acq_rel))
            return row.release();
        return expected;
    }

    std::array<Utf8Character, 256> singles_;
    mutable std::array<std::atomic<const Row*>, 256> rows_{};
};

const GbkCharacters& gbkCharacters() {
    static const GbkCharacters characters;
    return characters;
}

}  // namespace

std::string fromUtf8(std::string_view utf8) {
    return convert(Utf8ToGbk, utf8, "?", utf8SequenceLength);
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
    return convert(Utf16ToGbk, bytesOf(utf16), "?", utf16CharLength);
}

void appendUtf8(std::string& out, std::string_view gbk) {
    const GbkCharacters& characters = gbkCharacters();
    // No byte gives more than three: a pair gives at most three, a single
    // byte at most three (0x80), a refused one "?".
    const std::size_t start = out.size();
    out.resize(start + 3 * gbk.size() + 1);
    char* to = out.data() + start;
    const char* from = gbk.data();
    const char* const end = from + gbk.size();
    while (from != end) {
        const auto lead = static_cast<unsigned char>(*from);
        if (lead < 0x80) {
            *to++ = *from++;  // ASCII is itself in both
            continue;
        }
        const bool isLead = lead >= 0x81 && lead <= 0xFE;
        const Utf8Character* c = nullptr;
        if (isLead && end - from >= 2) {
            c = &characters.pair(lead, static_cast<unsigned char>(from[1]));
            from += 2;
        } else {
            // A lead byte at the very end is half a character.
            c = isLead ? &kRefused : &characters.single(lead);
            ++from;
        }
        // Four bytes always: the room reserved above covers the spare one.
        std::memcpy(to, c->bytes.data(), c->bytes.size());
        to += c->length;
    }
    out.resize(static_cast<std::size_t>(to - out.data()));
}

std::string toUtf8(std::string_view gbk) {
    std::string out;
    appendUtf8(out, gbk);
    return out;
}

std::string utf16ToUtf8(std::u16string_view utf16) {
    return convert(Utf16ToUtf8, bytesOf(utf16), "\uFFFD", utf16CharLength);
}

std::u16string utf8ToUtf16(std::string_view utf8) {
    const std::string bytes = convert(Utf8ToUtf16, utf8, bytesOf(u"\uFFFD"),
                                      [](const char*, std::size_t) -> std::size_t { return 1; });
    std::u16string units(bytes.size() / 2, u'\0');
    std::memcpy(units.data(), bytes.data(), bytes.size());
    return units;
}

bool isCharBoundary(std::string_view text, std::size_t pos) {
    std::size_t at = 0;
    while (at < pos && at < text.size()) at += charLength(text, at);
    return at == pos;
}

std::string_view cutAtBoundary(std::string_view text, std::size_t maxBytes) {
    // A text that fits is kept whole: a lead byte at its very end counts as
    // a character of its own.
    if (text.size() <= maxBytes) return text;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t next = at + charLength(text, at);
        if (next > maxBytes) break;
        at = next;
    }
    return text.substr(0, at);
}

}  // namespace kelmora::gbk
