/*
 * Maps each result setting to its ResultSettings member through one table, and every function here
 * builds or reads settings by walking that table. The installed values come from each entry's
 * setting. readFields fills every member from an integer reader and passes the reader a fallback:
 * the matching member of a given ResultSettings, or the entry's own whenMissing value. Rule-range
 * fields are told apart by a setting name ending in "Start" or "End".
 */
#include "chart/result_settings.h"

#include "platform/settings_store.h"

namespace kelmora::chart {

// Each row pairs a stored setting with the member pointer it fills. Adding a setting means adding
// a row here and raising 19 in both the return type and the array type.
const std::array<ResultSettingField, 19>& resultSettingFields() {
    namespace setting = platform::setting;
    static constexpr std::array<ResultSettingField, 19> kFields{{
        {&setting::RowPerPage, &ResultSettings::RowPerPage},
        {&setting::WordPerRow, &ResultSettings::WordPerRow},
        {&setting::VornMaxRow, &ResultSettings::VornMaxRow},
        {&setting::VornMinRow, &ResultSettings::VornMinRow},
        {&setting::LoveMaxRow, &ResultSettings::LoveMaxRow},
        {&setting::LoveMinRow, &ResultSettings::LoveMinRow},
        {&setting::PowerMaxRow, &ResultSettings::PowerMaxRow},
        {&setting::PowerMinRow, &ResultSettings::PowerMinRow},
        {&setting::LuckMaxRow, &ResultSettings::LuckMaxRow},
        {&setting::LuckMinRow, &ResultSettings::LuckMinRow},
        {&setting::DispMap, &ResultSettings::DispMap},
        {&setting::VornStart, &ResultSettings::VornStart},
        {&setting::VornEnd, &ResultSettings::VornEnd},
        {&setting::LoveStart, &ResultSettings::LoveStart},
        {&setting::LoveEnd, &ResultSettings::LoveEnd},
        {&setting::PowerStart, &ResultSettings::PowerStart},
        {&setting::PowerEnd, &ResultSettings::PowerEnd},
        {&setting::LuckStart, &ResultSettings::LuckStart},
        {&setting::LuckEnd, &ResultSettings::LuckEnd},
    }};
    return kFields;
}

// Only members whose setting name ends in "Start" or "End" are reset to their installed values;
// every other field keeps the value the caller passed in.
ResultSettings withInstalledRuleRanges(ResultSettings settings) {
    const ResultSettings installed = installedResultSettings();
    for (const auto& field : resultSettingFields()) {
        const std::string_view name = field.setting->name;
        if (name.ends_with("Start") || name.ends_with("End"))
            settings.*field.member = installed.*field.member;
    }
    return settings;
}

ResultSettings installedResultSettings() {
    ResultSettings settings;
    for (const auto& field : resultSettingFields())
        settings.*field.member = field.setting->installed;
    return settings;
}

// Gives each Start/End setting's name with its installed value as decimal text, in table order.
std::vector<std::pair<std::string_view, std::string>> installedRuleRangeValues() {
    std::vector<std::pair<std::string_view, std::string>> values;
    for (const auto& field : resultSettingFields()) {
        const std::string_view name = field.setting->name;
        if (name.ends_with("Start") || name.ends_with("End"))
            values.emplace_back(name, std::to_string(field.setting->installed));
    }
    return values;
}

namespace {

// Each value's stand-in is whenMissing's, else the table's default.
ResultSettings readFields(
    const std::function<int(std::string_view name, int defaultValue)>& readInteger,
    const ResultSettings* whenMissing) {
    ResultSettings settings;
    for (const auto& field : resultSettingFields()) {
        // For example, with whenMissing given, a missing WordPerRow reads as
        // whenMissing->WordPerRow rather than the table's default.
        settings.*field.member =
            readInteger(field.setting->name,
                        whenMissing ? whenMissing->*field.member : field.setting->whenMissing);
    }
    // Every reader divides by the width; a nonsense width reads as the default.
    if (settings.WordPerRow < 1) settings.WordPerRow = kDefaultWordPerRow;
    return settings;
}

}  // namespace

ResultSettings readResultSettings(
    const std::function<int(std::string_view name, int defaultValue)>& readInteger) {
    return readFields(readInteger, nullptr);
}

// A missing entry in the store's result section falls back to the matching member of whenMissing.
// After reading, a WordPerRow below 1 is still replaced by kDefaultWordPerRow.
ResultSettings readResultSettings(const platform::RegIniFile& store,
                                  const ResultSettings& whenMissing) {
    return readFields(
        [&store](std::string_view name, int defaultValue) {
            return store.ReadInteger(platform::kResultSection, name, defaultValue);
        },
        &whenMissing);
}

}  // namespace kelmora::chart
