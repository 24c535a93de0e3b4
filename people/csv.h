// Comma-separated values as RFC 4180 writes them: fields separated by commas,
// records by CRLF, a field in double quotes when it holds a comma, a quote or
// a line break, a quote inside doubled. The reader also takes bare LF line
// ends, and reports each record with the line it starts on.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kelmora::people::csv {

/// One field as written: quoted only when it needs to be.
std::string field(std::string_view text);

/// Fields joined into one record, ended by CRLF.
std::string record(const std::vector<std::string>& fields);

/// One record read from a text.
struct Record {
    std::size_t line = 0;  ///< 1-based line of the text where the record starts
    std::vector<std::string> fields;
    std::string error;  ///< why the record cannot be read; fields are then partial
};

/// Every record of text; a blank line is no record. A record whose quotes
/// are broken (text after a closing quote, a quote never closed) carries an
/// error; a quote never closed ends the text, since where its field would
/// end cannot be known.
std::vector<Record> readRecords(std::string_view text);

}  // namespace kelmora::people::csv
