#include "print/page_rows.h"

#include <algorithm>
#include <array>

#include "chart/result_settings.h"
#include "platform/gbk.h"

namespace kelmora::print {
namespace {

bool isBlank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

/// The marks a row after the first must not start with, in GBK.
const std::array<std::string, 5>& lineStartMarks() {
    static const std::array<std::string, 5> marks{
        gbk::fromUtf8("，"), gbk::fromUtf8("。"), gbk::fromUtf8("、"),
        gbk::fromUtf8("“"),  gbk::fromUtf8("”"),
    };
    return marks;
}

/// Where row k starts: k rows of rowBytes in, one byte earlier when that
/// would split a character; the paragraph's end at the latest.
std::size_t rowStart(std::string_view text, std::size_t k, std::size_t rowBytes) {
    if (k >= text.size() / rowBytes + 1) return text.size();
    std::size_t at = std::min(text.size(), k * rowBytes);
    if (at < text.size() && !gbk::isCharBoundary(text, at)) --at;
    return at;
}

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::string TrimRowStart(std::string_view text) {
    std::string_view trimmed = TrimBlanks(text);
    for (const std::string& mark : lineStartMarks()) {
        if (trimmed.starts_with(mark)) {
            trimmed.remove_prefix(mark.size());
            break;
        }
    }
    return std::string(trimmed);
}

std::vector<std::string> PageRows(std::string_view paragraph, int wordPerRow) {
    const std::size_t rowBytes =
        2 * static_cast<std::size_t>(wordPerRow >= 1 ? wordPerRow : chart::kDefaultWordPerRow);
    std::vector<std::string> rows;
    std::size_t begin = 0;
    std::size_t end = rowStart(paragraph, 1, rowBytes);
    std::string row(paragraph.substr(begin, end - begin));
    for (std::size_t k = 1; !TrimBlanks(row).empty(); ++k) {
        rows.push_back(std::move(row));
        begin = end;
        end = rowStart(paragraph, k + 1, rowBytes);
        row = TrimRowStart(paragraph.substr(begin, end - begin));
    }
    return rows;
}

}  // namespace kelmora::print
