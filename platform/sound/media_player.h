// The invisible media player: opens one music file (wave or MIDI, chosen by
// the decoder from the file itself), plays it once, closes it, and tells the
// user-interface thread when a track has played to its end.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace kelmora::platform {

enum class MediaMode { NotOpen, Stopped, Playing };

/// A player command that failed; what() is a Chinese message for the user.
class MediaError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class MediaPlayer {
  public:
    virtual ~MediaPlayer() = default;

    /// Opens a file (UTF-8 path); throws MediaError when it cannot be read.
    /// Decoding waits for Play, so a file that is opened only to be skipped
    /// needs no decoder.
    virtual void Open(const std::string& fileName) = 0;
    /// Plays the open file once from its start; throws MediaError when it
    /// cannot be decoded or no sound output can be opened.
    virtual void Play() = 0;
    /// Stops and closes the open file, if any. Never throws.
    virtual void Close() = 0;
    virtual MediaMode Mode() const = 0;

    /// Called on the user-interface thread, in the stopped mode, when a
    /// track has played to its end. Closing the player cancels a pending one.
    void setNotify(std::function<void()> notify) { notify_ = std::move(notify); }

  protected:
    void notify() const {
        if (notify_) notify_();
    }

  private:
    std::function<void()> notify_;
};

/// The player on SDL2_mixer (FluidSynth with the installed soundfont for
/// MIDI). The sound output is opened at the first Play and kept until the
/// player is destroyed. Create and use it on the user-interface thread.
std::unique_ptr<MediaPlayer> createMediaPlayer();

}  // namespace kelmora::platform
