#include "app/setup.h"

#include <stdexcept>
#include <system_error>

#include "app/first_run.h"
#include "app/installed_values.h"
#include "platform/atomic_file.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"

namespace kelmora::app {
namespace {

using platform::RegIniFile;

bool fileExists(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

void fail(SetupResult& result, SetupFailure failure, const std::string& message) {
    if (result.failure == SetupFailure::None) result.failure = failure;
    if (!result.error.empty()) result.error += "\n";
    result.error += message;
}

// What keeps the installer from touching the store at all: the file cannot
// be read, or a value the program reads has a type it cannot read (every
// such value is named).
void checkStore(const std::filesystem::path& registry, const InstalledValues& installed,
                SetupResult& result) {
    const RegIniFile vorn(registry, platform::kVornKey);
    if (vorn.damaged()) return fail(result, SetupFailure::DamagedStore, vorn.damageMessage());
    const RegIniFile vorn20(registry, platform::kVorn20Key);
    for (const InstalledValue& value : installed.all()) {
        const RegIniFile& key = value.key == platform::kVornKey ? vorn : vorn20;
        try {
            static_cast<void>(key.ReadString(value.section, value.name, ""));
        } catch (const platform::SettingsError& error) {
            fail(result, SetupFailure::WrongType, error.what());
        }
    }
}

}  // namespace

void removeStaleTemporaries(const std::filesystem::path& registry,
                            const std::filesystem::path& userPlaylist) {
    // The store's temporary files sit beside the file a link leads to.
    const std::filesystem::path store = platform::writeTarget(registry);
    if (!store.empty()) platform::removeStaleTemporaries(store.parent_path());
    platform::removeStaleTemporaries(userPlaylist.parent_path());
}

SetupResult runSetup(const std::filesystem::path& registry, const std::filesystem::path& dataDir,
                     const std::filesystem::path& userPlaylist) {
    SetupResult result;
    const InstalledValues installed(dataDir, userPlaylist);
    checkStore(registry, installed, result);
    if (!result.ok()) return result;

    for (const char* key : {platform::kVornKey, platform::kVorn20Key}) {
        if (RegIniFile(registry, key).keyExists()) continue;
        if (const std::string problem = platform::createKey(registry, key); !problem.empty()) {
            fail(result, SetupFailure::Other, problem);
            return result;
        }
        result.actions.push_back("创建 HKEY_LOCAL_MACHINE\\" + std::string(key));
    }

    // The data folder is never written: the user's playlist is a copy of its
    // own, made where none exists and then the user's (the settings dialog
    // writes it).
    try {
        if (FirstRunSetup(dataDir, userPlaylist)) {
            result.actions.push_back("创建播放列表 " + userPlaylist.string());
        }
    } catch (const std::runtime_error& error) {
        fail(result, SetupFailure::Other, error.what());
    }

    // One write per key, whatever the number of values: a large store is
    // read and replaced once.
    for (const char* keyPath : {platform::kVornKey, platform::kVorn20Key}) {
        RegIniFile key(registry, keyPath);
        std::vector<RegIniFile::StringValue> missing;
        for (const InstalledValue& value : installed.all()) {
            if (value.key != keyPath) continue;
            const std::string section(value.section);
            const std::string name(value.name);
            if (key.valueExists(section, name)) {
                // Only a library or playlist path whose file is gone is
                // re-pointed; one that already is the installed path stays,
                // so a missing file is not "re-pointed" at every start.
                if (value.key != platform::kVornKey) continue;
                const std::string current = key.ReadString(section, name, "");
                if (fileExists(current) || current == value.value) continue;
            }
            missing.push_back({section, name, value.value});
        }
        if (missing.empty()) continue;
        if (!key.WriteStrings(missing)) {
            fail(result, SetupFailure::Other, key.writeProblem());
            break;
        }
        for (const auto& value : missing) {
            result.actions.push_back(value.section + "\\" + value.name + " = " + value.value);
        }
    }
    return result;
}

}  // namespace kelmora::app
