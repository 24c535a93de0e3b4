/*
 * Turns stored preview values into what the page uses: the background name, a border choice forced
 * into 0 … 5, and the two strip picture names that choice selects.
 */
#include "print/preview_settings.h"

#include "platform/settings_store.h"

namespace kelmora::print {

int borderChoice(int stored) {
    return stored >= 0 && stored < kBorderCount ? stored : 0;
}

std::string borderHName(int border) {
    // Border 2 gives "ln31"; an out-of-range 7 falls back to choice 0 and gives "ln11".
    return "ln" + std::to_string(borderChoice(border) + 1) + "1";
}

std::string borderVName(int border) {
    return "ln" + std::to_string(borderChoice(border) + 1) + "2";
}

PreviewSettings readPreviewSettings(const platform::RegIniFile& store) {
    PreviewSettings settings;
    settings.backName = store.Read(platform::setting::BackGnd);
    settings.border = borderChoice(store.Read(platform::setting::Border));
    return settings;
}

}  // namespace kelmora::print
