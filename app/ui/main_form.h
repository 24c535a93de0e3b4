// The main window: top bar, entry panel, picture area and status bar; its
// start-up sequence reads the settings and loads the libraries, its close
// sequence writes the user's choices back.
//
// Its state is its own: other windows see the components through widgets()
// and change the pictures and the music only through the settings dialog's
// interface (SettingsTarget), which the window implements.
//
// 档案 (the people kept): the window opens the file at the first use of 档案
// or of a result window's "保存", never at start-up; a file it cannot use is
// reported once, and both are off for the rest of the run.
//
// Pictures: the window paints its background tiles itself (paintEvent and
// PaintBackground) before any child paints, and never fills itself with its
// window colour first, so nothing is drawn over the tiles. A paint handler is
// all Qt needs for that: the window procedure subclass of the design
// (CreateWnd, DestroyWnd, FOldWndProc, FWndProcHook) has nothing to stand for
// here, and HookWndProc keeps only its scroll rule.
#pragma once

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/resource_module.h"
#include "platform/script.h"
#include "platform/sound/media_player.h"
#include "platform/sound/sound_devices.h"
#include "platform/ui/pictures.h"
#include "settings/ui/settings_target.h"

class QAction;
class QPainter;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTimer;
class QToolButton;

namespace kelmora::platform {
class TUpDown;
}

namespace kelmora::ticker {
class TStatustxt;
}

namespace kelmora::chart {
class TfmResult;
}

struct ChartInfo;

namespace kelmora::people {
class PeopleAccess;
class PeopleStore;
struct KeptBirth;
}  // namespace kelmora::people

namespace kelmora::app {

struct StartupConfig;

/// What the main window takes from its surroundings; tests hand in fakes.
struct MainFormEnvironment {
    std::filesystem::path registry;  ///< the settings store file
    std::filesystem::path startDir;  ///< the program's data folder
    std::function<platform::SoundDeviceCounts()> countSoundDevices;
    /// The media player; empty for the SDL player.
    std::function<std::unique_ptr<platform::MediaPlayer>()> createMediaPlayer = {};
    /// The pause before each track starts.
    std::chrono::milliseconds musicPause{1000};
    std::filesystem::path userPlaylist{};  ///< the user's copy of "Music.set"
    /// The people kept (档案); empty for the user's own file.
    std::filesystem::path peopleFile{};
    /// Sound devices counted and music started after the first paint (at
    /// the latest kSoundStartLatest after the start); false: at once, in
    /// the constructor.
    bool soundAfterFirstPaint = true;
};

/// The environment of a real run: the user's store, the program's data
/// folder, the machine's sound devices, the user's playlist and people kept.
MainFormEnvironment defaultEnvironment();

class TMainForm : public QWidget, public settings::SettingsTarget {
    Q_OBJECT
  public:
    /// The window's components, by their design names.
    struct Ui {
        QFrame* pl_Process = nullptr;
        QLabel* lbTitle = nullptr;
        QLabel* lbVersion = nullptr;
        QToolButton* sbPeople = nullptr;      ///< 档案
        QToolButton* SpeedButton4 = nullptr;  ///< 设置
        QToolButton* sbCalute = nullptr;      ///< 帮助
        QToolButton* SpeedButton1 = nullptr;  ///< 退出
        QFrame* Panel1 = nullptr;
        QFrame* Bevel1 = nullptr;
        QLineEdit* e_Name = nullptr;
        QGroupBox* gbSex = nullptr;
        QRadioButton* rb_Boy = nullptr;
        QRadioButton* rb_Girl = nullptr;
        QGroupBox* gbCalendar = nullptr;
        QRadioButton* rb_Solar = nullptr;
        QRadioButton* rb_Lunar = nullptr;
        QLineEdit* e_Year = nullptr;
        platform::TUpDown* ud_Year = nullptr;
        QLineEdit* e_Month = nullptr;
        platform::TUpDown* ud_Month = nullptr;
        QLineEdit* e_Day = nullptr;
        platform::TUpDown* ud_Day = nullptr;
        QLineEdit* e_Hour = nullptr;
        platform::TUpDown* UpDown1 = nullptr;
        QCheckBox* cb_Inter = nullptr;
        QToolButton* SpeedButton5 = nullptr;  ///< 推算
        QLabel* FrontImage = nullptr;
        QLabel* VornStatus = nullptr;
        QAction* About = nullptr;
        QAction* Exit = nullptr;
        QAction* Caluate = nullptr;
        QList<QAction*> Other;  ///< the action list: About, Exit, Caluate
    };

    explicit TMainForm(MainFormEnvironment environment, QWidget* parent = nullptr);
    ~TMainForm() override;

    const Ui& widgets() const { return ui; }

    /// False when the settings file was found damaged at start: the close
    /// sequence then leaves it untouched.
    bool settingsWritable() const { return settingsWritable_; }

    // What the tests and the window's own parts read.
    bool musicOn() const { return FMusicOn; }
    /// The entry the music plays next.
    std::int32_t musicIndex() const { return FMusicIndex; }
    platform::MediaMode musicMode() const { return MyMedia->Mode(); }
    /// The status text running in the status bar (GBK).
    const std::string& statusText() const { return FStatusText; }

    // The settings dialog's interface.
    std::filesystem::path settingsStore() const override { return environment_.registry; }
    std::filesystem::path dataFolder() const override { return FStartDir; }
    const platform::ResourceModule* resourceLibrary() const override { return FResLib.get(); }
    platform::PictureSource picture(settings::Picture which) const override;
    void setDefaultPictureName(settings::Picture which, const std::string& name) override;
    void applyPicture(settings::Picture which, const platform::PictureSource& source) override;
    bool hasSoundDevice() const override { return FHasWave || FHasMidi; }
    std::vector<std::string> playlist() const override;
    void applyPlaylist(const std::vector<std::string>& entries) override;
    const script::Converter& shownScript() const override { return FScript; }
    const script::Converter& applyScript(script::Script script) override;

  public slots:
    void rb_BoyClick();
    void rb_GirlClick();
    void rb_SolarClick();
    void rb_LunarClick();
    void e_YearChange();
    void e_MonthChange();
    void cb_InterClick();
    void CaluateExecute();
    void AboutExecute();
    void ExitExecute();
    void SpeedButton4Click();
    void MyMediaNotify();
    /// 档案: the people kept, in their own window over this one.
    void sbPeopleClick();
    /// Fills the entry panel with a person kept and presses "推算".
    void OpenPerson(const kelmora::people::KeptBirth& birth);

  protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Operations of the music, pictures and ticker.

    /// Shows the foreground picture centred in FrontImage at its own size
    /// (unscaled, like the tiles; one larger than the area shows its middle),
    /// its bottom-left pixel's colour left out so the tiles show through. A
    /// picture that cannot be loaded leaves the area empty and is reported
    /// once.
    void ApplyFront();
    /// Tiles the background picture over the client area from its top-left
    /// corner, unscaled; without one, the window colour. The picture is read
    /// again only when its source changed.
    void PaintBackground(QPainter& painter);
    void PlayNext();
    /// Silences the music: the pending step is cancelled and the player
    /// closed (the settings dialog applying an empty playlist).
    void StopMusic();
    void StartScroll();

    void FormCreate();
    void createDesign();
    void createTopBar();
    void createEntryPanel();
    /// What the start-up reads from disk, on another thread (main_form.cpp).
    struct StartupFiles;
    static StartupFiles readStartupFiles(const std::filesystem::path& registry,
                                         const std::filesystem::path& startDir,
                                         const std::filesystem::path& userPlaylist);
    void startUp(StartupFiles files);
    void startSound();
    void FormClose();
    void calculate();
    /// A result window for info, composed and sized over this window, not
    /// yet shown.
    std::unique_ptr<chart::TfmResult> composeResultWindow(const ChartInfo& info);
    /// Composes and draws a result window once, off screen, for a sample
    /// birth, and discards it: the first "推算" then finds the fonts, glyphs
    /// and pictures of a result window ready and shows it in about a third
    /// of the time. Run once, a little after the first paint.
    void prepareResultWindow();
    void updateLeapMonth(bool withYearTest);
    void placeOnScreen();
    void playStep();
    void advanceMusicIndex();
    void stopMusicAndTicker();
    void firstRunStep(const StartupConfig& config);
    /// The people kept, opened at the first use; null (after one message)
    /// when they cannot be used now. A file found unusable turns 档案 and
    /// 保存 off for the run.
    people::PeopleStore* peopleStore();
    /// "保存" of a result window: keeps birth, and says what came of it.
    void keepPerson(chart::TfmResult& result, const people::KeptBirth& birth);
    platform::PictureCache& pictureCache(bool background);
    void notePictureProblem(bool background, const platform::PictureSource& source,
                            const QString& problem);
    void showPictureProblems();

    MainFormEnvironment environment_;
    Ui ui;
    std::unique_ptr<platform::MediaPlayer> MyMedia;  ///< invisible

    // State shared by the entry panel, the music and the pictures, in the
    // order of the design. Paths are UTF-8.
    std::int32_t FSound = 1;
    bool FMusicOn = false;
    bool FUseDefaultBack = false;
    bool FUseDefaultFront = false;
    bool FHasWave = false;
    bool FHasMidi = false;
    std::string FDefaultBackName;
    std::string FDefaultFrontName;
    std::string FBackFile;
    std::string FFrontFile;
    std::unique_ptr<QStringList> FMusicList;
    std::string FStartDir;
    std::int32_t FMusicIndex = 0;
    std::unique_ptr<platform::ResourceModule> FDataLib;
    std::unique_ptr<platform::ResourceModule> FResLib;
    std::string FStatusText;  ///< GBK, in the window's script
    /// The script of the window's texts and of every result window opened
    /// from now on; 简体 until the stored one ("Frame"/"Script") is loaded
    /// after the first paint.
    script::Converter FScript;

    bool settingsWritable_ = true;
    bool closed_ = false;
    std::string statusDesignText_;                ///< the status text as the library has it
    std::optional<script::Script> storedScript_;  ///< applied after the first paint
    /// What startSound takes from the settings; set until it has run.
    struct SoundStart {
        std::string musicList;  ///< the playlist's path (UTF-8)
        std::int32_t musicIndex = 0;
    };
    std::optional<SoundStart> soundStart_;
    static constexpr std::chrono::milliseconds kSoundStartLatest{2000};
    /// From the first paint to loading the sound back end.
    static constexpr std::chrono::milliseconds kSoundAfterPaint{250};
    /// From the first paint to preparing a result window, after the sound.
    static constexpr std::chrono::milliseconds kPrepareResultAfterPaint{400};
    bool painted_ = false;  ///< what follows the first paint has been scheduled
    std::unique_ptr<ticker::TStatustxt> ticker_;  ///< StatusTicker while it runs
    QTimer* musicPause_ = nullptr;                ///< the pause before the pending step
    int skipsInRow_ = 0;                          ///< entries skipped since PlayNext
    std::unique_ptr<platform::PictureCache> backPicture_;
    std::unique_ptr<platform::PictureCache> frontPicture_;
    QStringList pictureProblems_;
    bool pictureProblemsPending_ = false;
    std::unique_ptr<people::PeopleAccess> FPeople;  ///< 档案, opened at the first use
    QPointer<QWidget> peopleWindow_;                ///< the 档案 window while open
};

}  // namespace kelmora::app
