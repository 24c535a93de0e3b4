#include "app/setup.h"

#include <array>
#include <stdexcept>
#include <system_error>

#include "app/first_run.h"
#include "app/startup_config.h"
#include "platform/text_lines.h"
#include "chart/result_settings.h"
#include "platform/settings_store.h"

namespace kelmora::app {
namespace {

using platform::RegIniFile;

struct DefaultValue {
    const char* section;
    const char* name;
    const char* value;
};

// Every value the program reads from "SOFTWARE\Vorn\Vorn2.0", with the
// value a fresh install starts from, then the rule ranges. The rule ranges
// cover the whole rule table and the palace chart tab is shown, so a new
// user reads real texts.
constexpr std::array kDefaults{
    DefaultValue{"Frame", "Back", ""},          DefaultValue{"Frame", "DefaultBack", "backbmp"},
    DefaultValue{"Frame", "Front", ""},         DefaultValue{"Frame", "DefaultFront", "frontbmp"},
    DefaultValue{"Frame", "Init", "0"},         DefaultValue{"Frame", "Sound", "1"},
    DefaultValue{"Frame", "Music", "0"},        DefaultValue{"Preview", "BackGnd", "pageback"},
    DefaultValue{"PreView", "Border", "0"},     DefaultValue{"Result", "RowPerPage", "30"},
    DefaultValue{"Result", "WordPerRow", "42"}, DefaultValue{"Result", "VornMaxRow", "24"},
    DefaultValue{"Result", "VornMinRow", "2"},  DefaultValue{"Result", "LoveMaxRow", "24"},
    DefaultValue{"Result", "LoveMinRow", "2"},  DefaultValue{"Result", "PowerMaxRow", "24"},
    DefaultValue{"Result", "PowerMinRow", "2"}, DefaultValue{"Result", "LuckMaxRow", "24"},
    DefaultValue{"Result", "LuckMinRow", "2"},  DefaultValue{"Result", "DispMap", "1"},
};

bool fileExists(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

}  // namespace

SetupResult runSetup(const std::filesystem::path& registry, const std::filesystem::path& dataDir,
                     const std::filesystem::path& userPlaylist) {
    SetupResult result;
    for (const char* key : {platform::kVornKey, platform::kVorn20Key}) {
        const RegIniFile probe(registry, key);
        if (probe.damaged()) {
            result.ok = false;
            result.error = probe.damageMessage();
            return result;
        }
        if (!probe.keyExists()) {
            if (!platform::createKey(registry, key)) {
                result.ok = false;
                result.error = "无法创建设置项：HKEY_LOCAL_MACHINE\\" + std::string(key);
                return result;
            }
            result.actions.push_back("创建 HKEY_LOCAL_MACHINE\\" + std::string(key));
        }
    }

    // The data folder is never written: the user's playlist is a copy of its
    // own, made once and then the user's (the settings dialog writes it).
    if (!fileExists(userPlaylist.string())) {
        try {
            FirstRunSetup(dataDir, userPlaylist);
            result.actions.push_back("创建播放列表 " + userPlaylist.string());
        } catch (const std::runtime_error& error) {
            result.ok = false;
            result.error = error.what();
        }
    }

    const std::array<std::pair<const char*, std::filesystem::path>, 3> paths{{
        {"Methd", dataDir / "kelmora-data.res"},
        {"Resource", dataDir / "kelmora.res"},
        {"MusicList", userPlaylist},
    }};
    const auto write = [&result](RegIniFile& key, const char* section, const char* name,
                                 const std::string& value) {
        if (key.WriteString(section, name, value)) {
            result.actions.push_back(std::string(section) + "\\" + name + " = " + value);
        } else {
            result.ok = false;
            result.error = "无法写入设置文件：" + key.file().string();
        }
    };

    RegIniFile vorn(registry, platform::kVornKey);
    for (const auto& [name, installed] : paths) {
        if (vorn.valueExists(platform::kVorn20Section, name)) {
            // A value of a type the program cannot read is still a value an
            // administrator set: the installer leaves it alone.
            try {
                const std::string current = vorn.ReadString(platform::kVorn20Section, name, "");
                // A name that already is the installed one stays, so a missing
                // file is not "re-pointed" at every start.
                if (fileExists(current) || current == installed.string()) continue;
            } catch (const platform::SettingsError&) {
                continue;
            }
        }
        write(vorn, platform::kVorn20Section, name, installed.string());
    }

    RegIniFile vorn20(registry, platform::kVorn20Key);
    for (const DefaultValue& value : kDefaults) {
        if (!vorn20.valueExists(value.section, value.name)) {
            write(vorn20, value.section, value.name, value.value);
        }
    }
    for (const auto& [name, value] : chart::installedRuleRangeValues()) {
        const std::string valueName(name);
        if (!vorn20.valueExists("Result", name)) write(vorn20, "Result", valueName.c_str(), value);
    }
    return result;
}

}  // namespace kelmora::app
