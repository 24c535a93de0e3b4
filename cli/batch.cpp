#include "cli/batch.h"

#include <istream>
#include <ostream>
#include <string>

#include "cli/birth_input.h"
#include "cli/chart_output.h"

namespace kelmora::cli {
namespace {

// Appends the answer to one line, without its line feed.
void answerLine(std::string_view line, const BatchTextAnswer& answer, std::string& answers) {
    std::string parseError;
    const std::optional<Json> value = parseJsonLine(line, parseError);
    if (!value) {
        answers += jsonText(Json{{"error", "invalid JSON: " + parseError}});
        return;
    }
    const BirthParse parsed = parseBirthJson(*value);
    if (!parsed.birth) {
        answers += jsonText(Json{{"error", parsed.error}});
        return;
    }
    const BirthData record = parsed.birth->record();
    if (const std::int32_t validity = IsValid(&record); validity != 0) {
        answers += jsonText(refusalObject(validity));
        return;
    }
    answer(record, answers);
}

enum class LineRead { Line, TooLong, End };

// One line without its LF, of at most kMaxBatchLineBytes bytes (and the CR
// of a CR LF); TooLong as soon as the line passes that, with the rest of it
// still unread.
LineRead readLine(std::istream& in, std::string& line) {
    line.clear();
    std::streambuf& input = *in.rdbuf();
    bool any = false;
    for (int c = input.sbumpc();; c = input.sbumpc()) {
        if (c == std::char_traits<char>::eof()) return any ? LineRead::Line : LineRead::End;
        any = true;
        if (c == '\n') return LineRead::Line;
        if (line.size() >= kMaxBatchLineBytes && !(c == '\r' && input.sgetc() == '\n')) {
            return LineRead::TooLong;
        }
        line.push_back(static_cast<char>(c));
    }
}

void skipRestOfLine(std::istream& in) {
    std::streambuf& input = *in.rdbuf();
    for (int c = input.sbumpc(); c != '\n' && c != std::char_traits<char>::eof();
         c = input.sbumpc()) {
    }
}

}  // namespace

Json refusalObject(std::int32_t validity) {
    return Json{{"error", refusalText(validity)}, {"IsValid", validity}};
}

int runBatchLines(CommandIo io, const std::function<Json(const BirthData&)>& answer) {
    return runBatchTextLines(io, [&answer](const BirthData& record, std::string& answers) {
        answers += jsonText(answer(record));
    });
}

int runBatchTextLines(CommandIo io, const BatchTextAnswer& answer) {
    // Answers are written straight into one buffer and go out in blocks of
    // at least kBatchOutputBlockBytes: a reading is several kilobytes, and a
    // write to the system (or a buffer of its own) for each answer would cost
    // about as much as writing its JSON.
    std::string pending;
    const auto lineWritten = [&] {
        pending += '\n';
        if (pending.size() >= kBatchOutputBlockBytes) {
            io.out << pending;
            pending.clear();
        }
    };
    std::string line;
    bool first = true;
    for (LineRead read = readLine(io.in, line); read != LineRead::End;
         read = readLine(io.in, line), first = false) {
        if (read == LineRead::TooLong) {
            // Answered at once; the rest of the line is passed over unkept,
            // so no line, however long, is held in memory.
            pending += jsonText(Json{
                {"error", "line longer than " + std::to_string(kMaxBatchLineBytes) + " bytes"}});
            lineWritten();
            skipRestOfLine(io.in);
            continue;
        }
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Editors on some systems start a UTF-8 file with a byte-order mark.
        if (first && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
        answerLine(line, answer, pending);
        lineWritten();
    }
    io.out << pending;
    io.out.flush();
    return kExitOk;
}

}  // namespace kelmora::cli
