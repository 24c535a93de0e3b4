// The parts of the sound back end module, on SDL2 and SDL2_mixer.
#pragma once

#include <memory>

#include "platform/sound/media_player.h"
#include "platform/sound/sound_devices.h"

namespace kelmora::platform {

/// How many outputs SDL has (see countSoundDevices).
SoundDeviceCounts countSdlSoundDevices();

/// The player on SDL2_mixer (see createMediaPlayer).
std::unique_ptr<MediaPlayer> createSdlMediaPlayer();

}  // namespace kelmora::platform
