/*
 * Builds the list of installed values from platform::kSettings once, in the constructor. Each
 * row's installed value is turned into text according to its kind and stored, in table order, with
 * its key, section and name. Path rows go through path(), which joins the library file names to
 * the data folder or gives the user's playlist.
 */
#include "app/installed_values.h"

#include <type_traits>
#include <variant>

namespace kelmora::app {

InstalledValues::InstalledValues(const std::filesystem::path& dataDir,
                                 const std::filesystem::path& userPlaylist)
    : dataDir_(dataDir), userPlaylist_(userPlaylist) {
    for (const platform::AnySetting& row : platform::kSettings) {
        std::visit(
            [this](const auto* setting) {
                using Row = std::remove_cvref_t<decltype(*setting)>;
                std::string value;
                // The branch is chosen at compile time for each row type: integers become decimal
                // text, and other rows copy their installed text.
                if constexpr (std::is_same_v<Row, platform::PathSetting>) {
                    value = path(*setting);
                } else if constexpr (std::is_same_v<Row, platform::IntegerSetting>) {
                    value = std::to_string(setting->installed);
                } else {
                    value = std::string(setting->installed);
                }
                values_.push_back({setting->key, setting->section, setting->name, value});
            },
            row);
    }
}

std::string InstalledValues::path(const platform::PathSetting& setting) const {
    switch (setting.installed) {
        case platform::InstalledFile::DataLibrary:
            return (dataDir_ / "kelmora-data.res").string();
        case platform::InstalledFile::ResourceLibrary:
            return (dataDir_ / "kelmora.res").string();
        case platform::InstalledFile::UserPlaylist:
            return userPlaylist_.string();
    }
    return {};
}

}  // namespace kelmora::app
