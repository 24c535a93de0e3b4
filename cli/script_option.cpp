#include "cli/script_option.h"

#include "chart/script_words.h"
#include "platform/gbk.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"

namespace kelmora::cli {

std::string scriptFlagUsage() {
    return "      [--script hans|tw|hk] 简体、繁體（台灣）或繁體（香港）(the script; default: the "
           "settings store's, 简体 for --json)\n";
}

std::string scriptFlagProblem(std::string_view value) {
    if (script::scriptNamed(value)) return {};
    return "--script 须为 hans、tw 或 hk (hans, tw or hk): " + std::string(value);
}

script::Converter chosenScript(std::optional<std::string_view> flag, bool asJson,
                               const CommandRun& run) {
    script::Script wanted = script::Script::Hans;
    if (flag) {
        wanted = script::scriptNamed(*flag).value_or(script::Script::Hans);
    } else if (!asJson) {
        try {
            const platform::RegIniFile store(platform::defaultRegistryPath(), platform::kVorn20Key);
            wanted = script::storedScript(store.ReadString("Frame", "Script", "hans"));
        } catch (const platform::SettingsError&) {
            wanted = script::Script::Hans;  // the store's own trouble is another command's to say
        }
    }
    script::Loaded loaded = chart::loadDisplayScript(wanted);
    if (!loaded.converter) {
        run.warn(loaded.problem + "；以简体显示 (shown in simplified characters)");
        return {};
    }
    return *loaded.converter;
}

std::string shownUtf8(const script::Converter& shown, std::string_view utf8) {
    return gbk::toUtf8(shown.convert(gbk::fromUtf8(utf8)));
}

}  // namespace kelmora::cli
