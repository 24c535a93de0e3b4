// Where the program's files are. The data folder ("Music.set", "Music/",
// "Bmp/", the help file and the two libraries) is read, never written: an
// installed one belongs to root. What the program writes for a user lives in
// the user's own folders.
#pragma once

#include <filesystem>

#include "platform/user_dirs.h"

namespace kelmora::app {

/// The data folder: $KELMORA_HOME when set; else the executable's folder when
/// it holds the data (the build tree); else ../share/kelmora from the
/// executable (an installed program). Independent of the working directory.
std::filesystem::path programDataDir();

/// The same choice for a given $KELMORA_HOME (null when unset) and executable.
/// When neither folder holds the data, the installed location is the answer,
/// so the messages that follow name the folder a user would look in.
std::filesystem::path findDataDir(const char* kelmoraHome, const std::filesystem::path& executable);

/// The user's own data folder, ${XDG_DATA_HOME:-$HOME/.local/share}/kelmora.
using platform::userDataDir;

/// The user's playlist: the copy of the data folder's "Music.set" that the
/// first start makes and the settings dialog writes; "MusicList" names it.
std::filesystem::path userPlaylistPath();

}  // namespace kelmora::app
