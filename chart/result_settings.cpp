#include "chart/result_settings.h"

#include "platform/settings_store.h"

namespace kelmora::chart {

const std::array<ResultSettingField, 19>& resultSettingFields() {
    static constexpr std::array<ResultSettingField, 19> kFields{{
        {"RowPerPage", 30, &ResultSettings::RowPerPage},
        {"WordPerRow", kDefaultWordPerRow, &ResultSettings::WordPerRow},
        {"VornMaxRow", 24, &ResultSettings::VornMaxRow},
        {"VornMinRow", 2, &ResultSettings::VornMinRow},
        {"LoveMaxRow", 24, &ResultSettings::LoveMaxRow},
        {"LoveMinRow", 2, &ResultSettings::LoveMinRow},
        {"PowerMaxRow", 24, &ResultSettings::PowerMaxRow},
        {"PowerMinRow", 2, &ResultSettings::PowerMinRow},
        {"LuckMaxRow", 24, &ResultSettings::LuckMaxRow},
        {"LuckMinRow", 2, &ResultSettings::LuckMinRow},
        {"DispMap", 0, &ResultSettings::DispMap},
        {"VornStart", 1, &ResultSettings::VornStart},
        {"VornEnd", 1, &ResultSettings::VornEnd},
        {"LoveStart", 1, &ResultSettings::LoveStart},
        {"LoveEnd", 1, &ResultSettings::LoveEnd},
        {"PowerStart", 1, &ResultSettings::PowerStart},
        {"PowerEnd", 1, &ResultSettings::PowerEnd},
        {"LuckStart", 1, &ResultSettings::LuckStart},
        {"LuckEnd", 1, &ResultSettings::LuckEnd},
    }};
    return kFields;
}

ResultSettings withInstalledRuleRanges(ResultSettings settings) {
    settings.VornStart = kVornRules.start;
    settings.VornEnd = kVornRules.end;
    settings.LoveStart = kLoveRules.start;
    settings.LoveEnd = kLoveRules.end;
    settings.PowerStart = kPowerRules.start;
    settings.PowerEnd = kPowerRules.end;
    settings.LuckStart = kLuckRules.start;
    settings.LuckEnd = kLuckRules.end;
    return settings;
}

ResultSettings installedResultSettings() {
    ResultSettings settings = withInstalledRuleRanges({});
    settings.DispMap = 1;
    return settings;
}

std::vector<std::pair<std::string_view, std::string>> installedRuleRangeValues() {
    const ResultSettings installed = installedResultSettings();
    std::vector<std::pair<std::string_view, std::string>> values;
    for (const auto& field : resultSettingFields()) {
        if (field.name.ends_with("Start") || field.name.ends_with("End"))
            values.emplace_back(field.name, std::to_string(installed.*field.member));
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
        settings.*field.member =
            readInteger(field.name, whenMissing ? whenMissing->*field.member : field.defaultValue);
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

ResultSettings readResultSettings(const platform::RegIniFile& store,
                                  const ResultSettings& whenMissing) {
    return readFields(
        [&store](std::string_view name, int defaultValue) {
            return store.ReadInteger(kResultSection, name, defaultValue);
        },
        &whenMissing);
}

}  // namespace kelmora::chart
