// A main window started on a temporary store and data folder, with the
// message boxes it would show collected in messages_ instead: the one
// fixture of every test that drives the main window.
#pragma once

#include <QLineEdit>
#include <QStringList>
#include <QToolButton>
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
    /// playlist and people kept, and the given sound devices (none by
    /// default), counted and the music started in the constructor, so a test
    /// reads them at once; the SDL player and the one-second pause unless a
    /// test changes them.
    app::MainFormEnvironment environment(platform::SoundDeviceCounts devices = {0, 0}) const {
        return app::MainFormEnvironment{.registry = registry(),
                                        .startDir = dataDir(),
                                        .countSoundDevices = [devices] { return devices; },
                                        .userPlaylist = userPlaylist(),
                                        .peopleFile = peopleFile(),
                                        .soundAfterFirstPaint = false};
    }

    /// Starts a main window in environment, after closing the one before.
    app::TMainForm& start(app::MainFormEnvironment environment) {
        form_.reset();
        form_ = std::make_unique<app::TMainForm>(std::move(environment));
        return *form_;
    }

    /// Types the sample birth (1975-08-23, hour 5, solar, as the panel
    /// starts) under name, as a user would, and presses 推算.
    static void calculateSample(const app::TMainForm& form, const QString& name) {
        const auto& ui = form.widgets();
        if (!name.isNull()) ui.e_Name->setText(name);
        ui.e_Year->setText(QStringLiteral("1975"));
        ui.e_Month->setText(QStringLiteral("8"));
        ui.e_Day->setText(QStringLiteral("23"));
        ui.e_Hour->setText(QStringLiteral("5"));
        ui.SpeedButton5->click();
    }

    QStringList messages_;
    std::unique_ptr<app::TMainForm> form_;

  private:
    platform::MessageHandler previousHandler_;
};

}  // namespace kelmora::testing
