// The result window's settings: layout limits and rule ranges read from the
// settings-store section "Result", with the defaults that apply when absent.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelmora::platform {
class RegIniFile;
}

namespace kelmora::chart {

/// The nineteen values in the order they are read. The defaults are those of
/// a store without a "Result" section: every rule range empty, no map tab.
struct ResultSettings {
    int RowPerPage = 30;
    int WordPerRow = 42;
    int VornMaxRow = 24;
    int VornMinRow = 2;
    int LoveMaxRow = 24;
    int LoveMinRow = 2;
    int PowerMaxRow = 24;
    int PowerMinRow = 2;
    int LuckMaxRow = 24;
    int LuckMinRow = 2;
    int DispMap = 0;
    int VornStart = 1;
    int VornEnd = 1;
    int LoveStart = 1;
    int LoveEnd = 1;
    int PowerStart = 1;
    int PowerEnd = 1;
    int LuckStart = 1;
    int LuckEnd = 1;

    /// The 布局 tab is shown only for exactly 1.
    bool showMap() const { return DispMap == 1; }
};

inline constexpr int kDefaultWordPerRow = 42;

/// The section of SOFTWARE\Vorn\Vorn2.0 that holds these values.
inline constexpr std::string_view kResultSection = "Result";

/// Rows start ≤ id < end of the rule table.
struct RuleRange {
    int start;
    int end;
};

/// The part of the rule table each section reads once the program is
/// installed: the whole table, each section its own rows.
inline constexpr RuleRange kVornRules{1, 271};     ///< 性格, character
inline constexpr RuleRange kLoveRules{271, 398};   ///< 爱情, love
inline constexpr RuleRange kPowerRules{398, 469};  ///< 事业, career
inline constexpr RuleRange kLuckRules{469, 509};   ///< 运程, this year's and next year's luck

/// settings with those ranges, the other values as they were.
ResultSettings withInstalledRuleRanges(ResultSettings settings);

/// What the installer writes: the layout limits as without a store, the
/// palace chart tab shown, and the installed rule ranges, so a new user
/// reads real texts.
ResultSettings installedResultSettings();

/// The installer's values of the ranges in the section "Result", in the
/// store's order: {"VornStart", "1"}, {"VornEnd", "271"} … {"LuckEnd", "509"}.
std::vector<std::pair<std::string_view, std::string>> installedRuleRangeValues();

/// One setting: its value name in the store, its default, its member.
struct ResultSettingField {
    std::string_view name;
    int defaultValue;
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
