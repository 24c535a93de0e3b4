// The background music of the main window: the playlist played in a loop
// through the invisible player MyMedia.
//
// The pause before each track is a timer, so the window keeps painting;
// only one step waits at a time (a PlayNext while one waits replaces it),
// and the close sequence cancels it. A list whose every entry is skipped
// (only MIDI files, no MIDI device) is gone through once, then the music
// stops with one message. Notifications come only from a track that played
// to its end.
#include <QTimer>

#include "app/ui/main_form.h"
#include "platform/ui/message_box.h"

namespace kelmora::app {

using platform::MediaError;
using platform::MediaMode;

void TMainForm::PlayNext() {
    skipsInRow_ = 0;
    musicPause_->start(static_cast<int>(environment_.musicPause.count()));
}

void TMainForm::StopMusic() {
    musicPause_->stop();
    MyMedia->Close();
}

std::vector<std::string> TMainForm::playlist() const {
    std::vector<std::string> entries;
    if (!FMusicList) return entries;  // closed
    for (const QString& entry : *FMusicList) entries.push_back(entry.toStdString());
    return entries;
}

void TMainForm::applyPlaylist(const std::vector<std::string>& entries) {
    if (!FMusicList) return;  // closed
    FMusicList->clear();
    for (const std::string& entry : entries) FMusicList->append(QString::fromStdString(entry));
    FMusicIndex = 0;
    if (FMusicList->isEmpty()) {
        StopMusic();
    } else {
        PlayNext();
    }
}

void TMainForm::MyMediaNotify() {
    if (MyMedia->Mode() == MediaMode::Stopped) PlayNext();
}

void TMainForm::advanceMusicIndex() {
    ++FMusicIndex;
    if (FMusicIndex == FMusicList->size()) FMusicIndex = 0;
}

void TMainForm::playStep() {
    try {
        MyMedia->Close();
        if (FMusicIndex < 0 || FMusicIndex >= FMusicList->size()) {
            throw MediaError("播放列表中没有第 " + std::to_string(FMusicIndex + 1) + " 首曲目");
        }
        const QString fileName = FMusicList->at(FMusicIndex);
        MyMedia->Open(fileName.toStdString());
        advanceMusicIndex();
        if (fileName.toLower().contains(QStringLiteral(".mid")) && !FHasMidi) {
            if (++skipsInRow_ >= FMusicList->size()) {
                platform::showMessage(
                    this,
                    QStringLiteral(
                        "本机没有 MIDI 设备，播放列表中的曲目都无法播放，背景音乐已停止。"),
                    platform::MessageKind::Warning);
                return;
            }
            musicPause_->start(static_cast<int>(environment_.musicPause.count()));
            return;
        }
        MyMedia->Play();
        skipsInRow_ = 0;
    } catch (const std::exception& error) {
        platform::showMessage(this, QString::fromUtf8(error.what()),
                              platform::MessageKind::Warning);
        advanceMusicIndex();
    }
}

}  // namespace kelmora::app
