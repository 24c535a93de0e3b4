/*
 * Picks the script for a run and renders the program's UTF-8 texts in it. chosenScript takes the
 * --script flag first, then the settings store for runs that are not JSON, and otherwise 简体. It
 * returns a converter that shownUtf8 then applies to each text.
 */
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

ChosenScript chosenScript(const CommandLine& line, bool asJson, const CommandRun& run) {
    script::Script wanted = script::Script::Hans;
    if (const auto flag = line.value(kScriptFlag)) {
        // An unknown name ends here with a usage problem and a default converter; no script data
        // is loaded.
        const auto named = script::scriptNamed(*flag);
        if (!named)
            return {{}, "--script 须为 hans、tw 或 hk (hans, tw or hk): " + std::string(*flag)};
        wanted = *named;
    } else if (!asJson) {
        try {
            const platform::RegIniFile store(platform::defaultRegistryPath(), platform::kVorn20Key);
            wanted = script::storedScript(store.Read(platform::setting::Script));
        } catch (const platform::SettingsError&) {
            wanted = script::Script::Hans;  // the store's own trouble is another command's to say
        }
    }
    script::Loaded loaded = chart::loadDisplayScript(wanted);
    // When the data cannot be loaded, the warning is given and the result carries a default
    // converter with an empty problem, so the run goes on.
    if (!loaded.converter) {
        run.warn(loaded.problem + "；以简体显示 (shown in simplified characters)");
        return {};
    }
    return {*loaded.converter, {}};
}

std::string shownUtf8(const script::Converter& shown, std::string_view utf8) {
    return gbk::toUtf8(shown.convert(gbk::fromUtf8(utf8)));
}

}  // namespace kelmora::cli
