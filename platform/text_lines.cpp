/*
 * Reads files of one entry per line, writes them back with CR LF, and finds a file by name
 * ignoring ASCII case. Read and write failures become std::runtime_error carrying the Chinese
 * message from the file helpers.
 */
#include "platform/text_lines.h"

#include <cerrno>
#include <stdexcept>
#include <system_error>

#include "platform/ascii_case.h"
#include "platform/atomic_file.h"
#include "platform/file_problem.h"
#include "platform/read_file.h"

namespace kelmora::platform {
namespace {

// A playlist is a few hundred bytes; a list of many thousand tracks fits.
constexpr std::size_t kMaxListBytes = 4 * 1024 * 1024;

}  // namespace

std::vector<std::string> loadLines(const std::filesystem::path& file) {
    const FileRead read = readRegularFile(file, kMaxListBytes);
    if (read.status != FileRead::Status::Ok) {
        // A missing file gets the ENOENT cause text; other failures keep readRegularFile's own
        // cause.
        const std::string cause = read.status == FileRead::Status::Missing
                                      ? fileErrorCause(ENOENT, FileAccess::Read)
                                      : read.cause;
        throw std::runtime_error(
            fileProblemText(file, FileAccess::Read, cause));
    }
    const std::string& content = read.text;
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < content.size(); ++i) {
        const char c = content[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(std::move(line));
            line.clear();
            // CR LF counts as one break, so "a\r\nb" gives {"a","b"}, while "a\n\nb" gives
            // {"a","","b"}.
            if (c == '\r' && i + 1 < content.size() && content[i + 1] == '\n') ++i;
        } else {
            line.push_back(c);
        }
    }
    // Text after the last break is kept; a trailing break adds no empty line.
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

void saveLines(const std::filesystem::path& file, const std::vector<std::string>& lines) {
    std::string content;
    // Every line, the last too, ends with CR LF; an empty list writes an empty file.
    for (const std::string& line : lines) content += line + "\r\n";
    if (std::string problem = platform::writeFileOrExplain(file, content); !problem.empty()) {
        throw std::runtime_error(problem);
    }
}

std::optional<std::filesystem::path> findIgnoringCase(const std::filesystem::path& dir,
                                                      std::string_view name) {
    std::error_code error;
    const std::filesystem::path exact = dir / std::string(name);
    if (std::filesystem::exists(exact, error)) return exact;
    std::filesystem::directory_iterator it(dir, error);
    // An unreadable folder means no match.
    if (error) return std::nullopt;
    // Of several case-only matches, the first the directory iterator yields is returned.
    for (const auto& entry : it) {
        if (platform::equalIgnoringCase(entry.path().filename().string(), name))
            return entry.path();
    }
    return std::nullopt;
}

}  // namespace kelmora::platform
