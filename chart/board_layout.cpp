// The palace board's layout: cells by branch, stars by kind, 化 marks beside
// their stars, and the palaces of this year and next year.
#include "chart/board_layout.h"

#include "chart/destiny.h"
#include "chart/name_tables.h"
#include "platform/gbk.h"
#include "zelt/transformations.h"

#include <algorithm>
#include <cstddef>
#include <optional>

namespace kelmora::chart {
namespace {

constexpr std::array<BoardPosition, kBranchCount> kPositions{{
    {3, 2},  // 子
    {3, 1},  // 丑
    {3, 0},  // 寅
    {2, 0},  // 卯
    {1, 0},  // 辰
    {0, 0},  // 巳
    {0, 1},  // 午
    {0, 2},  // 未
    {0, 3},  // 申
    {1, 3},  // 酉
    {2, 3},  // 戌
    {3, 3},  // 亥
}};

int wrapBranch(int branch) {
    return ((branch % kBranchCount) + kBranchCount) % kBranchCount;
}

bool isTransformation(int star) {
    return std::ranges::find(zelt::kTransformationStars, star) != zelt::kTransformationStars.end();
}

// The year stem whose four transformed stars stand exactly where the record
// put 化禄 … 化忌. The chart's year is the lunar year of the birth, or of the
// next day for a birth at hour 23; both are tried.
std::optional<int> transformingStem(const ChartInfo& info) {
    for (int year : {info.LunarYear, info.LunarYear + 1}) {
        const int stem = ((year - 4) % kStemCount + kStemCount) % kStemCount;
        const auto& stars = zelt::kTransformedStars[static_cast<std::size_t>(stem)];
        bool agrees = true;
        for (std::size_t i = 0; i < stars.size(); ++i) {
            agrees = agrees &&
                     info.StarPalace[stars[i]] == info.StarPalace[zelt::kTransformationStars[i]];
        }
        if (agrees) return stem;
    }
    return std::nullopt;
}

const std::array<std::string, 4>& transformationMarks() {
    static const std::array<std::string, 4> marks{gbk::fromUtf8("禄"), gbk::fromUtf8("权"),
                                                  gbk::fromUtf8("科"), gbk::fromUtf8("忌")};
    return marks;
}

bool sameText(const char* text, const std::string& gbk) {
    return text != nullptr && *text != '\0' && gbk == text;
}

// A line of the centre: "姓名：" and its value.
std::string field(const char* label, const std::string& value) {
    return gbk::fromUtf8(label) + value;
}

std::string ageSpan(int first, int last) {
    return std::to_string(first) + "-" + std::to_string(last);
}

// Stems and 大限 in the cells, the marks of 身宫, 大限 and 小限, the centre's
// facts and the strip of the twelve 大限.
void layOutTiming(BoardLayout& board, const Destiny& destiny) {
    const std::optional<DestinyNow>& now = destiny.now;
    for (BoardCell& cell : board.cells) {
        const int k = palaceOnBranch(destiny, cell.branch);
        const AgeRange& ages = destiny.decade[static_cast<std::size_t>(k)];
        cell.stemBranch =
            stemName(destiny.palaceStem[static_cast<std::size_t>(k)]) + branchName(cell.branch);
        cell.decade = ageSpan(ages.first, ages.last);
        cell.isBody = cell.branch == destiny.bodyBranch;
        cell.isDecade = now && now->decadeBranch == cell.branch;
        cell.isMinor = now && now->minorBranch == cell.branch;
    }
    board.centre.push_back(field("五行局：", elementClassName(destiny.elementClass)) +
                           (now ? "  " + field("虚岁：", std::to_string(now->nominalAge)) : ""));
    board.centre.push_back(field("命主：", starName(destiny.soulStar)) + "  " +
                           field("身主：", starName(destiny.bodyStar)));
    for (const int k : decadeOrder(destiny)) {
        const AgeRange& ages = destiny.decade[static_cast<std::size_t>(k)];
        // Age 1 is the chart's own lunar year.
        board.decades.push_back(
            {palaceLabel(k), ageSpan(ages.first, ages.last) + gbk::fromUtf8("岁"),
             ageSpan(destiny.chartYear + ages.first - 1, destiny.chartYear + ages.last - 1),
             now && now->decadeBranch == branchOfPalace(destiny, k)});
    }
}

}  // namespace

BoardPosition boardPositionOf(int branch) {
    return kPositions[static_cast<std::size_t>(wrapBranch(branch))];
}

BoardLayout layOutBoard(const ChartInfo& info, const HeaderTexts& header,
                        const zelt::CivilDate& today) {
    BoardLayout board;
    board.words = {gbk::fromUtf8("命盘"), gbk::fromUtf8("今年"), gbk::fromUtf8("明年"),
                   gbk::fromUtf8("小限"), gbk::fromUtf8("身")};
    for (int b = 0; b < kBranchCount; ++b) {
        BoardCell& cell = board.cells[static_cast<std::size_t>(b)];
        cell.branch = b;
        cell.position = boardPositionOf(b);
        cell.branchName = branchName(b);
        cell.isThisYear = sameText(info.ThisYearBranch, cell.branchName);
        cell.isNextYear = sameText(info.NextYearBranch, cell.branchName);
    }
    for (int k = 0; k < kPalaceCount; ++k) {
        const int b = info.PalaceBranch[k];
        if (b < 0 || b >= kBranchCount) continue;
        BoardCell& cell = board.cells[static_cast<std::size_t>(b)];
        if (cell.palace >= 0) continue;  // a damaged record: the first palace keeps the cell
        cell.palace = k;
        cell.palaceName = palaceLabel(k);
        cell.isLife = k == 0;
    }

    const std::optional<int> stem = transformingStem(info);
    for (int s = 0; s < kStarCount; ++s) {
        const int b = info.StarPalace[s];
        if (b < 0 || b >= kBranchCount) continue;
        if (stem && isTransformation(s)) continue;  // marked beside its star below
        BoardCell& cell = board.cells[static_cast<std::size_t>(b)];
        BoardStar star{s, starName(s), brightnessMark(s, b), {}};
        (s < kMainStarCount ? cell.mainStars : cell.otherStars).push_back(std::move(star));
    }
    if (stem) {
        const auto& stars = zelt::kTransformedStars[static_cast<std::size_t>(*stem)];
        for (std::size_t i = 0; i < stars.size(); ++i) {
            BoardCell& cell = board.cells[static_cast<std::size_t>(info.StarPalace[stars[i]])];
            for (auto* list : {&cell.mainStars, &cell.otherStars}) {
                for (BoardStar& star : *list) {
                    if (star.star != stars[i]) continue;
                    star.transformation = transformationMarks()[i];
                    star.transform = static_cast<int>(i);
                }
            }
        }
    }

    board.centre = {
        field("姓名：", header.lbName),
        field("性别：", header.lbSex),
        field("阳历：", header.lbSolar),
        field("农历：", header.lbLunar),
        field("八字：", header.lbYearSymb + " " + header.lbMonthSymb + " " + header.lbDateSymb +
                            " " + header.lbHourSymb),
        field("星座：", header.lbStar) + "  " + field("属相：", header.lbAnimal),
        field("骨重：", header.lbWeigh),
    };
    if (const std::optional<Destiny> destiny = destinyOf(info, today)) {
        layOutTiming(board, *destiny);
    }
    return board;
}

}  // namespace kelmora::chart
