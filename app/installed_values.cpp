#include "app/installed_values.h"

#include <stdexcept>

#include "chart/result_settings.h"
#include "platform/ascii_case.h"
#include "platform/settings_keys.h"
#include "print/preview_settings.h"

namespace kelmora::app {

using platform::kVorn20Key;
using platform::kVorn20Section;
using platform::kVornKey;

InstalledValues::InstalledValues(const std::filesystem::path& dataDir,
                                 const std::filesystem::path& userPlaylist) {
    values_ = {
        // The libraries of the data folder, and the user's own playlist.
        {kVornKey, kVorn20Section, "Methd", (dataDir / "kelmora-data.res").string()},
        {kVornKey, kVorn20Section, "Resource", (dataDir / "kelmora.res").string()},
        {kVornKey, kVorn20Section, "MusicList", userPlaylist.string()},
        // The pictures of the resource library, the first run still to come,
        // music on from the first track.
        {kVorn20Key, "Frame", "Back", ""},
        {kVorn20Key, "Frame", "DefaultBack", "backbmp"},
        {kVorn20Key, "Frame", "Front", ""},
        {kVorn20Key, "Frame", "DefaultFront", "frontbmp"},
        {kVorn20Key, "Frame", "Init", "0"},
        {kVorn20Key, "Frame", "Sound", "1"},
        {kVorn20Key, "Frame", "Music", "0"},
        {kVorn20Key, print::kPreviewSection, print::kBackGndValue,
         std::string(print::kDefaultBackName)},
        {kVorn20Key, print::kBorderSection, print::kBorderValue, "0"},
    };
    // The result window's: the whole rule table read, the palace chart shown.
    const chart::ResultSettings result = chart::installedResultSettings();
    for (const chart::ResultSettingField& field : chart::resultSettingFields()) {
        values_.push_back(
            {kVorn20Key, chart::kResultSection, field.name, std::to_string(result.*field.member)});
    }
}

const std::string& InstalledValues::text(std::string_view key, std::string_view section,
                                         std::string_view name) const {
    for (const InstalledValue& value : values_) {
        if (platform::equalIgnoringCase(value.key, key) &&
            platform::equalIgnoringCase(value.section, section) &&
            platform::equalIgnoringCase(value.name, name)) {
            return value.value;
        }
    }
    throw std::out_of_range("the installer writes no value " + std::string(section) + "\\" +
                            std::string(name));
}

std::int32_t InstalledValues::number(std::string_view key, std::string_view section,
                                     std::string_view name) const {
    return std::stoi(text(key, section, name));
}

}  // namespace kelmora::app
