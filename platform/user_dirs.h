// The user's own folders for the program, after the XDG base-directory rules:
// what the program writes for a user (settings, playlist, people kept) lives
// there, never in the data folder.
#pragma once

#include <filesystem>

namespace kelmora::platform {

/// ${XDG_DATA_HOME:-$HOME/.local/share}/kelmora (a relative XDG_DATA_HOME is
/// ignored, as the base-directory rules say; without HOME, the account's home).
std::filesystem::path userDataDir();

/// ${XDG_CONFIG_HOME:-$HOME/.config}/kelmora, by the same rules.
std::filesystem::path userConfigDir();

}  // namespace kelmora::platform
