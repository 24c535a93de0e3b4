#include "app/startup_config.h"

#include "platform/settings_keys.h"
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

StartupConfig readStartupConfig(const std::filesystem::path& registry,
                                const InstalledValues& installed) {
    using platform::kVorn20Key;
    using platform::kVorn20Section;
    using platform::kVornKey;
    StartupConfig config;
    // A store that cannot be read answers every read with its default: here
    // the installer's value.
    {
        const RegIniFile vorn(registry, kVornKey);
        if (vorn.damaged()) config.storeProblem = vorn.damageMessage();
        const auto path = [&](const char* name) {
            return vorn.ReadString(kVorn20Section, name,
                                   installed.text(kVornKey, kVorn20Section, name));
        };
        config.methd = path("Methd");
        config.resource = path("Resource");
        config.musicList = path("MusicList");
    }
    const RegIniFile frame(registry, kVorn20Key);
    if (config.storeProblem.empty() && frame.damaged()) config.storeProblem = frame.damageMessage();
    const auto text = [&](const char* name) {
        return frame.ReadString("Frame", name, installed.text(kVorn20Key, "Frame", name));
    };
    const auto number = [&](const char* name) {
        return frame.ReadInteger("Frame", name, installed.number(kVorn20Key, "Frame", name));
    };

    config.backFile = trimmed(text("Back"));
    if (config.backFile.empty()) {
        config.useDefaultBack = true;
        config.defaultBackName = text("DefaultBack");
    }
    config.frontFile = trimmed(text("Front"));
    if (config.frontFile.empty()) {
        config.useDefaultFront = true;
        config.defaultFrontName = text("DefaultFront");
    }
    config.init = text("Init");
    config.sound = number("Sound");
    config.music = number("Music");
    return config;
}

bool markFirstRunDone(const std::filesystem::path& registry) {
    return RegIniFile(registry, platform::kVorn20Key).WriteString("Frame", "Init", "1");
}

std::string writeCloseSettings(const std::filesystem::path& registry,
                               const CloseSettings& settings) {
    // One write for the four, so a large store is replaced once.
    RegIniFile frame(registry, platform::kVorn20Key);
    const bool written = frame.WriteStrings({
        {"Frame", "Back", settings.backFile},
        {"Frame", "Front", settings.frontFile},
        {"Frame", "Sound", std::to_string(settings.sound)},
        {"Frame", "Music", std::to_string(settings.music)},
    });
    return written ? std::string() : frame.writeProblem();
}

}  // namespace kelmora::app
