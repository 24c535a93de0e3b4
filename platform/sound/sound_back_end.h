// The sound back end: SDL2 and SDL2_mixer, and through them FluidSynth and
// the sound servers, some forty libraries that take longer to load than the
// main window takes to draw. They live in a module of their own
// (kelmora-sound.so) that the program loads when it first asks for a sound
// device or plays, which is after its window is on screen.
#pragma once

#include <memory>

#include "platform/sound/media_player.h"
#include "platform/sound/sound_devices.h"

namespace kelmora::platform {

/// What the module hands out. The module is built with the program, from
/// the same sources and compiler, so C++ types cross freely.
struct SoundBackEnd {
    SoundDeviceCounts (*countDevices)();
    std::unique_ptr<MediaPlayer> (*createPlayer)();
};

/// The file name of the module and the one symbol it exports.
inline constexpr const char* kSoundModuleName = "kelmora-sound.so";
inline constexpr const char* kSoundBackEndSymbol = "kelmora_sound_back_end";

}  // namespace kelmora::platform

extern "C" {
/// The module's entry: its back end, valid while the module stays loaded.
const kelmora::platform::SoundBackEnd* kelmora_sound_back_end();
}
