// The program's data folder ("Music.set", "Music/", "Bmp/", the help file and
// the two libraries): $KELMORA_HOME when set, else the folder of the
// executable, so the program works from whatever folder it is started in.
#pragma once

#include <filesystem>

namespace kelmora::app {

std::filesystem::path programDataDir();

}  // namespace kelmora::app
