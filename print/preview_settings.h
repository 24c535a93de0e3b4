// The preview's settings in the store: the page background picture
// ("Preview"/"BackGnd") and the page border ("PreView"/"Border"), read each
// time a preview opens. The settings dialog writes "Border" by the same row
// of the settings table.
#pragma once

#include <string>
#include <string_view>

#include "platform/settings_keys.h"

namespace kelmora::platform {
class RegIniFile;
}

namespace kelmora::print {

/// The page background a preview shows without a store.
inline constexpr std::string_view kDefaultBackName = platform::setting::BackGnd.whenMissing;
/// The six border choices 0 … 5.
inline constexpr int kBorderCount = 6;

/// A "Border" value as the preview uses it: 0 … 5 as stored, anything else 0.
int borderChoice(int stored);

/// The strip picture names of a border choice: "ln" + (border + 1) + "1" for
/// the horizontal strip, … + "2" for the vertical one (ln11/ln12 … ln61/ln62).
std::string borderHName(int border);
std::string borderVName(int border);

struct PreviewSettings {
    std::string backName{kDefaultBackName};
    int border = 0;  ///< 0 … 5

    std::string borderHName() const { return print::borderHName(border); }
    std::string borderVName() const { return print::borderVName(border); }
};

/// Reads "BackGnd" and "Border" from an open key SOFTWARE\Vorn\Vorn2.0. A
/// missing key, section or value gives "pageback" and border 0; a "Border"
/// outside 0 … 5 or not a number reads 0. A value stored with another type
/// than a string throws platform::SettingsError, as every read of the store.
PreviewSettings readPreviewSettings(const platform::RegIniFile& store);

}  // namespace kelmora::print
