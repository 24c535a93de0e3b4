#include "app/ui/main_form.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <future>
#include <utility>

#include "app/data_dir.h"
#include "app/first_run.h"
#include "app/installed_values.h"
#include "app/startup_config.h"
#include "app/ui/help_window.h"
#include "chart/script_words.h"
#include "chart/ui/result_form.h"
#include "people/people_access.h"
#include "people/people_store.h"
#include "platform/gbk_qt.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "platform/ui/application_look.h"
#include "platform/ui/error_report.h"
#include "platform/ui/message_box.h"
#include "platform/ui/scaling.h"
#include "platform/ui/script_widgets.h"
#include "settings/ui/set_form.h"
#include "ticker/ui/statustxt.h"

namespace kelmora::app {

using platform::MessageKind;
using platform::showMessage;

MainFormEnvironment defaultEnvironment() {
    return MainFormEnvironment{.registry = platform::defaultRegistryPath(),
                               .startDir = programDataDir(),
                               .countSoundDevices = platform::countSoundDevices,
                               .userPlaylist = userPlaylistPath(),
                               .peopleFile = people::defaultPeopleFile()};
}

// What the start-up reads from disk, nothing of the window: the settings
// (a setting of the wrong type throws, as it does on the window's thread),
// both libraries, and the two pictures the first paint shows.
struct TMainForm::StartupFiles {
    StartupConfig config;
    std::unique_ptr<platform::ResourceModule> data;
    std::unique_ptr<platform::ResourceModule> resources;
    platform::PictureCache::Preloaded front;
    platform::PictureCache::Preloaded back;
};

TMainForm::StartupFiles TMainForm::readStartupFiles(const std::filesystem::path& registry,
                                                    const std::filesystem::path& startDir,
                                                    const std::filesystem::path& userPlaylist) {
    StartupFiles files;
    files.config = readStartupConfig(registry, InstalledValues(startDir, userPlaylist));
    const StartupConfig& config = files.config;
    files.data = platform::ResourceModule::load(config.methd);
    files.resources = platform::ResourceModule::load(config.resource);
    files.front = platform::PictureCache::preload(
        {config.useDefaultFront, config.defaultFrontName, config.frontFile},
        files.resources.get());
    files.back = platform::PictureCache::preload(
        {config.useDefaultBack, config.defaultBackName, config.backFile}, files.resources.get());
    return files;
}

// A start-up that throws (a setting of the wrong type) leaves nothing
// running: the members undo themselves, the ticker's thread included.
TMainForm::TMainForm(MainFormEnvironment environment, QWidget* parent)
    : QWidget(parent),
      environment_(std::move(environment)),
      FPeople(std::make_unique<people::PeopleAccess>(environment_.peopleFile.empty()
                                                         ? people::defaultPeopleFile()
                                                         : environment_.peopleFile)) {
    setWindowTitle(QStringLiteral("Kelmora"));
    // The settings, the libraries and the pictures are read on another
    // thread while the controls are made and measured.
    std::future<StartupFiles> files =
        std::async(std::launch::async, &TMainForm::readStartupFiles, environment_.registry,
                   environment_.startDir, environment_.userPlaylist);
    createDesign();
    FormCreate();
    startUp(files.get());
}

TMainForm::~TMainForm() {
    stopMusicAndTicker();
    // The 档案 window works on the store: it goes before the store does.
    delete peopleWindow_.data();
}

void TMainForm::FormCreate() {
    FMusicList = std::make_unique<QStringList>();
    MyMedia = environment_.createMediaPlayer ? environment_.createMediaPlayer()
                                             : platform::createMediaPlayer();
    MyMedia->setNotify([this] { MyMediaNotify(); });
    musicPause_ = new QTimer(this);
    musicPause_->setSingleShot(true);
    connect(musicPause_, &QTimer::timeout, this, &TMainForm::playStep);
    // The thread starts at once and idles until StartScroll. Owned here, so
    // even a start-up that fails leaves no thread behind.
    ticker_ = std::make_unique<ticker::TStatustxt>(/*CreateSuspended=*/false,
                                                   /*freeOnTerminate=*/false);
    ticker::StatusTicker = ticker_.get();
}

// Stops the music and the pending step, and the ticker, so no thread
// outlives the window.
void TMainForm::stopMusicAndTicker() {
    if (musicPause_ != nullptr) musicPause_->stop();
    if (MyMedia) MyMedia->Close();
    // Ending the ticker waits for its thread and clears StatusTicker.
    ticker_.reset();
}

// Start-up sequence: settings, libraries, first run, pictures, status text,
// scaling; then, once the window is on screen, the running status text, sound
// devices and music.
void TMainForm::startUp(StartupFiles files) {
    // The data folder is found, not typed: its path is used as it is.
    FStartDir = environment_.startDir.string();

    const StartupConfig& config = files.config;
    if (!config.storeProblem.empty()) {
        // Said once, here; nothing else at start-up repeats it.
        settingsWritable_ = false;
        showMessage(this,
                    QString::fromUtf8(config.storeProblem) +
                        QStringLiteral("\n\n程序将使用安装时的设置运行，退出时不会改写该文件，"
                                       "也不会改动播放列表。"),
                    MessageKind::Warning);
    }

    FDataLib = std::move(files.data);
    if (!FDataLib) showMessage(this, QStringLiteral("找不到数据文件"), MessageKind::Warning);
    FResLib = std::move(files.resources);
    if (!FResLib) showMessage(this, QStringLiteral("找不到资源文件"), MessageKind::Warning);

    FBackFile = config.backFile;
    FUseDefaultBack = config.useDefaultBack;
    FDefaultBackName = config.defaultBackName;
    FFrontFile = config.frontFile;
    FUseDefaultFront = config.useDefaultFront;
    FDefaultFrontName = config.defaultFrontName;

    firstRunStep(config);
    FSound = config.sound;

    pictureCache(false).adopt(std::move(files.front));
    pictureCache(true).adopt(std::move(files.back));
    ApplyFront();

    // The status text starts moving after the first paint (see paintEvent).
    FStatusText = FResLib ? FResLib->LoadString(0, 1100) : std::string();
    statusDesignText_ = FStatusText;
    if (config.script != script::Script::Hans) storedScript_ = config.script;

    platform::scaleBy(this, platform::screenScaleFactor(this));
    placeOnScreen();

    // Asking the audio system loads the sound back end, which takes longer
    // than drawing the window: the devices are counted and the music started
    // once the window is on screen (see paintEvent).
    soundStart_ = SoundStart{config.musicList, config.music};
    if (!environment_.soundAfterFirstPaint) {
        startSound();
    } else {
        // A window that is never painted (hidden, or shown where nothing
        // draws it) still gets its music.
        QTimer::singleShot(kSoundStartLatest, this, &TMainForm::startSound);
    }
}

// Counts the sound devices and starts the music of the stored playlist; the
// second half of the start-up, run once.
void TMainForm::startSound() {
    if (!soundStart_ || closed_) return;
    const SoundStart start = *std::exchange(soundStart_, std::nullopt);
    const platform::SoundDeviceCounts devices = environment_.countSoundDevices
                                                    ? environment_.countSoundDevices()
                                                    : platform::SoundDeviceCounts{};
    FHasWave = devices.wave != 0;
    FHasMidi = devices.midi != 0;
    FMusicOn = FSound == 1 && (FHasWave || FHasMidi);
    if (FSound == 1 && !devices.problem.empty()) {
        // A broken installation, not a machine without sound: said once.
        showMessage(this, QString::fromStdString(devices.problem + "\n\n本次运行没有音乐。"),
                    MessageKind::Warning);
    }

    if (FMusicOn) {
        try {
            const auto lines = loadPlaylist(start.musicList);
            for (const std::string& line : lines) FMusicList->append(QString::fromUtf8(line));
            FMusicIndex = start.musicIndex;
            if (FMusicIndex < 0 || FMusicIndex >= FMusicList->size()) FMusicIndex = 0;
            PlayNext();
        } catch (const std::runtime_error& error) {
            // A playlist that is gone silences the music, not the program.
            FMusicOn = false;
            FMusicIndex = 0;
            showMessage(this, QString::fromUtf8(error.what()), MessageKind::Warning);
        }
    }
}

// The first-run set-up makes the user's playlist only where none exists, and
// with a store it cannot trust (whose "Init" it cannot know) it does nothing:
// the store's message has said so.
void TMainForm::firstRunStep(const StartupConfig& config) {
    if (config.init == "1" || !settingsWritable_) return;
    // A missing or unreadable playlist must not keep the program from
    // starting: the set-up is skipped and tried again at the next start.
    try {
        FirstRunSetup(FStartDir, environment_.userPlaylist);
        markFirstRunDone(environment_.registry);
    } catch (const std::runtime_error& error) {
        showMessage(this, QString::fromUtf8(error.what()), MessageKind::Warning);
    }
}

void TMainForm::placeOnScreen() {
    // Full screen without a frame. Without a window manager "maximized"
    // does nothing, so the window takes the screen's size itself.
    if (const QScreen* screen =
            this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        setGeometry(screen->geometry());
    }
    move(0, 0);
    setWindowState(Qt::WindowMaximized);
}

void TMainForm::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}

// Close sequence: music, ticker, libraries, then the user's choices.
void TMainForm::FormClose() {
    if (closed_) return;
    closed_ = true;
    stopMusicAndTicker();
    FMusicList.reset();
    // The result windows borrow the resource library: they go before it does.
    qDeleteAll(findChildren<chart::TfmResult*>(QString(), Qt::FindDirectChildrenOnly));
    FDataLib.reset();
    FResLib.reset();
    if (settingsWritable_) {
        // Music off means the index was never taken from the store: 0 goes
        // back. Closed before the music could start, the stored index stays.
        const int musicIndex = soundStart_ && FSound == 1 ? soundStart_->musicIndex : FMusicIndex;
        const std::string problem = writeCloseSettings(
            environment_.registry, CloseSettings{FBackFile, FFrontFile, FSound, musicIndex});
        if (!problem.empty()) {
            showMessage(this,
                        QStringLiteral("无法保存设置。\n%1\n本次的图片与音乐选择未能保存。")
                            .arg(QString::fromUtf8(problem)),
                        MessageKind::Warning);
        }
    }
}

const script::Converter& TMainForm::applyScript(script::Script script) {
    script::Loaded loaded = chart::loadDisplayScript(script);
    if (!loaded.converter) {
        showMessage(this, QString::fromStdString(loaded.problem + "；仍以简体显示"),
                    MessageKind::Warning);
        loaded.converter = script::Converter();
    }
    FScript = *loaded.converter;
    platform::setMessageScript(FScript);
    platform::installQtChineseTranslations(FScript.script());
    platform::showInScript(this, FScript);
    FStatusText = FScript.convert(statusDesignText_);
    StartScroll();
    return FScript;
}

void TMainForm::StartScroll() {
    if (ticker_ != nullptr) ticker_->StartScroll(FStatusText, ui.VornStatus);
}

void TMainForm::ExitExecute() {
    close();
}

void TMainForm::AboutExecute() {
    showHelpContents(this,
                     QString::fromUtf8((std::filesystem::path(FStartDir) / "Plovorn.HLP").string()),
                     FScript);
}

void TMainForm::SpeedButton4Click() {
    platform::reportingErrors(this, [this] {
        settings::TfmSet dialog(*this, this);
        dialog.exec();
    });
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    // Key preview: Enter moves the focus on as Tab would and types nothing.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // As Tab does: the control reached shows its keyboard focus frame.
            window()->setAttribute(Qt::WA_KeyboardFocusChange);
            focusNextChild();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace kelmora::app
