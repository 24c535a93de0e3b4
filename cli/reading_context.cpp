#include "cli/reading_context.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "app/data_dir.h"
#include "app/installed_values.h"
#include "chart/script_view.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"

namespace kelmora::cli {

bool loadReadingContext(std::string_view resourcesFlag, bool haveFlag, ReadingContext& context,
                        const CommandRun& run) {
    const std::filesystem::path storeFile = platform::defaultRegistryPath();
    // Read only, never written: on an account where the program never ran
    // (no store yet) or whose store cannot be read, what the installer would
    // write stands in for every missing value.
    const app::InstalledValues installed(app::programDataDir(), app::userPlaylistPath());
    try {
        std::string path(resourcesFlag);
        if (!haveFlag) {
            const platform::RegIniFile vorn(storeFile, platform::kVornKey);
            if (vorn.damaged()) run.warn(vorn.damageMessage());
            const std::string installedLibrary = installed.path(platform::setting::Resource);
            path = vorn.Read(platform::setting::Resource, installedLibrary);
            // As the installer heals it: a name whose file is gone gives way
            // to the library in the data folder.
            std::error_code error;
            if (!std::filesystem::is_regular_file(path, error)) path = installedLibrary;
        }
        context.resources = platform::ResourceModule::load(path);
        if (!context.resources) {
            run.warn("找不到资源文件 (resource library not found)" +
                     (path.empty() ? std::string() : ": " + path));
            if (haveFlag) return false;
        }
        const platform::RegIniFile store(storeFile, platform::kVorn20Key);
        context.settings = chart::readResultSettings(store, chart::installedResultSettings());
        context.preview = print::readPreviewSettings(store);
    } catch (const platform::SettingsError& e) {
        run.warn(e.what());
        return false;
    }
    return true;
}

ReadingResult computeReading(const BirthData& record, const ReadingContext& context) {
    ChartInfo info;
    GetInfo(&info, &record);
    return chart::composeResult(info, context.settings,
                                chart::libraryTexts(context.resources.get()), context.shown);
}

}  // namespace kelmora::cli
