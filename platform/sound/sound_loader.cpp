// The program's side of the sound back end: countSoundDevices and
// createMediaPlayer load the module at their first real use.
#include "platform/sound/sound_loader.h"

#include "platform/own_module.h"

namespace kelmora::platform {
namespace {

namespace fs = std::filesystem;

struct Loaded {
    const SoundBackEnd* backEnd = nullptr;
    std::string problem;
};

// Loaded once, on the thread that asks first.
const Loaded& programBackEnd() {
    static const Loaded loaded = [] {
        Loaded result;
        result.backEnd = loadSoundBackEnd(soundModuleFiles(runningProgram()), result.problem);
        return result;
    }();
    return loaded;
}

/// Loads the back end and makes the real player at the first Open or Play,
/// so that making a player (the main window does at once) loads nothing.
class DeferredPlayer final : public MediaPlayer {
  public:
    void Open(const std::string& fileName) override { player().Open(fileName); }
    void Play() override { player().Play(); }
    void Close() override {
        if (inner_) inner_->Close();
    }
    MediaMode Mode() const override { return inner_ ? inner_->Mode() : MediaMode::NotOpen; }

  private:
    MediaPlayer& player() {
        if (!inner_) {
            const Loaded& loaded = programBackEnd();
            if (loaded.backEnd == nullptr) throw MediaError(loaded.problem);
            inner_ = loaded.backEnd->createPlayer();
            inner_->setNotify([this] { notify(); });
        }
        return *inner_;
    }

    std::unique_ptr<MediaPlayer> inner_;
};

}  // namespace

std::vector<fs::path> soundModuleFiles(const fs::path& executable) {
    return ownModuleFiles(executable, kSoundModuleName);
}

const SoundBackEnd* loadSoundBackEnd(const std::vector<fs::path>& files, std::string& problem) {
    static const ModuleMessages kMessages{"找不到声音模块 ", "无法加载声音模块：",
                                          "声音模块无效："};
    using Entry = const SoundBackEnd* (*)();
    const auto entry = reinterpret_cast<Entry>(
        loadModuleEntry(files, kSoundBackEndSymbol, kSoundModuleName, kMessages, problem));
    return entry != nullptr ? entry() : nullptr;
}

SoundDeviceCounts countSoundDevices() {
    const Loaded& loaded = programBackEnd();
    if (loaded.backEnd == nullptr) return SoundDeviceCounts{.problem = loaded.problem};
    return loaded.backEnd->countDevices();
}

std::unique_ptr<MediaPlayer> createMediaPlayer() {
    return std::make_unique<DeferredPlayer>();
}

}  // namespace kelmora::platform
