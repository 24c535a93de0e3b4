/*
 * Writes and reads CSV records. field quotes a value only when it must and doubles its quotes, and
 * record joins fields and ends them with CRLF. readRecords walks the text once with a single
 * position, splitting records at line breaks outside quotes. It counts lines as it goes so each
 * record keeps its starting line.
 */
#include "people/csv.h"

namespace kelmora::people::csv {

std::string field(std::string_view text) {
    // For example, a"b becomes "a""b", while abc comes back unchanged.
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::string record(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) line += ',';
        line += field(fields[i]);
    }
    line += "\r\n";
    return line;
}

std::vector<Record> readRecords(std::string_view text) {
    std::vector<Record> records;
    std::size_t pos = 0;
    std::size_t line = 1;
    // A line break: CRLF, or a bare LF or CR.
    const auto breakAt = [&](std::size_t at) -> std::size_t {
        if (text[at] == '\r') return at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
        return text[at] == '\n' ? 1 : 0;
    };
    // The line counter also advances inside quoted fields, so rec.line is where a record starts,
    // not where it ends.
    while (pos < text.size()) {
        if (const std::size_t n = breakAt(pos); n > 0) {  // a blank line
            pos += n;
            ++line;
            continue;
        }
        Record rec;
        rec.line = line;
        std::string current;
        bool recordDone = false;
        while (!recordDone) {
            if (pos < text.size() && text[pos] == '"') {
                // A quoted field runs to the quote that is not doubled.
                ++pos;
                bool closed = false;
                while (pos < text.size()) {
                    const char c = text[pos];
                    if (c == '"') {
                        if (pos + 1 < text.size() && text[pos + 1] == '"') {
                            current += '"';
                            pos += 2;
                            continue;
                        }
                        ++pos;
                        closed = true;
                        break;
                    }
                    // A line break inside quotes belongs to the field as written (CR, LF or CRLF)
                    // and still counts as a line.
                    if (const std::size_t n = breakAt(pos); n > 0) {
                        current.append(text.substr(pos, n));
                        pos += n;
                        ++line;
                        continue;
                    }
                    current += c;
                    ++pos;
                }
                if (!closed) {
                    rec.error = "引号没有结束";
                    rec.fields.push_back(std::move(current));
                    records.push_back(std::move(rec));
                    return records;
                }
                // Anything else after the closing quote, as in "ab"x, marks the record with an
                // error; the field keeps ab.
                if (pos < text.size() && text[pos] != ',' && breakAt(pos) == 0) {
                    rec.error = "引号后面还有字符";
                    // The rest of the line belongs to this broken record.
                    while (pos < text.size() && breakAt(pos) == 0) ++pos;
                }
            } else {
                while (pos < text.size() && text[pos] != ',' && breakAt(pos) == 0) {
                    // Only the first problem is kept, and the stray quote itself stays in the
                    // field.
                    if (text[pos] == '"' && rec.error.empty()) rec.error = "引号只能包住整个字段";
                    current += text[pos++];
                }
            }
            rec.fields.push_back(std::move(current));
            current.clear();
            // A comma always opens another field, so a,b, at the end of the text gives three
            // fields, the last one empty.
            if (pos < text.size() && text[pos] == ',') {
                ++pos;
                continue;
            }
            if (pos < text.size()) {
                pos += breakAt(pos);
                ++line;
            }
            recordDone = true;
        }
        records.push_back(std::move(rec));
    }
    return records;
}

}  // namespace kelmora::people::csv
