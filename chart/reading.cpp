#include "chart/reading.h"

#include "chart/name_tables.h"
#include "chart/reading_rules.h"
#include "platform/gbk.h"

#include <algorithm>
#include <climits>

namespace kelmora::chart {
namespace {

constexpr std::string_view kIndent = "    ";
constexpr int kMaxTrimPasses = 101;

struct DefaultTexts {
    std::string vorn =
        gbk::fromUtf8("本命性格差异，不能一概而论。凡事努力，总有收获，成就视个人缘分而定。");
    std::string love = gbk::fromUtf8("生活美满、幸福，保持平常心，可得永远");
    std::string power = gbk::fromUtf8("一生比较平淡，多努力终有成就，可从事任何职业");
    std::string luck = gbk::fromUtf8("运势平，可积聚力量以待将来");
    std::string invalid = gbk::fromUtf8("( 无效 )");
    std::string unborn = gbk::fromUtf8("（尚未出生）");
    std::string thisYear = gbk::fromUtf8("今年:");
    std::string nextYear = gbk::fromUtf8("\n明年:");
};

const DefaultTexts& defaults() {
    static const DefaultTexts texts;
    return texts;
}

int usableWordPerRow(int wordPerRow) {
    return wordPerRow < 1 ? kDefaultWordPerRow : wordPerRow;
}

int notNegative(int value) {
    return std::max(value, 0);
}

std::string load(const TextLoader& loadText, int id) {
    if (!loadText) return {};
    std::string text = loadText(id);
    if (text.size() > kMaxResourceTextBytes) {
        text = std::string(gbk::cutAtBoundary(text, kMaxResourceTextBytes));
    }
    return text;
}

// Leading and trailing spaces and control characters do not make a
// paragraph; GBK bytes (0x81 and up) do.
bool hasVisibleText(std::string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) > ' '; });
}

const std::string& targetOrFallback(const std::string& palace, const std::string& fallback) {
    return HasNoMainStar(palace) ? fallback : palace;
}

// An empty palace borrows the stars of the palace across from it, as the
// character section reads 迁移 for an empty 命宫: an empty 夫妻 is read from
// 官禄. The placement never leaves both of a facing pair empty; should a
// chart do so, love is read from the person's own 命宫.
const std::string& loveTarget(const std::array<std::string, kPalaceCount>& palace) {
    return targetOrFallback(palace[kPalaceSpouse],
                            targetOrFallback(palace[kPalaceCareer], palace[kPalaceLife]));
}

// Whether the luck year yearsAhead years after the one containing today lies
// before the lunar year of the birth: such a year has no luck to read.
bool beforeBirth(const ChartData& data, int yearsAhead) {
    if (data.TodayLunarYear <= 0 || data.BirthLunarYear <= 0) return false;
    return data.TodayLunarYear + yearsAhead < data.BirthLunarYear;
}

// Next year's texts less those this year already says, unless that would
// leave next year with nothing of its own to say.
std::vector<std::string> withoutRepeats(const std::vector<std::string>& next,
                                        const std::vector<std::string>& shown) {
    std::vector<std::string> fresh;
    for (const auto& text : next) {
        if (std::find(shown.begin(), shown.end(), text) == shown.end()) fresh.push_back(text);
    }
    return fresh.empty() ? next : fresh;
}

// A packed paragraph: the texts raw[first, last) after the indent, and its
// length in bytes.
struct Paragraph {
    std::size_t first = 0;
    std::size_t last = 0;
    std::size_t bytes = kIndent.size();
};

// How raw packs into paragraphs: texts are appended to a paragraph until it
// is longer than one row. The last one is kept only when it holds a visible
// character. Only the lengths are added up, so trimming can pack again and
// again without building a line. paragraphs is filled anew (a trimming
// pass hands in the same one every time).
void paragraphsOf(const std::vector<std::string>& raw, int wordPerRow,
                  std::vector<Paragraph>& paragraphs) {
    const std::size_t rowBytes = 2 * static_cast<std::size_t>(usableWordPerRow(wordPerRow));
    paragraphs.clear();
    Paragraph open;
    bool visible = false;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        open.bytes += raw[i].size();
        open.last = i + 1;
        visible = visible || hasVisibleText(raw[i]);
        if (open.bytes > rowBytes) {
            paragraphs.push_back(open);
            open = Paragraph{i + 1, i + 1};
            visible = false;
        }
    }
    if (visible) paragraphs.push_back(open);
}

// Drops whole paragraphs from the end until the rows fit rowLimit; returns
// the rows.
int fitRows(std::vector<Paragraph>& paragraphs, int rowLimit, int wordPerRow) {
    long long rows = 0;
    for (const Paragraph& paragraph : paragraphs)
        rows += paragraphRows(paragraph.bytes, wordPerRow);
    const long long limit = notNegative(rowLimit);
    while (rows > limit) {
        rows -= paragraphRows(paragraphs.back().bytes, wordPerRow);
        paragraphs.pop_back();
    }
    return static_cast<int>(rows);
}

// The rows PackParagraphs gives, without building its lines.
int packedRows(const std::vector<std::string>& raw, int rowLimit, int wordPerRow,
               std::vector<Paragraph>& paragraphs) {
    paragraphsOf(raw, wordPerRow, paragraphs);
    return fitRows(paragraphs, rowLimit, wordPerRow);
}

}  // namespace

std::array<const std::string*, kSectionCount> sectionTargets(const ChartData& data) {
    const auto& palace = data.Palace;
    return {
        &targetOrFallback(palace[kPalaceLife], palace[kPalaceTravel]),
        &loveTarget(palace),
        &targetOrFallback(palace[kPalaceWealth], palace[kPalaceCareer]),
        &data.ThisYear,
        &data.NextYear,
    };
}

std::vector<std::string> CollectTexts(std::string_view target, std::string_view sex, int start,
                                      int end, const TextLoader& loadText) {
    std::vector<std::string> raw;
    // The table holds ids 1-508; a range reaching past it is cut, so an End
    // of 509 closes the range at the table's last row.
    const int first = std::max(start, 1);
    const int last = std::min(end, kRuleIdEnd);
    for (const int id : mostSpecificOfFamilies(MatchingRules(first, last, target, sex))) {
        std::string text = load(loadText, id);
        // A rule without a text adds nothing, so a missing library leaves the
        // section to its default text instead of an empty paragraph.
        if (!text.empty()) raw.push_back(std::move(text));
    }
    return raw;
}

int paragraphRows(std::size_t bytes, int wordPerRow) {
    const std::size_t rowBytes = 2 * static_cast<std::size_t>(usableWordPerRow(wordPerRow));
    const std::size_t rows = bytes / rowBytes + (bytes % rowBytes != 0 ? 1 : 0);
    return static_cast<int>(std::min<std::size_t>(rows, INT_MAX));
}

int PackParagraphs(const std::vector<std::string>& raw, std::vector<std::string>& lines,
                   int rowLimit, int wordPerRow) {
    std::vector<Paragraph> paragraphs;
    paragraphsOf(raw, wordPerRow, paragraphs);
    const int rows = fitRows(paragraphs, rowLimit, wordPerRow);
    lines.clear();
    for (const Paragraph& paragraph : paragraphs) {
        std::string& line = lines.emplace_back();
        line.reserve(paragraph.bytes);
        line += kIndent;
        for (std::size_t i = paragraph.first; i < paragraph.last; ++i) line += raw[i];
    }
    return rows;
}

int LargestExcess(const std::array<int, kSectionCount>& rows,
                  const std::array<int, kSectionCount>& floors) {
    int excess = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i] > floors[i]) excess = std::max(excess, rows[i] - floors[i]);
    }
    return excess;
}

int packAndTrim(std::array<ReadingSection, kSectionCount>& sections,
                const ResultSettings& settings) {
    const int wordPerRow = usableWordPerRow(settings.WordPerRow);
    const std::array<int, kSectionCount> limits{
        notNegative(settings.VornMaxRow), notNegative(settings.LoveMaxRow),
        notNegative(settings.PowerMaxRow), notNegative(settings.LuckMaxRow),
        notNegative(settings.LuckMaxRow)};
    const std::array<int, kSectionCount> floors{
        notNegative(settings.VornMinRow), notNegative(settings.LoveMinRow),
        notNegative(settings.PowerMinRow), notNegative(settings.LuckMinRow),
        notNegative(settings.LuckMinRow)};
    std::array<int, kSectionCount> rows{};
    long long total = 0;
    // Packing depends on a section's texts alone: only the sections that
    // lost a text are counted again, and the lines are built once at the end.
    std::array<bool, kSectionCount> changed;
    changed.fill(true);
    std::vector<Paragraph> paragraphs;
    auto packChanged = [&] {
        total = 0;
        for (int s = 0; s < kSectionCount; ++s) {
            if (changed[s]) {
                rows[s] = packedRows(sections[s].raw, limits[s], wordPerRow, paragraphs);
                changed[s] = false;
            }
            total += rows[s];
        }
    };
    packChanged();

    // Drop single texts from the ends of the sections furthest over their
    // floors until the page holds the reading, or give up after 101 passes.
    const int rowPerPage = notNegative(settings.RowPerPage);
    for (int pass = 0; pass < kMaxTrimPasses && total > rowPerPage; ++pass) {
        const int excess = LargestExcess(rows, floors);
        for (int s = 0; s < kSectionCount; ++s) {
            if (rows[s] - floors[s] == excess && sections[s].raw.size() > 1) {
                sections[s].raw.pop_back();
                changed[s] = true;
            }
        }
        packChanged();
    }
    for (int s = 0; s < kSectionCount; ++s) {
        sections[s].rows =
            PackParagraphs(sections[s].raw, sections[s].lines, limits[s], wordPerRow);
    }
    return static_cast<int>(std::min<long long>(total, INT_MAX));
}

Reading BuildReading(const ChartData& data, const ResultSettings& settings,
                     const TextLoader& loadText, const script::Converter& shown) {
    const DefaultTexts& texts = defaults();
    Reading reading;
    auto& sections = reading.sections;

    if (data.BoneWeight >= 0 && data.BoneWeight < kBoneWeightCount) {
        reading.verse = load(loadText, kVerseBaseId + data.BoneWeight);
        shown.convertInPlace(reading.verse);
    }

    const auto targets = sectionTargets(data);
    sections[kSectionVorn].raw = CollectTexts(*targets[kSectionVorn], data.Sex, settings.VornStart,
                                              settings.VornEnd, loadText);
    sections[kSectionLove].raw = CollectTexts(*targets[kSectionLove], data.Sex, settings.LoveStart,
                                              settings.LoveEnd, loadText);
    sections[kSectionPower].raw = CollectTexts(*targets[kSectionPower], data.Sex,
                                               settings.PowerStart, settings.PowerEnd, loadText);
    // A year without a palace reads "( 无效 )", a year before the birth
    // "（尚未出生）"; neither runs the rules.
    auto luckDefault = [&](const std::string& yearPalace, int yearsAhead) {
        if (yearPalace.empty()) return &texts.invalid;
        return beforeBirth(data, yearsAhead) ? &texts.unborn : &texts.luck;
    };
    const std::array<const std::string*, kSectionCount> defaultText{
        &texts.vorn,
        &texts.love,
        &texts.power,
        luckDefault(data.ThisYear, 0),
        luckDefault(data.NextYear, 1),
    };
    for (int s = kSectionLuckThis; s <= kSectionLuckNext; ++s) {
        if (defaultText[s] != &texts.luck) continue;
        sections[s].raw =
            CollectTexts(*targets[s], data.Sex, settings.LuckStart, settings.LuckEnd, loadText);
    }
    sections[kSectionLuckNext].raw =
        withoutRepeats(sections[kSectionLuckNext].raw, sections[kSectionLuckThis].raw);

    for (int s = 0; s < kSectionCount; ++s) {
        if (sections[s].raw.empty()) sections[s].raw.push_back(*defaultText[s]);
        for (std::string& text : sections[s].raw) shown.convertInPlace(text);
    }

    reading.totalRows = packAndTrim(sections, settings);

    reading.vornRich = sections[kSectionVorn].lines;
    reading.loveRich = sections[kSectionLove].lines;
    reading.powerRich = sections[kSectionPower].lines;
    reading.luckRich.push_back(shown.convert(texts.thisYear));
    reading.luckRich.insert(reading.luckRich.end(), sections[kSectionLuckThis].lines.begin(),
                            sections[kSectionLuckThis].lines.end());
    reading.luckRich.push_back(shown.convert(texts.nextYear));
    reading.luckRich.insert(reading.luckRich.end(), sections[kSectionLuckNext].lines.begin(),
                            sections[kSectionLuckNext].lines.end());
    std::string& map = reading.mapRich.emplace_back(data.mapText());
    shown.convertInPlace(map);
    return reading;
}

}  // namespace kelmora::chart
