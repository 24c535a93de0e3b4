/*
 * Returns the first of three fixed soundfont paths that exists, or an empty string.
 */
#include "platform/sound/sound_devices.h"

#include <array>
#include <filesystem>
#include <system_error>

namespace kelmora::platform {

std::string findSoundfont() {
    // The soundfonts Debian's packages install for FluidSynth.
    constexpr std::array kSoundfonts{
        "/usr/share/sounds/sf2/TimGM6mb.sf2",
        "/usr/share/sounds/sf2/FluidR3_GM.sf2",
        "/usr/share/sounds/sf2/default-GM.sf2",
    };
    std::error_code error;
    for (const char* path : kSoundfonts) {
        // The error_code form never throws: a path that cannot be checked counts as missing.
        if (std::filesystem::exists(path, error)) return path;
    }
    return {};
}

}  // namespace kelmora::platform
