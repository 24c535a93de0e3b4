#include "platform/text_lines.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "platform/ascii_case.h"
#include "platform/atomic_file.h"

namespace kelmora::platform {
std::vector<std::string> loadLines(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("无法读取文件：" + file.string());
    const std::string content((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    if (in.bad()) throw std::runtime_error("无法读取文件：" + file.string());
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < content.size(); ++i) {
        const char c = content[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(std::move(line));
            line.clear();
            if (c == '\r' && i + 1 < content.size() && content[i + 1] == '\n') ++i;
        } else {
            line.push_back(c);
        }
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

void saveLines(const std::filesystem::path& file, const std::vector<std::string>& lines) {
    std::string content;
    for (const std::string& line : lines) content += line + "\r\n";
    if (!platform::writeFileAtomically(file, content)) {
        throw std::runtime_error("无法写入文件：" + file.string());
    }
}

std::optional<std::filesystem::path> findIgnoringCase(const std::filesystem::path& dir,
                                                      std::string_view name) {
    std::error_code error;
    const std::filesystem::path exact = dir / std::string(name);
    if (std::filesystem::exists(exact, error)) return exact;
    std::filesystem::directory_iterator it(dir, error);
    if (error) return std::nullopt;
    for (const auto& entry : it) {
        if (platform::equalIgnoringCase(entry.path().filename().string(), name))
            return entry.path();
    }
    return std::nullopt;
}

}  // namespace kelmora::platform
