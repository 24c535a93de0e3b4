/*
 * Reads the start-up settings from the settings store's two keys and writes the close settings
 * back. readStartupConfig takes the three paths from the kVornKey key, with InstalledValues giving
 * the fallbacks. It then takes the texts and integers from kVorn20Key, with each setting's
 * installed value as the fallback. Only the first damage message found is kept. markFirstRunDone
 * and writeCloseSettings each open the kVorn20Key key and write through it.
 */
#include "app/startup_config.h"

#include "platform/settings_keys.h"
#include "platform/settings_store.h"

namespace kelmora::app {

using platform::RegIniFile;

std::string trimmed(const std::string& text) {
    // Any byte up to space counts as blank, so tabs, line ends and control characters go. The cast
    // keeps bytes above 0x7F, such as those of UTF-8 Chinese, from reading as negative and being
    // cut. For example, " a.bmp\r\n" gives "a.bmp".
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ') ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ') --end;
    return text.substr(begin, end - begin);
}

StartupConfig readStartupConfig(const std::filesystem::path& registry,
                                const InstalledValues& installed) {
    namespace setting = platform::setting;
    StartupConfig config;
    // A store that cannot be read answers every read with its default: here
    // the installer's value.
    {
        const RegIniFile vorn(registry, platform::kVornKey);
        if (vorn.damaged()) config.storeProblem = vorn.damageMessage();
        const auto path = [&](const platform::PathSetting& s) {
            return vorn.Read(s, installed.path(s));
        };
        config.methd = path(setting::Methd);
        config.resource = path(setting::Resource);
        config.musicList = path(setting::MusicList);
    }
    const RegIniFile frame(registry, platform::kVorn20Key);
    // The first key's problem wins; the second key's message is used only when the first key was
    // readable.
    if (config.storeProblem.empty() && frame.damaged()) config.storeProblem = frame.damageMessage();
    const auto text = [&](const platform::TextSetting& s) { return frame.Read(s, s.installed); };
    const auto number = [&](const platform::IntegerSetting& s) {
        return frame.Read(s, s.installed);
    };

    config.backFile = trimmed(text(setting::Back));
    // A blank or whitespace-only file name selects the default picture, whose name is then read.
    // Otherwise defaultBackName stays empty.
    if (config.backFile.empty()) {
        config.useDefaultBack = true;
        config.defaultBackName = text(setting::DefaultBack);
    }
    config.frontFile = trimmed(text(setting::Front));
    if (config.frontFile.empty()) {
        config.useDefaultFront = true;
        config.defaultFrontName = text(setting::DefaultFront);
    }
    config.init = text(setting::Init);
    config.sound = number(setting::Sound);
    config.music = number(setting::Music);
    config.script = script::storedScript(text(setting::Script));
    return config;
}

bool markFirstRunDone(const std::filesystem::path& registry) {
    // Writes the text "1", the exact value that firstRunStep compares "Init" against to skip the
    // set-up.
    return RegIniFile(registry, platform::kVorn20Key).Write(platform::setting::Init, "1");
}

std::string writeCloseSettings(const std::filesystem::path& registry,
                               const CloseSettings& settings) {
    // One write for the four, so a large store is replaced once.
    RegIniFile frame(registry, platform::kVorn20Key);
    namespace setting = platform::setting;
    const auto value = [](const auto& s, std::string text) {
        return RegIniFile::StringValue{std::string(s.section), std::string(s.name),
                                       std::move(text)};
    };
    const bool written = frame.WriteStrings({
        value(setting::Back, settings.backFile),
        value(setting::Front, settings.frontFile),
        value(setting::Sound, std::to_string(settings.sound)),
        value(setting::Music, std::to_string(settings.music)),
    });
    return written ? std::string() : frame.writeProblem();
}

}  // namespace kelmora::app
