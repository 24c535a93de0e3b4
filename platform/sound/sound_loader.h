// Finding and loading the sound back end module (see sound_back_end.h).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/sound/sound_back_end.h"

namespace kelmora::platform {

/// Where a program looks for the module: beside itself (a build tree), then
/// in its private library folder (an installed tree, whatever its prefix).
std::vector<std::filesystem::path> soundModuleFiles(const std::filesystem::path& executable);

/// The back end of the first of files that loads and exports one; null when
/// none does, with problem saying why (a message for the user). The module
/// stays loaded for the rest of the run.
const SoundBackEnd* loadSoundBackEnd(const std::vector<std::filesystem::path>& files,
                                     std::string& problem);

}  // namespace kelmora::platform
