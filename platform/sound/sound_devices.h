// How many sound output devices the machine has: wave devices are the audio
// outputs of SDL; a MIDI device exists when there is a wave device to play
// through and a General MIDI soundfont for the software synthesizer.
#pragma once

namespace kelmora::platform {

struct SoundDeviceCounts {
    int wave = 0;
    int midi = 0;
};

/// Asks the audio system once; cheap enough to call at start-up.
SoundDeviceCounts countSoundDevices();

}  // namespace kelmora::platform
