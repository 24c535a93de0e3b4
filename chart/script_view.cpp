/*
 * Converts a composed chart's header and palace board into the display script, one text at a time
 * through the Converter, while the person's name stays as typed. The header version converts each
 * label value and the map text in place, then the header lines. The board version converts a
 * copy's words, cells, stars, centre lines and decades. Both use convertLines to keep the name.
 */
#include "chart/script_view.h"

#include <string>

namespace kelmora::chart {
namespace {

// Each star keeps its place in the vector; only its name, brightness and transformation texts are
// replaced by their converted forms.
void convertStars(std::vector<BoardStar>& stars, const script::Converter& shown) {
    for (BoardStar& star : stars) {
        star.name = shown.convert(star.name);
        star.brightness = shown.convert(star.brightness);
        star.transformation = shown.convert(star.transformation);
    }
}

// The name stands in the first line that holds it; later lines that happen
// to hold its characters (a name 龙 and the animal 龙) are converted whole.
void convertLines(std::vector<std::string>& lines, const script::Converter& shown,
                  std::string_view name) {
    // With an empty name, kept starts true and no line is searched, because find of an empty
    // string returns 0 and would otherwise match the first line; every line is then converted
    // whole.
    bool kept = name.empty();
    for (std::string& line : lines) {
        const bool holdsName = !kept && line.find(name) != std::string::npos;
        if (holdsName) {
            line = shown.convertAround(line, name);
        } else {
            shown.convertInPlace(line);
        }
        // Once a line has held the name, kept stays true, so only that first line is converted
        // around it.
        kept = kept || holdsName;
    }
}

}  // namespace

// lbName is not in the list and stays as typed; the header arrives by value, so the converted copy
// is returned.
HeaderTexts inScript(HeaderTexts header, const script::Converter& shown) {
    for (std::string* label :
         {&header.lbSex, &header.lbStar, &header.lbAnimal, &header.lbWeigh, &header.lbSolar,
          &header.lbLunar, &header.lbYearSymb, &header.lbMonthSymb, &header.lbDateSymb,
          &header.lbHourSymb, &header.mapText}) {
        shown.convertInPlace(*label);
    }
    convertLines(header.headerLines, shown, header.lbName);
    return header;
}

BoardLayout inScript(const BoardLayout& board, const script::Converter& shown,
                     std::string_view name) {
    BoardLayout out = board;
    // Records which script the copied board is in.
    out.script = shown.script();
    for (std::string* word : {&out.words.title, &out.words.thisYear, &out.words.nextYear,
                              &out.words.minor, &out.words.body}) {
        *word = shown.convert(*word);
    }
    for (BoardCell& cell : out.cells) {
        cell.palaceName = shown.convert(cell.palaceName);
        cell.branchName = shown.convert(cell.branchName);
        cell.stemBranch = shown.convert(cell.stemBranch);
        cell.decade = shown.convert(cell.decade);
        convertStars(cell.mainStars, shown);
        convertStars(cell.otherStars, shown);
    }
    convertLines(out.centre, shown, name);
    for (BoardDecade& decade : out.decades) {
        decade.palaceName = shown.convert(decade.palaceName);
        decade.ages = shown.convert(decade.ages);
        decade.years = shown.convert(decade.years);
    }
    return out;
}

}  // namespace kelmora::chart
