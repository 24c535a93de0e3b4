// The sound devices as SDL sees them; part of the sound back end module.
#include "platform/sound/sdl_back_end.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/sound/sound_devices.h"

namespace kelmora::platform {

SoundDeviceCounts countSdlSoundDevices() {
    SoundDeviceCounts counts;
    // SDL would otherwise turn SIGINT and SIGTERM into events nobody reads,
    // and the program could no longer be ended from outside.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    const bool started = SDL_WasInit(SDL_INIT_AUDIO) != 0;
    if (!started && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return counts;
    counts.wave = SDL_GetNumAudioDevices(0);
    // Drivers that cannot list their devices (the disk writer, some servers)
    // answer −1 but still open a default output.
    if (counts.wave < 0) counts.wave = SDL_GetCurrentAudioDriver() != nullptr ? 1 : 0;
    if (!started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (counts.wave > 0 && !findSoundfont().empty()) {
        // The decoder library is loaded by SDL_mixer on demand: ask it.
        const bool midiDecoder = (Mix_Init(MIX_INIT_MID) & MIX_INIT_MID) != 0;
        if (midiDecoder) Mix_Quit();
        counts.midi = midiDecoder ? 1 : 0;
    }
    return counts;
}

}  // namespace kelmora::platform
