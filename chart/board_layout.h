// The palace board: the twelve palaces in a square ring, each in the cell of
// its earthly branch, with the person's data in the centre. This file decides
// what stands where; painting it is left to a canvas.
#pragma once

#include "chart/compose.h"
#include "platform/script.h"
#include "zelt/day_number.h"
#include "zelt/zelt.h"

#include <array>
#include <string>
#include <vector>

namespace kelmora::chart {

/// Row and column of a cell on the 4 × 4 board, (0, 0) top left.
struct BoardPosition {
    int row = 0;
    int column = 0;
    friend bool operator==(const BoardPosition&, const BoardPosition&) = default;
};

/// The fixed traditional place of each branch: 巳 午 未 申 along the top,
/// 辰 and 酉, 卯 and 戌 down the sides, 寅 丑 子 亥 along the bottom. A branch
/// outside 0–11 is placed as its value modulo 12.
BoardPosition boardPositionOf(int branch);

/// One star as a cell lists it (texts GBK).
struct BoardStar {
    int star = 0;                ///< number in the star table, 紫微 = 0
    std::string name;            ///< e.g. "紫微"
    std::string brightness;      ///< "旺", "平", "陷" or "无"
    std::string transformation;  ///< "禄", "权", "科", "忌" standing beside it, or empty
    int transform = -1;          ///< which of them: 0 禄 … 3 忌, or -1
};

/// One palace cell (texts GBK).
struct BoardCell {
    int branch = 0;
    BoardPosition position;
    int palace = -1;         ///< 0 = 命宫 … 11 = 父母; -1 when no palace stands here
    std::string palaceName;  ///< "命宫" …, empty when no palace stands here
    std::string branchName;  ///< "子" …
    std::vector<BoardStar> mainStars;   ///< the fourteen main stars, in star-table order
    std::vector<BoardStar> otherStars;  ///< every other star, in star-table order
    bool isLife = false;                ///< 命宫
    bool isThisYear = false;            ///< the palace the luck tab reads for this year (流年)
    bool isNextYear = false;            ///< … and for next year
    // The chart's timing; empty and false when the record holds no birth.
    std::string stemBranch;  ///< the palace's stem and branch, "辛巳"
    std::string decade;      ///< nominal ages of its 大限, "4-13"
    bool isBody = false;     ///< 身宫
    bool isDecade = false;   ///< the 大限 of the date
    bool isMinor = false;    ///< the 小限 of the date
};

/// One 大限 in the strip below the board (texts GBK).
struct BoardDecade {
    std::string palaceName;  ///< "命宫" …
    std::string ages;        ///< "4-13岁"
    std::string years;       ///< the lunar years they cover, "1978-1987"
    bool isCurrent = false;  ///< the 大限 of the date
};

/// The board's own words (GBK).
struct BoardWords {
    std::string title;     ///< "命盘", over the centre
    std::string thisYear;  ///< "今年", the tag of this year's palace
    std::string nextYear;  ///< "明年"
    std::string minor;     ///< "小限"
    std::string body;      ///< "身", beside the name of 身宫
};

struct BoardLayout {
    BoardWords words;
    /// The script of the texts: their faces are its faces (scriptFace).
    script::Script script = script::Script::Hans;
    std::array<BoardCell, 12> cells;   ///< by branch, 子 = 0 … 亥 = 11
    std::vector<std::string> centre;   ///< the person's data, one line each (GBK)
    std::vector<BoardDecade> decades;  ///< the twelve 大限 as they follow; none without a birth
};

/// Lays the chart out on the board, with its timing on `today` (see
/// destiny.h). A 化 stands beside the star it transforms; only when that star
/// cannot be found in its palace (a damaged record) is it listed as a star of
/// its own.
BoardLayout layOutBoard(const ChartInfo& info, const HeaderTexts& header,
                        const zelt::CivilDate& today);

}  // namespace kelmora::chart
