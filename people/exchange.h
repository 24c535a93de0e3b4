// The two file formats people are exported to and imported from, and the
// JSON object of one person that `kelmora-cli people list --json` writes.
// - JSON: one array of person objects {"name", "male", "lunar", "leap", "y",
//   "m", "d", "hour", "note", "created"}, one object to a line. The import
//   also reads JSON lines (what `people list --json` writes): a file whose
//   first character is "{" holds one object per line.
// - CSV: UTF-8, RFC 4180, the header name,male,lunar,leap,y,m,d,hour,note,created.
//   The import maps columns by the header's names, in any order; columns it
//   does not know are ignored.
// Both imports accept a UTF-8 byte-order mark and read each entry as the
// batch lines do: y, m, d and hour are required, the rest may be absent
// (name "", male, solar, not leap, no note). Flags are 0 or 1 (JSON also
// true/false). An entry that is not a valid birth is skipped and reported
// where it stands. "created" is kept when it is a local time of the form
// 2026-12-13T10:00:00, and is the time of the import when empty or absent.
#pragma once

#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "people/kept_birth.h"

namespace kelmora::people {

enum class FileFormat { Json, Csv };

/// The format a file name asks for: ".json" or ".csv", in any case.
std::optional<FileFormat> formatOf(const std::filesystem::path& file);

/// The person as a JSON object: id (when withId), name, male, lunar, leap,
/// y, m, d, hour, note, created. A line of it is a `chart --batch` line.
nlohmann::ordered_json personJson(const Person& person, bool withId);

/// The whole export file.
std::string exportText(const std::vector<Person>& people, FileFormat format);

/// The header line of the CSV format, without its line end.
std::string_view csvHeader();

/// Files larger than this are refused before they are read whole.
inline constexpr std::size_t kMaxImportBytes = 256u << 20;

/// An entry that was left out, and where it stands in its file.
struct SkippedEntry {
    bool isLine = false;     ///< number is a line of the file, else a 1-based array position
    std::size_t number = 0;  ///< 1-based
    std::string reason;      ///< Chinese

    /// "第 3 行" or "第 3 项".
    std::string where() const;
};

/// What an import file holds. People have id 0 and, when the file gave no
/// time, an empty `created`.
struct ImportFile {
    std::vector<Person> people;
    std::vector<SkippedEntry> skipped;
    /// The whole file cannot be read (not JSON, not UTF-8, no header, too
    /// large): a Chinese sentence; people and skipped are then empty.
    std::optional<std::string> refusal;
};

ImportFile readImport(std::string_view bytes, FileFormat format);

/// Reads file in the format its name ends in. A file that cannot be read or
/// whose name ends neither in .json nor .csv is a refusal.
ImportFile readImportFile(const std::filesystem::path& file);

/// Writes people to file in the format its name ends in, replacing the file
/// whole (a failed write leaves the old one). The reason (Chinese) when it
/// cannot.
std::optional<std::string> writeExportFile(const std::filesystem::path& file,
                                           const std::vector<Person>& people);

}  // namespace kelmora::people
