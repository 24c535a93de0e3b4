// Text files of one entry per line (the playlists): read with CR LF, a lone
// CR or a lone LF ending a line; written with CR LF through the atomic file
// write, so the old file stays until the new one is complete.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelmora::platform {

/// The lines of the file; throws std::runtime_error with a Chinese message
/// when it cannot be read.
std::vector<std::string> loadLines(const std::filesystem::path& file);

/// Writes the lines, each ended by CR LF; throws std::runtime_error on failure
/// and leaves the old file as it was.
void saveLines(const std::filesystem::path& file, const std::vector<std::string>& lines);

/// Finds name in dir ignoring ASCII case ("Music.set" and "Music.Set" are one
/// file): the exact name when it exists, else the first match, else nothing.
std::optional<std::filesystem::path> findIgnoringCase(const std::filesystem::path& dir,
                                                      std::string_view name);

}  // namespace kelmora::platform
