// The media player on SDL2_mixer. SDL reports the end of a track on its
// audio thread; the report is posted to the user-interface thread and
// carries the number of the play it belongs to, so the end of a track that
// was closed meanwhile is never taken for the end of the next one.
#include <SDL.h>
#include <SDL_mixer.h>

#include <QObject>
#include <atomic>
#include <fstream>

#include "platform/sound/media_player.h"
#include "platform/sound/sdl_back_end.h"
#include "platform/sound/sound_devices.h"

namespace kelmora::platform {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkSize = 2048;

class SdlMediaPlayer;

// SDL_mixer has one music stream and a hook without user data: the player
// that plays is remembered here, set and cleared only while no hook runs.
SdlMediaPlayer* playingPlayer = nullptr;

class SdlMediaPlayer final : public MediaPlayer {
  public:
    ~SdlMediaPlayer() override {
        Close();
        if (audioOpen_) {
            Mix_CloseAudio();
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }

    void Open(const std::string& fileName) override {
        Close();
        std::ifstream probe(fileName, std::ios::binary);
        if (!probe) throw MediaError("找不到音乐文件：" + fileName);
        fileName_ = fileName;
        mode_ = MediaMode::Stopped;
    }

    void Play() override {
        if (mode_ == MediaMode::NotOpen) throw MediaError("没有打开音乐文件");
        openAudio();
        if (music_ == nullptr) {
            music_ = Mix_LoadMUS(fileName_.c_str());
            if (music_ == nullptr) {
                throw MediaError("无法播放音乐文件：" + fileName_ + "\n" + SDL_GetError());
            }
        }
        ++playNumber_;
        // Installing the hook takes the audio lock, which publishes the player.
        playingPlayer = this;
        Mix_HookMusicFinished(&SdlMediaPlayer::finishedOnAudioThread);
        if (Mix_PlayMusic(music_, 1) != 0) {
            throw MediaError("无法播放音乐文件：" + fileName_ + "\n" + SDL_GetError());
        }
        mode_ = MediaMode::Playing;
    }

    void Close() override {
        if (audioOpen_) {
            // Unhooked first (under the audio lock, so no hook runs after
            // this): halting would report an end of its own.
            Mix_HookMusicFinished(nullptr);
            playingPlayer = nullptr;
            Mix_HaltMusic();
        }
        if (music_ != nullptr) {
            Mix_FreeMusic(music_);
            music_ = nullptr;
        }
        ++playNumber_;
        fileName_.clear();
        mode_ = MediaMode::NotOpen;
    }

    MediaMode Mode() const override { return mode_; }

  private:
    void openAudio() {
        if (audioOpen_) return;
        // SDL would otherwise turn SIGINT and SIGTERM into events nobody
        // reads, and the program could no longer be ended from outside.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            throw MediaError(std::string("无法打开声音设备：") + SDL_GetError());
        }
        const std::string soundfont = findSoundfont();
        if (!soundfont.empty()) Mix_SetSoundFonts(soundfont.c_str());
        Mix_Init(MIX_INIT_MID);
        if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kChunkSize) != 0) {
            const std::string reason = SDL_GetError();
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            throw MediaError("无法打开声音设备：" + reason);
        }
        audioOpen_ = true;
    }

    // Runs on SDL's audio thread, with the audio lock held.
    static void SDLCALL finishedOnAudioThread() {
        SdlMediaPlayer* player = playingPlayer;
        if (player == nullptr) return;
        const int play = player->playNumber_.load();
        QMetaObject::invokeMethod(
            &player->context_, [player, play] { player->finished(play); }, Qt::QueuedConnection);
    }

    void finished(int play) {
        if (play != playNumber_ || mode_ != MediaMode::Playing) return;
        mode_ = MediaMode::Stopped;
        notify();
    }

    QObject context_;  ///< lives on the user-interface thread; its queued calls die with it
    bool audioOpen_ = false;
    Mix_Music* music_ = nullptr;
    std::string fileName_;
    MediaMode mode_ = MediaMode::NotOpen;
    std::atomic<int> playNumber_{0};
};

}  // namespace

std::unique_ptr<MediaPlayer> createSdlMediaPlayer() {
    return std::make_unique<SdlMediaPlayer>();
}

}  // namespace kelmora::platform
