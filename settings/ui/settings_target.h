// What the settings dialog changes, as the window that opens it offers it:
// the dialog's layer owns this interface and the main window implements it,
// so the dialog reaches no window's members and its layer links no layer
// above it. Every change takes effect at once; the owner keeps it until its
// own close sequence stores it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/script.h"
#include "platform/ui/pictures.h"
#include "settings/settings_store_access.h"

namespace kelmora::platform {
class ResourceModule;
}

namespace kelmora::settings {

class SettingsTarget {
  public:
    virtual ~SettingsTarget() = default;

    /// The settings store the dialog reads and writes.
    virtual std::filesystem::path settingsStore() const = 0;
    /// The program's data folder, where the file dialogs open ("Bmp", "Music").
    virtual std::filesystem::path dataFolder() const = 0;
    /// The resource library of the default pictures and the borders; null when
    /// it could not be loaded.
    virtual const platform::ResourceModule* resourceLibrary() const = 0;

    /// The picture shown now: the library's default by name, or a file.
    virtual platform::PictureSource picture(Picture which) const = 0;
    /// "使用默认" ticked: the default picture's name as the store names it now.
    virtual void setDefaultPictureName(Picture which, const std::string& name) = 0;
    /// "生效": shows source from now on (the background repaints, the
    /// foreground is shown anew).
    virtual void applyPicture(Picture which, const platform::PictureSource& source) = 0;

    /// A wave or a MIDI output device exists: the music tab shows.
    virtual bool hasSoundDevice() const = 0;
    /// The playlist playing now (UTF-8 paths); empty when music was off.
    virtual std::vector<std::string> playlist() const = 0;
    /// "生效" of the music: entries become the playlist, played from its first
    /// entry; an empty list silences the music.
    virtual void applyPlaylist(const std::vector<std::string>& entries) = 0;

    /// The script the program shows its texts in now.
    virtual const script::Converter& shownScript() const = 0;
    /// "生效" of the script: the owner, its status text and the windows opened
    /// from now on show script (those open keep theirs). Gives the script
    /// shown now: 简体 when OpenCC's data is missing, which the owner says in
    /// one message.
    virtual const script::Converter& applyScript(script::Script script) = 0;
};

}  // namespace kelmora::settings
