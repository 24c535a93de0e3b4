#include "ticker/status_scroll.h"

#include <cmath>
#include <cstddef>

namespace kelmora::ticker {
namespace {

constexpr std::int32_t kScreenUnit = 640;
constexpr int kPointsPerUnit = 14;

bool isLeadByte(char c) {
    return static_cast<unsigned char>(c) >= 0x81 && static_cast<unsigned char>(c) != 0xFF;
}

/// Bytes of the cell that begins at pos: a double-byte character, or two
/// one-byte characters, or one when a double-byte character follows it, so
/// a step never lands inside a character.
std::size_t cellBytes(const std::string& padded, std::size_t pos) {
    if (pos >= padded.size()) return 2;
    if (isLeadByte(padded[pos])) return 2;
    if (pos + 1 < padded.size() && isLeadByte(padded[pos + 1])) return 1;
    return 2;
}

/// The longest prefix of at most limit bytes that ends on a character's end.
std::string wholeCharacters(const std::string& text, std::size_t from, std::size_t limit) {
    std::size_t end = from;
    while (end < text.size()) {
        const std::size_t length = isLeadByte(text[end]) ? 2 : 1;
        if (end + length - from > limit || end + length > text.size()) break;
        end += length;
    }
    return text.substr(from, end - from);
}

}  // namespace

int tickerFontPoints(int screenWidth) {
    const int units = screenWidth / kScreenUnit;
    return kPointsPerUnit * (units > 0 ? units : 1);
}

bool StatusScroll::measure(std::string text, std::int32_t textWidth) {
    FText = std::move(text);
    FTextWidth = textWidth;
    FCharCount = static_cast<std::int32_t>(FText.size() / 2);
    if (FCharCount == 0) return false;
    FCellWidth = FTextWidth / FCharCount;
    if (FCellWidth <= 0) return false;
    FStep = static_cast<float>(FCellWidth / 10);
    if (FStep < 1.0F) FStep = 1.0F;
    FLeftMargin = FCellWidth;
    FX = FCellWidth;
    FStartIndex = 1;
    return true;
}

ScrollFrame StatusScroll::advance(std::int32_t windowWidth) {
    const std::int32_t n = windowWidth > 0 ? windowWidth / FCellWidth : 0;
    std::string padded(static_cast<std::size_t>(n) * 2, ' ');
    padded += FText;
    padded += "  ";

    FX = static_cast<std::int32_t>(std::trunc(static_cast<float>(FX) - FStep));
    if (FX < FLeftMargin) {
        FStartIndex +=
            static_cast<std::int32_t>(cellBytes(padded, static_cast<std::size_t>(FStartIndex - 1)));
        FX = FLeftMargin + FCellWidth;
    }
    if (2 * (FCharCount + n) < FStartIndex) FStartIndex = 1;

    ScrollFrame frame;
    frame.x = FX;
    frame.leftMargin = FLeftMargin;
    const auto from = static_cast<std::size_t>(FStartIndex - 1);  // [0, padded size]
    if (from < padded.size()) {
        frame.visible = wholeCharacters(padded, from, static_cast<std::size_t>(2 * n + 20));
    }
    return frame;
}

}  // namespace kelmora::ticker
