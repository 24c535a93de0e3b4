#include "cli/batch.h"

#include <istream>
#include <ostream>
#include <string>

#include "cli/birth_input.h"
#include "cli/chart_output.h"

namespace kelmora::cli {
namespace {

Json answerLine(std::string_view line, const std::function<Json(const BirthData&)>& answer) {
    std::string parseError;
    const std::optional<Json> value = parseJsonLine(line, parseError);
    if (!value) return Json{{"error", "invalid JSON: " + parseError}};
    const BirthParse parsed = parseBirthJson(*value);
    if (!parsed.birth) return Json{{"error", parsed.error}};
    const BirthData record = parsed.birth->record();
    if (const std::int32_t validity = IsValid(&record); validity != 0)
        return refusalObject(validity);
    return answer(record);
}

}  // namespace

Json refusalObject(std::int32_t validity) {
    return Json{{"error", refusalText(validity)}, {"IsValid", validity}};
}

int runBatchLines(CommandIo io, const std::function<Json(const BirthData&)>& answer) {
    std::string line;
    bool first = true;
    while (std::getline(io.in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Editors on some systems start a UTF-8 file with a byte-order mark.
        if (first && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
        first = false;
        io.out << jsonText(answerLine(line, answer)) << '\n';
    }
    io.out.flush();
    return kExitOk;
}

}  // namespace kelmora::cli
