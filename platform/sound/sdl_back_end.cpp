// The module's one export: the SDL back end.
#include "platform/sound/sdl_back_end.h"

#include "platform/sound/sound_back_end.h"

// C linkage and default visibility let the loader look this up by kSoundBackEndSymbol.
extern "C" __attribute__((visibility("default"))) const kelmora::platform::SoundBackEnd*
kelmora_sound_back_end() {
    // A function-local static gives one table, valid while the module stays loaded.
    static const kelmora::platform::SoundBackEnd backEnd{&kelmora::platform::countSdlSoundDevices,
                                                         &kelmora::platform::createSdlMediaPlayer};
    return &backEnd;
}
