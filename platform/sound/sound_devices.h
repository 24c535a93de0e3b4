// How many sound output devices the machine has: wave devices are the audio
// outputs of SDL; a MIDI device exists when there is a wave device to play
// through, a MIDI decoder in SDL_mixer and a General MIDI soundfont for it.
#pragma once

#include <string>

namespace kelmora::platform {

struct SoundDeviceCounts {
    int wave = 0;
    int midi = 0;
    /// Why the audio system could not be asked at all (the sound back end
    /// is missing or broken), a message for the user; empty otherwise.
    std::string problem{};
};

/// Asks the audio system once; cheap enough to call at start-up.
SoundDeviceCounts countSoundDevices();

/// The first General MIDI soundfont that Debian's packages install, or empty.
std::string findSoundfont();

}  // namespace kelmora::platform
