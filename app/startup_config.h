// What the main window reads from the settings store at start-up and writes
// back at close, as plain data, so the sequences are testable without a window.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace kelmora::app {

struct StartupConfig {
    std::string methd;      ///< path of the data library (UTF-8)
    std::string resource;   ///< path of the resource library (UTF-8)
    std::string musicList;  ///< path of the playlist read at start-up (UTF-8)
    std::string backFile;   ///< trimmed; empty when the default background is used
    std::string frontFile;  ///< trimmed; empty when the default foreground is used
    bool useDefaultBack = false;
    bool useDefaultFront = false;
    std::string defaultBackName;
    std::string defaultFrontName;
    std::string init = "0";  ///< first-run flag as stored
    std::int32_t sound = 1;
    std::int32_t music = 0;
    /// Set when the settings file is damaged: the message to show. The
    /// defaults above are then in use and nothing is written back.
    std::string storeProblem;
};

/// Trims blanks and control characters at both ends.
std::string trimmed(const std::string& text);

/// Reads every start-up value in the order of the start-up sequence. A value
/// of a non-string type throws platform::SettingsError.
StartupConfig readStartupConfig(const std::filesystem::path& registry);

/// Writes "Frame"/"Init" = "1" after a completed first-run set-up; false
/// when it could not be written (the set-up then runs again next time).
bool markFirstRunDone(const std::filesystem::path& registry);

struct CloseSettings {
    std::string backFile;
    std::string frontFile;
    std::int32_t sound = 1;
    std::int32_t music = 0;
};

/// The close sequence's writes, in order: "Back", "Front", "Sound", "Music".
/// False when one of them could not be written.
bool writeCloseSettings(const std::filesystem::path& registry, const CloseSettings& settings);

}  // namespace kelmora::app
