// The program's side of the sound back end: countSoundDevices and
// createMediaPlayer load the module at their first real use.
#include "platform/sound/sound_loader.h"

#include <dlfcn.h>

#include <system_error>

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
        std::error_code error;
        const fs::path executable = fs::read_symlink("/proc/self/exe", error);
        result.backEnd = loadSoundBackEnd(soundModuleFiles(executable), result.problem);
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
    const fs::path folder = executable.parent_path();
    return {folder / kSoundModuleName,
            (folder / KELMORA_SOUND_MODULE_DIR / kSoundModuleName).lexically_normal()};
}

const SoundBackEnd* loadSoundBackEnd(const std::vector<fs::path>& files, std::string& problem) {
    problem = "找不到声音模块 " + std::string(kSoundModuleName);
    for (const fs::path& file : files) {
        std::error_code error;
        if (!fs::is_regular_file(file, error)) continue;
        void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            // dlerror names the file and the library it lacks.
            const char* reason = dlerror();
            problem =
                "无法加载声音模块：" + std::string(reason != nullptr ? reason : file.string());
            continue;
        }
        using Entry = const SoundBackEnd* (*)();
        const auto entry = reinterpret_cast<Entry>(dlsym(module, kSoundBackEndSymbol));
        if (entry == nullptr) {
            problem = "声音模块无效：" + file.string();
            dlclose(module);
            continue;
        }
        return entry();
    }
    return nullptr;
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
