// The result window's settings: layout limits and rule ranges read from the
// settings-store section "Result", named, typed and defaulted by the settings
// table (platform/settings_keys.h).
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/settings_keys.h"

namespace kelmora::platform {
class RegIniFile;
}

namespace kelmora::chart {

/// The nineteen values in the order they are read. The defaults are those a
/// reader takes from a store without a "Result" section (the settings
/// table's whenMissing): every rule range empty, no map tab.
struct ResultSettings {
    int RowPerPage = platform::setting::RowPerPage.whenMissing;
    int WordPerRow = platform::setting::WordPerRow.whenMissing;
    int VornMaxRow = platform::setting::VornMaxRow.whenMissing;
    int VornMinRow = platform::setting::VornMinRow.whenMissing;
    int LoveMaxRow = platform::setting::LoveMaxRow.whenMissing;
    int LoveMinRow = platform::setting::LoveMinRow.whenMissing;
    int PowerMaxRow = platform::setting::PowerMaxRow.whenMissing;
    int PowerMinRow = platform::setting::PowerMinRow.whenMissing;
    int LuckMaxRow = platform::setting::LuckMaxRow.whenMissing;
    int LuckMinRow = platform::setting::LuckMinRow.whenMissing;
    int DispMap = platform::setting::DispMap.whenMissing;
    int VornStart = platform::setting::VornStart.whenMissing;
    int VornEnd = platform::setting::VornEnd.whenMissing;
    int LoveStart = platform::setting::LoveStart.whenMissing;
    int LoveEnd = platform::setting::LoveEnd.whenMissing;
    int PowerStart = platform::setting::PowerStart.whenMissing;
    int PowerEnd = platform::setting::PowerEnd.whenMissing;
    int LuckStart = platform::setting::LuckStart.whenMissing;
    int LuckEnd = platform::setting::LuckEnd.whenMissing;

    /// The 布局 tab is shown only for exactly 1.
    bool showMap() const { return DispMap == 1; }
};

inline constexpr int kDefaultWordPerRow = platform::setting::WordPerRow.whenMissing;

/// Rows start ≤ id < end of the rule table.
struct RuleRange {
    int start;
    int end;
};

/// The part of the rule table each section reads once the program is
/// installed: the whole table, each section its own rows.
inline constexpr RuleRange kVornRules{platform::setting::VornStart.installed,
                                      platform::setting::VornEnd.installed};  ///< 性格
inline constexpr RuleRange kLoveRules{platform::setting::LoveStart.installed,
                                      platform::setting::LoveEnd.installed};  ///< 爱情
inline constexpr RuleRange kPowerRules{platform::setting::PowerStart.installed,
                                       platform::setting::PowerEnd.installed};  ///< 事业
/// 运程, this year's and next year's luck.
inline constexpr RuleRange kLuckRules{platform::setting::LuckStart.installed,
                                      platform::setting::LuckEnd.installed};

/// settings with those ranges, the other values as they were.
ResultSettings withInstalledRuleRanges(ResultSettings settings);

/// What the installer writes: the layout limits as without a store, the
/// palace chart tab shown, and the installed rule ranges, so a new user
/// reads real texts.
ResultSettings installedResultSettings();

/// The installer's values of the ranges in the section "Result", in the
/// store's order: {"VornStart", "1"}, {"VornEnd", "271"} … {"LuckEnd", "509"}.
std::vector<std::pair<std::string_view, std::string>> installedRuleRangeValues();

/// One setting of the table and its member.
struct ResultSettingField {
    const platform::IntegerSetting* setting;
    int ResultSettings::*member;
};

/// The nineteen settings in reading order.
const std::array<ResultSettingField, 19>& resultSettingFields();

/// Reads the nineteen values through readInteger(name, default), in order.
/// A "WordPerRow" below 1 reads as 42, so every reader gets a usable width.
ResultSettings readResultSettings(
    const std::function<int(std::string_view name, int defaultValue)>& readInteger);

/// The same from the section "Result" of an open settings-store key
/// (SOFTWARE\Vorn\Vorn2.0); a missing key, section or value (or a store that
/// cannot be read) gives the value of whenMissing. A value stored with a
/// non-string type throws platform::SettingsError, as every read of the store
/// does.
ResultSettings readResultSettings(const platform::RegIniFile& store,
                                  const ResultSettings& whenMissing = ResultSettings{});

}  // namespace kelmora::chart
