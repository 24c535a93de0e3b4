// What the main window reads from the settings store at start-up and writes
// back at close, as plain data, so the sequences are testable without a window.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "app/installed_values.h"
#include "platform/script.h"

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
    /// The script of the texts, shown once the window is painted.
    script::Script script = script::Script::Hans;
    /// Set when the settings file cannot be read: the message to show (which
    /// file, what is wrong, how to mend it). The installer's values are then
    /// in use, and neither the store nor the playlist is written.
    std::string storeProblem;
};

/// Trims blanks and control characters at both ends.
std::string trimmed(const std::string& text);

/// Reads every start-up value in the order of the start-up sequence; where
/// the store has none (or cannot be read at all) the installer's value
/// stands in. A value of a non-string type throws platform::SettingsError.
StartupConfig readStartupConfig(const std::filesystem::path& registry,
                                const InstalledValues& installed);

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
/// Empty when written; else why not ("无法写入设置文件：<path>（<cause>）").
std::string writeCloseSettings(const std::filesystem::path& registry,
                               const CloseSettings& settings);

}  // namespace kelmora::app
