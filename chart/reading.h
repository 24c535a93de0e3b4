// The reading: which rule texts apply to a chart, packed into indented
// paragraphs per section and trimmed until the whole reading fits one page.
#pragma once

#include "chart/chart_data.h"
#include "chart/result_settings.h"
#include "platform/script.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kelmora::chart {

/// The five sections, in the order they are defaulted, packed and trimmed.
inline constexpr int kSectionVorn = 0;      ///< 性格, character
inline constexpr int kSectionLove = 1;      ///< 爱情, love
inline constexpr int kSectionPower = 2;     ///< 事业, career
inline constexpr int kSectionLuckThis = 3;  ///< 今年运程
inline constexpr int kSectionLuckNext = 4;  ///< 明年运程
inline constexpr int kSectionCount = 5;

struct ReadingSection {
    std::vector<std::string> raw;    ///< matching rule texts in id order, or the default text
    std::vector<std::string> lines;  ///< packed paragraphs, each indented by four spaces
    int rows = 0;                    ///< rows the paragraphs take
};

/// Everything the result window shows and the page prints (GBK texts).
struct Reading {
    std::string verse;  ///< the bone-weight verse, empty when missing
    std::array<ReadingSection, kSectionCount> sections;
    int totalRows = 0;

    /// Lines for each tab's rich edit, in order.
    std::vector<std::string> vornRich;
    std::vector<std::string> loveRich;
    std::vector<std::string> powerRich;
    std::vector<std::string> luckRich;  ///< "今年:", this year, "\n明年:", next year
    std::vector<std::string> mapRich;   ///< the palace chart as one item
};

/// Returns the GBK text of resource string id, or "" when it is missing.
/// Texts longer than 1099 bytes are cut (on a character boundary) as a
/// resource load would cut them.
using TextLoader = std::function<std::string(int id)>;

/// Highest rule id + 1: an End of 509 closes a range at the table's end.
inline constexpr int kRuleIdEnd = 509;
/// The verse of bone-weight index w is string 1000 + w.
inline constexpr int kVerseBaseId = 1000;
inline constexpr std::size_t kMaxResourceTextBytes = 1099;

/// The palace text each section examines, in section order: 命宫 (迁移 when
/// 命宫 holds no main star), 夫妻 (else the facing 官禄, and 命宫 when that
/// holds none either), 财帛 (else 官禄), then this and next year's palace
/// (empty when the chart has none).
std::array<const std::string*, kSectionCount> sectionTargets(const ChartData& data);

/// The whole reading of a composed chart, in the script of shown. The rules
/// match the chart's own (simplified) texts; the texts they give, the
/// defaults and the headings are converted before they are packed, so rows
/// are counted and trimmed on the texts as shown. Settings out of sense are
/// made usable: a "WordPerRow" below 1 acts as 42, negative row limits,
/// floors and rows per page act as 0, and ids outside 1-508 are skipped.
Reading BuildReading(const ChartData& data, const ResultSettings& settings,
                     const TextLoader& loadText, const script::Converter& shown = {});

/// Texts of the rules start ≤ id < end that match target, in id order, of a
/// family of rules only the most specific that matches (RuleFamilies). A rule
/// whose text is missing or empty adds nothing.
std::vector<std::string> CollectTexts(std::string_view target, std::string_view sex, int start,
                                      int end, const TextLoader& loadText);

/// Rows a paragraph of the given byte length takes at 2 × wordPerRow bytes a row.
int paragraphRows(std::size_t bytes, int wordPerRow);

/// Rebuilds lines from raw: texts are appended to a four-space indent until
/// the paragraph is longer than one row; then whole paragraphs are dropped
/// from the end until the rows fit rowLimit. Returns the rows.
int PackParagraphs(const std::vector<std::string>& raw, std::vector<std::string>& lines,
                   int rowLimit, int wordPerRow);

/// Packs every section's raw texts into its lines and rows, then, while the
/// total exceeds "RowPerPage" (at most 101 passes), drops the last text of
/// each section whose rows exceed its floor by the largest excess and that
/// holds more than one text, and packs again. Returns the total rows.
int packAndTrim(std::array<ReadingSection, kSectionCount>& sections,
                const ResultSettings& settings);

/// The largest amount by which a section's rows exceed its floor, or 0.
int LargestExcess(const std::array<int, kSectionCount>& rows,
                  const std::array<int, kSectionCount>& floors);

}  // namespace kelmora::chart
