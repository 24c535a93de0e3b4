// The printed page: the reading laid out on one A4 page and painted on a
// canvas — border, title, header lines, the ruled table with its labels, the
// verse, the four sections and the date line — in one pass, with no layout
// kept between calls. The same code paints the preview, the printer's page,
// a PDF, a PNG and the recording canvas of the tests.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "chart/reading.h"
#include "chart/result_settings.h"
#include "platform/canvas.h"
#include "platform/script.h"
#include "print/preview_settings.h"
#include "zelt/day_number.h"

namespace kelmora::print {

/// The paper the page is laid out on at zoom 1: A4 at 96 per inch.
inline constexpr int kPaperWidth = 794;
inline constexpr int kPaperHeight = 1123;
/// Row counts beyond this are drawn as this many rows: far below the page
/// bottom already, and positions stay within range whatever the settings say.
inline constexpr int kMaxSectionRows = 1000;

/// The page's own words (GBK), in the script the page is shown in.
struct PageWords {
    std::string verse;  ///< "诗曰"
    /// The two characters of each section's label: 性格, 婚姻, 事业, 运程.
    std::array<std::array<std::string, 2>, 4> labels;
    std::string thisYear;  ///< "今年："
    std::string nextYear;  ///< "明年："
    /// The date line's words: "推算日期：", " 年 ", " 月 ", " 日".
    std::array<std::string, 4> date;
};

/// The page's words in the script of shown (简体 when none is given).
PageWords pageWords(const script::Converter& shown = {});

/// What the page shows (GBK texts), taken from the result window.
struct PageContent {
    PageWords words = pageWords();
    /// The script of the texts: their faces are its faces (scriptFace).
    script::Script script = script::Script::Hans;
    std::vector<std::string> headerLines;
    std::string verse;
    /// Paragraphs of the sections in reading order: 性格, 婚姻, 事业, 今年, 明年.
    std::array<std::vector<std::string>, chart::kSectionCount> lines;
    /// Rows of each section's box: its paragraphs' rows, at least its minimum.
    std::array<int, chart::kSectionCount> rows{};
    int wordPerRow = chart::kDefaultWordPerRow;
    std::string backName{kDefaultBackName};
    std::string borderHName = "ln11";
    std::string borderVName = "ln12";
};

/// The page of a reading: each section's rows raised to its minimum
/// ("LuckMinRow" for both luck sections) and capped at kMaxSectionRows; the
/// pictures named by the preview settings; the page's words in the script of
/// shown, which the reading and the header lines are already in.
PageContent makePageContent(const chart::Reading& reading,
                            const std::vector<std::string>& headerLines,
                            const chart::ResultSettings& settings, const PreviewSettings& preview,
                            const script::Converter& shown = {});

/// A picture of the resource library by name. Throws
/// platform::ResourceNotFound when the library lacks it.
using PictureLoader = std::function<platform::Picture(std::string_view name)>;

/// Pictures the page could not show, with the reason (UTF-8), in the order
/// they were asked for. The page is complete without them.
struct PageReport {
    std::vector<std::string> missingPictures;
    std::vector<std::string> messages;

    bool ok() const { return missingPictures.empty(); }
};

/// Paints the page on canvas at zoom z onto W × H canvas pixels: the
/// preview passes its paper (794 × 1123 at zoom 1), a printer its page at
/// zoom 1. Positions scale by kx = z × W ÷ T(794 × z) and ky = z × H ÷
/// T(1123 × z), so the preview's zoom never changes a printed page; fonts are
/// in points of the canvas. charW and charH are measured in "MS Sans Serif",
/// the paper's own face, on every canvas, so every device has the same
/// layout. A border picture that cannot be loaded is left out and reported.
/// The date line shows today. Leaves the canvas with the regular blue
/// 10-point "宋体" and a transparent text background.
PageReport DrawPage(const PageContent& page, platform::Canvas& canvas, float z, int W, int H,
                    const PictureLoader& pictures, const zelt::CivilDate& today);

/// The page's character cell at zoom z: a Chinese character's width and the
/// line height of the paper's own face ("MS Sans Serif") at 10 points × z,
/// measured on canvas, which is left with that font.
platform::TextExtent pageCharacterCell(platform::Canvas& canvas, float z);

/// Where DrawPage lays the border on W × H at zoom z: the horizontal strip
/// across the top and the bottom margin, the vertical strip down the left
/// and the right one, each reaching one character cell past the far margin
/// so that the strips overlap at the corners. A strip is as thick as its
/// picture (stripHeight, stripWidth pixels) scaled by ky or kx. The picture
/// generator lays its strips out for these places.
struct BorderPlaces {
    platform::Rect top, bottom;  ///< the horizontal strip
    platform::Rect left, right;  ///< the vertical strip
};
BorderPlaces borderPlaces(float z, int W, int H, platform::TextExtent cell, int stripHeight,
                          int stripWidth);

/// Tiles the background picture, unscaled, over W × H canvas pixels from the
/// top-left corner, composed off-screen and drawn in one copy. A picture that
/// cannot be loaded, or one of zero width or height, tiles nothing and is
/// reported.
PageReport DrawPageBack(const PageContent& page, platform::Canvas& canvas, int W, int H,
                        const PictureLoader& pictures);

/// "推算日期：2000 年 11 月 15 日" (GBK), in the words given.
std::string DateLine(const zelt::CivilDate& date, const PageWords& words = pageWords());

}  // namespace kelmora::print
