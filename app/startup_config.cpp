#include "app/startup_config.h"

#include "platform/settings_store.h"

namespace kelmora::app {

using platform::RegIniFile;

std::string trimmed(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ') ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ') --end;
    return text.substr(begin, end - begin);
}

StartupConfig readStartupConfig(const std::filesystem::path& registry) {
    StartupConfig config;
    {
        const RegIniFile vorn(registry, platform::kVornKey);
        if (vorn.damaged()) {
            config.storeProblem = vorn.damageMessage();
        } else {
            config.methd = vorn.ReadString(platform::kVorn20Section, "Methd", "");
            config.resource = vorn.ReadString(platform::kVorn20Section, "Resource", "");
            config.musicList = vorn.ReadString(platform::kVorn20Section, "MusicList", "");
        }
    }
    const RegIniFile frame(registry, platform::kVorn20Key);
    const bool readable = config.storeProblem.empty() && !frame.damaged();
    if (!readable && config.storeProblem.empty()) config.storeProblem = frame.damageMessage();

    config.backFile = readable ? trimmed(frame.ReadString("Frame", "Back", "")) : "";
    if (config.backFile.empty()) {
        config.useDefaultBack = true;
        config.defaultBackName =
            readable ? frame.ReadString("Frame", "DefaultBack", "backbmp") : "backbmp";
    }
    config.frontFile = readable ? trimmed(frame.ReadString("Frame", "Front", "")) : "";
    if (config.frontFile.empty()) {
        config.useDefaultFront = true;
        config.defaultFrontName =
            readable ? frame.ReadString("Frame", "DefaultFront", "frontbmp") : "frontbmp";
    }
    if (readable) {
        config.init = frame.ReadString("Frame", "Init", "0");
        config.sound = frame.ReadInteger("Frame", "Sound", 1);
        config.music = frame.ReadInteger("Frame", "Music", 0);
    }
    return config;
}

bool markFirstRunDone(const std::filesystem::path& registry) {
    return RegIniFile(registry, platform::kVorn20Key).WriteString("Frame", "Init", "1");
}

bool writeCloseSettings(const std::filesystem::path& registry, const CloseSettings& settings) {
    RegIniFile frame(registry, platform::kVorn20Key);
    // Every write is tried, so one that fails loses no more than itself.
    bool written = frame.WriteString("Frame", "Back", settings.backFile);
    written = frame.WriteString("Frame", "Front", settings.frontFile) && written;
    written = frame.WriteInteger("Frame", "Sound", settings.sound) && written;
    written = frame.WriteInteger("Frame", "Music", settings.music) && written;
    return written;
}

}  // namespace kelmora::app
