// A main window started on a temporary store and data folder, with the
// message boxes it would show collected in messages_ instead: the one
// fixture of every test that drives the main window.
#pragma once

#include <QStringList>
#include <memory>

#include "app/ui/main_form.h"
#include "platform/ui/message_box.h"
#include "tests/app/registry_fixture.h"

namespace kelmora::testing {

class MainFormFixture : public TempStore {
  protected:
    void SetUp() override {
        TempStore::SetUp();
        previousHandler_ = platform::setMessageHandler(
            [this](QWidget*, platform::MessageKind, const QString& text) { messages_ << text; });
    }
    void TearDown() override {
        form_.reset();
        platform::setMessageHandler(previousHandler_);
        platform::setMessageScript({});
        TempStore::TearDown();
    }

    /// A window's surroundings here: this store, data folder, user's
    /// playlist and people kept, and the given sound devices (none by default); the SDL
    /// player and the one-second pause unless a test changes them.
    app::MainFormEnvironment environment(platform::SoundDeviceCounts devices = {0, 0}) const {
        return app::MainFormEnvironment{.registry = registry(),
                                        .startDir = dataDir(),
                                        .countSoundDevices = [devices] { return devices; },
                                        .userPlaylist = userPlaylist(),
                                        .peopleFile = peopleFile()};
    }

    /// Starts a main window in environment, after closing the one before.
    app::TMainForm& start(app::MainFormEnvironment environment) {
        form_.reset();
        form_ = std::make_unique<app::TMainForm>(std::move(environment));
        return *form_;
    }

    QStringList messages_;
    std::unique_ptr<app::TMainForm> form_;

  private:
    platform::MessageHandler previousHandler_;
};

}  // namespace kelmora::testing
