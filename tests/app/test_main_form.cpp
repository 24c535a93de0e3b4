// The main window driven through its widgets on the offscreen platform: the
// start-up and close sequences against a temporary store, the entry panel,
// and the calculation request opening result windows.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTextEdit>
#include <QToolButton>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "app/startup_config.h"
#include "app/ui/main_form.h"
#include "chart/ui/board_view.h"
#include "chart/ui/result_form.h"
#include "platform/atomic_file.h"
#include "platform/gbk.h"
#include "platform/gbk_qt.h"
#include "platform/settings_store.h"
#include "platform/ui/message_box.h"
#include "tests/app/main_form_fixture.h"
#include "tests/platform/small_tmpfs.h"
#include "tests/support/scoped_env.h"
#include "ticker/ui/statustxt.h"

namespace kelmora::app {
namespace {

using chart::TfmResult;
using platform::kVorn20Key;
using platform::RegIniFile;

// Every window here starts with a three-entry Music.set in the data folder and collects its
// message boxes through the base fixture.
class MainForm : public kelmora::testing::MainFormFixture {
  protected:
    void SetUp() override {
        MainFormFixture::SetUp();
        writeFile(dataDir() / "Music.set", "a.mid\r\nb.wav\r\nc.mid\r\n");
    }

    // values must be CRLF-terminated lines in registry-export syntax; they land under the Frame
    // key.
    void writeFrame(const std::string& values) {
        writeStore("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vorn\\Vorn2.0\\Frame]\r\n" + values);
    }

    // No devices by default, so the music starts only in tests that pass device counts.
    TMainForm& start(platform::SoundDeviceCounts devices = {0, 0}) {
        return MainFormFixture::start(environment(devices));
    }
    TMainForm& start(MainFormEnvironment with) { return MainFormFixture::start(std::move(with)); }

    // Direct children only: the result windows are the main window's children, and widgets of that
    // type nested deeper are not counted.
    QList<TfmResult*> results() const {
        return form_->findChildren<TfmResult*>(QString(), Qt::FindDirectChildrenOnly);
    }
};

// Three Init values other than "1" (missing, "0" and a non-number) each trigger the first-run
// set-up. It rewrites each data-folder entry as a full path: "a.mid" becomes dataDir +
// "/Music/a.mid\r\n". It then stores Init as "1".
TEST_F(MainForm, FirstRunWritesTheUsersPlaylistAndMarksItDone) {
    for (const std::string init : {"", "\"Init\"=\"0\"\r\n", "\"Init\"=\"yes\"\r\n"}) {
        writeFrame(init);
        writeFile(dataDir() / "Music.set", "a.mid\r\n");
        // Removed each round, so every round checks a fresh write of the user's playlist.
        std::filesystem::remove(userPlaylist());
        start();
        EXPECT_EQ(readFile(userPlaylist()), dataDir().string() + "/Music/a.mid\r\n") << init;
        EXPECT_EQ(readFile(dataDir() / "Music.set"), "a.mid\r\n") << "the data folder is only read";
        EXPECT_EQ(RegIniFile(registry(), kVorn20Key).ReadString("Frame", "Init", ""), "1") << init;
        form_.reset();
    }
    // With Init now "1", a playlist the user wrote is left as it is.
    writeFile(userPlaylist(), "/mine/x.wav\r\n");
    start();
    EXPECT_EQ(readFile(userPlaylist()), "/mine/x.wav\r\n") << "Init is 1 now: no second set-up";
}

// With no Music.set to copy, one message names the file and Init stays "0", so the set-up runs
// again at the next start.
TEST_F(MainForm, MissingPlaylistAtFirstRunIsReportedAndRetriedNextTime) {
    std::filesystem::remove(dataDir() / "Music.set");
    writeFrame("");
    start();
    EXPECT_EQ(messages_.filter(QStringLiteral("Music.set")).size(), 1);
    EXPECT_EQ(RegIniFile(registry(), kVorn20Key).ReadString("Frame", "Init", "0"), "0");
}

// The store names neither library and the data folder holds neither, so both are reported. The
// window still starts, with no status text and the library's default pictures by name.
TEST_F(MainForm, MissingLibrariesAreReportedAndStartUpGoesOn) {
    writeFrame("\"Init\"=\"1\"\r\n");
    start();
    EXPECT_TRUE(messages_.contains(QStringLiteral("找不到数据文件")));
    EXPECT_TRUE(messages_.contains(QStringLiteral("找不到资源文件")));
    EXPECT_EQ(form_->statusText(), "");
    EXPECT_TRUE(form_->picture(settings::Picture::Back).fromLibrary);
    EXPECT_EQ(form_->picture(settings::Picture::Front).name, "frontbmp");
}

// The store has Sound 1, a stored track of 3 and a three-entry list. With no device the music
// stays off. With one device it plays from index 0, because 3 is past the last index, 2.
TEST_F(MainForm, MusicIsOnOnlyWithSoundAndADevice) {
    const std::string playlist = (dataDir() / "Music.set").string();
    writeStore(
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vorn\\Vorn2.0]\r\n\"MusicList\"=\"" + playlist +
        "\"\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vorn\\Vorn2.0\\Frame]\r\n\"Init\"=\"1\"\r\n"
        "\"Sound\"=\"1\"\r\n\"Music\"=\"3\"\r\n");
    start({0, 0});
    EXPECT_FALSE(form_->musicOn()) << "no device";
    form_.reset();

    start({1, 0});
    EXPECT_TRUE(form_->musicOn());
    EXPECT_EQ(form_->playlist().size(), 3u);
    EXPECT_EQ(form_->musicIndex(), 0) << "a stored index past the list starts at 0";
}

// Without its sound back end the program runs silent and says why, once;
// with the music off it has nothing to say.
TEST_F(MainForm, AMissingSoundBackEndIsReportedWhenMusicIsOn) {
    // The back end's problem is said only when Sound asks for music: once for "1", never for "0".
    // The music is off either way.
    for (const char* sound : {"1", "0"}) {
        writeFrame(std::string("\"Init\"=\"1\"\r\n\"Sound\"=\"") + sound + "\"\r\n");
        MainFormEnvironment broken = environment();
        broken.countSoundDevices = [] {
            return platform::SoundDeviceCounts{.problem = "找不到声音模块 kelmora-sound.so"};
        };
        messages_.clear();
        start(std::move(broken));
        EXPECT_FALSE(form_->musicOn());
        EXPECT_EQ(messages_.filter(QStringLiteral("kelmora-sound.so")).size(),
                  std::string(sound) == "1" ? 1 : 0)
            << "Sound=" << sound << ": " << messages_.join(u'|').toStdString();
    }
}

// With Sound 0 the close writes Music back as 0 although it was stored as 2. A Back of blanks is
// written back empty, and the "?" default shows that the key still exists.
TEST_F(MainForm, SoundOffWritesSoundAndIndexZeroBack) {
    writeFrame("\"Init\"=\"1\"\r\n\"Sound\"=\"0\"\r\n\"Music\"=\"2\"\r\n\"Back\"=\"  \"\r\n");
    start({1, 1});
    EXPECT_FALSE(form_->musicOn());
    form_->close();
    const RegIniFile frame(registry(), kVorn20Key);
    EXPECT_EQ(frame.ReadString("Frame", "Sound", ""), "0");
    EXPECT_EQ(frame.ReadString("Frame", "Music", ""), "0");
    EXPECT_EQ(frame.ReadString("Frame", "Back", "?"), "");
}

// A MusicList that points nowhere gives one message naming list.set and turns off only the music.
TEST_F(MainForm, MissingPlaylistWithMusicOnSilencesOnlyTheMusic) {
    writeStore(
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vorn\\Vorn2.0]\r\n\"MusicList\"=\"/nowhere/"
        "list.set\"\r\n\r\n"
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vorn\\Vorn2.0\\Frame]\r\n\"Init\"=\"1\"\r\n");
    start({1, 1});
    EXPECT_FALSE(form_->musicOn());
    EXPECT_EQ(messages_.filter(QStringLiteral("list.set")).size(), 1);
}

// A store the program cannot read: the user's playlist survives, the store
// is left as it is, and the program works on the installer's values and the
// data folder, saying once which file is wrong and how to mend it.
TEST_F(MainForm, ADamagedStoreLeavesThePlaylistAndTheStoreAndRunsOnTheInstallersValues) {
    // keys ends inside the Frame key, so the text cases append their lines to an otherwise valid
    // store.
    const std::string keys =
        "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vorn]\r\n"
        "\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vorn\\Vorn2.0\\Frame]\r\n";
    struct Case {
        const char* why;
        std::function<void(const std::filesystem::path&)> make;
    };
    const auto text = [](std::string content) {
        return [content](const std::filesystem::path& f) {
            std::ofstream(f, std::ios::binary) << content;
        };
    };
    // Seven unreadable stores: four by their content, and three where the path is not a regular
    // file at all.
    const Case cases[] = {
        {"cut in the middle of a line", text(keys + "\"Init\"=\"1")},
        {"garbage", text("\x89PNG\r\n\x1a\n\x00\x00garbage")},
        {"UTF-16 with its byte-order mark", text(std::string("\xFF\xFEW\0i\0n\0d\0o\0w\0s\0", 16))},
        {"one bad line among good ones", text(keys + "\"Init\"=\"1\"\r\nnot a line\r\n")},
        {"a folder", [](const std::filesystem::path& f) { std::filesystem::create_directory(f); }},
        {"a link to itself",
         [](const std::filesystem::path& f) { std::filesystem::create_symlink(f.filename(), f); }},
        {"a pipe", [](const std::filesystem::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }},
    };
    // Both libraries are placed in the data folder, so the only message expected is the store's
    // own.
    std::filesystem::copy_file(KELMORA_READING_FIXTURE, dataDir() / "kelmora.res");
    std::filesystem::copy_file(KELMORA_READING_FIXTURE, dataDir() / "kelmora-data.res");
    std::filesystem::create_directories(userPlaylist().parent_path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // remove_all, because an earlier case may have left a folder or a link at this path.
        std::filesystem::remove_all(registry());
        c.make(registry());
        writeFile(userPlaylist(), "/mine/x.wav\r\n");
        // symlink_status reports the link itself rather than following it; only a regular file's
        // bytes are compared after the close.
        const auto type = std::filesystem::symlink_status(registry()).type();
        const std::string before =
            type == std::filesystem::file_type::regular ? readFile(registry()) : std::string();
        messages_.clear();

        TMainForm& f = start({1, 1});
        EXPECT_EQ(messages_.filter(QString::fromStdString(registry().string())).size(), 1)
            << messages_.join(u'|').toStdString();
        EXPECT_EQ(messages_.filter(QStringLiteral("修复方法")).size(), 1);
        EXPECT_TRUE(messages_.filter(QStringLiteral("找不到")).isEmpty())
            << "no library is missing: the data folder has both\n"
            << messages_.join(u'|').toStdString();
        EXPECT_NE(f.resourceLibrary(), nullptr);
        EXPECT_EQ(f.playlist().size(), 1u) << "the user's playlist is read";
        // An unreadable store is marked not writable, and the checks after close expect it
        // untouched.
        EXPECT_FALSE(f.settingsWritable());

        // Only the year is changed; the panel's other start values complete a valid birth, so a
        // result window opens on the installer's values.
        f.widgets().e_Year->setText(QStringLiteral("1975"));
        f.widgets().SpeedButton5->click();
        ASSERT_EQ(results().size(), 1);
        EXPECT_EQ(results().front()->FSettings().VornEnd, chart::kVornRules.end)
            << "the installer's rule ranges: real texts";
        EXPECT_TRUE(results().front()->widgets().PageControl1->isTabVisible(4));

        f.close();
        form_.reset();
        EXPECT_EQ(readFile(userPlaylist()), "/mine/x.wav\r\n");
        // The store's kind (file, folder, link or pipe) is the same after the close as before it.
        EXPECT_EQ(std::filesystem::symlink_status(registry()).type(), type);
        if (type == std::filesystem::file_type::regular) {
            EXPECT_EQ(readFile(registry()), before);
        }
    }
}

// A settings folder that cannot be written: "Init" never becomes "1", and
// the playlist saved in the settings dialog still survives every start.
TEST_F(MainForm, AReadOnlySettingsFolderNeverCostsThePlaylist) {
    // Needs a tmpfs that can be made read-only; where none can be mounted, the test skips rather
    // than fails.
    kelmora::testing::SmallTmpfs tmpfs;
    const std::filesystem::path folder = registry().parent_path() / "settings";
    if (!tmpfs.mount(folder, 256 * 1024)) GTEST_SKIP() << "no tmpfs can be mounted here";
    const std::filesystem::path store = folder / "registry.reg";
    writeFile(store,
              "Windows Registry Editor Version 5.00\r\n\r\n"
              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vorn\\Vorn2.0\\Frame]\r\n\"Init\"=\"0\"\r\n");
    // Read-only only after the store is written, so its Init is "0" at every start.
    ASSERT_TRUE(tmpfs.makeReadOnly());
    std::filesystem::create_directories(userPlaylist().parent_path());
    writeFile(userPlaylist(), "/mine/x.wav\r\n");
    // Two starts on the same read-only store: because Init stays "0", the first-run path is met at
    // both, and the user's playlist must come through unchanged each time.
    for (int start = 0; start < 2; ++start) {
        form_ = std::make_unique<TMainForm>(
            MainFormEnvironment{.registry = store,
                                .startDir = dataDir(),
                                .countSoundDevices = [] { return platform::SoundDeviceCounts{}; },
                                .userPlaylist = userPlaylist()});
        messages_.clear();
        form_->close();
        form_.reset();
        EXPECT_EQ(messages_.filter(QStringLiteral("文件系统是只读的")).size(), 1)
            << "the close says why it could not save: " << messages_.join(u'|').toStdString();
        EXPECT_EQ(readFile(userPlaylist()), "/mine/x.wav\r\n");
    }
}

// What writers killed mid-write left in the settings folder and the user's
// data folder goes once the window has painted; nothing else does.
TEST_F(MainForm, TheFirstPaintIsFollowedByTidyingUpDeadWritersFiles) {
    // The stale files carry the temporary-name stem of the store and of the playlist. The kept
    // ones have look-alike names, a tilde backup and a dot-prefixed name, that the tidying must
    // not match.
    writeFrame("\"Init\"=\"1\"\r\n");
    std::filesystem::create_directories(userPlaylist().parent_path());
    const std::vector<std::filesystem::path> stale{
        registry().parent_path() / (platform::temporaryNameStem("registry.reg") + "Ab12Cd"),
        userPlaylist().parent_path() / (platform::temporaryNameStem("Music.set") + "Ab12Cd")};
    const std::vector<std::filesystem::path> kept{
        registry().parent_path() / "registry.reg~",
        userPlaylist().parent_path() / ".Music.set.Ab12Cd"};
    for (const auto& file : stale) writeFile(file, "left behind");
    for (const auto& file : kept) writeFile(file, "the user's");

    TMainForm& f = start();
    // Nothing is removed at construction; the tidying waits for the first paint.
    for (const auto& file : stale) EXPECT_TRUE(std::filesystem::exists(file)) << "not before";
    f.show();
    // Polls up to 50 × 10 ms = 0.5 s for the tidying after show().
    for (int i = 0; i < 50 && std::filesystem::exists(stale.front()); ++i) {
        QTest::qWait(10);
    }
    for (const auto& file : stale) EXPECT_FALSE(std::filesystem::exists(file)) << file;
    for (const auto& file : kept) EXPECT_TRUE(std::filesystem::exists(file)) << file;
}

// The sound back end loads after the first paint: the devices are counted
// then, and the music starts; a window that is never painted gets them
// a little later; a window closed before keeps the stored track.
TEST_F(MainForm, SoundDevicesAreCountedOnceTheWindowHasPainted) {
    writeStore("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vorn\\Vorn2.0]\r\n\"MusicList\"=\"" +
               (dataDir() / "Music.set").string() +
               "\"\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vorn\\Vorn2.0\\Frame]\r\n"
               "\"Init\"=\"1\"\r\n\"Sound\"=\"1\"\r\n\"Music\"=\"2\"\r\n");
    // Records whether a paint event has reached the window; it returns false so the window still
    // paints.
    struct Painted : QObject {
        bool painted = false;
        bool eventFilter(QObject*, QEvent* event) override {
            painted = painted || event->type() == QEvent::Paint;
            return false;
        }
    };
    Painted paint;
    int counted = 0;
    bool paintedFirst = false;
    MainFormEnvironment deferred = environment();
    deferred.soundAfterFirstPaint = true;
    // Counts the calls and notes whether a paint had already happened when the counting ran.
    deferred.countSoundDevices = [&] {
        ++counted;
        paintedFirst = paint.painted;
        return platform::SoundDeviceCounts{1, 1};
    };

    TMainForm& shown = start(deferred);
    shown.installEventFilter(&paint);
    EXPECT_EQ(counted, 0) << "nothing before the window is on screen";
    EXPECT_FALSE(shown.musicOn());
    shown.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return counted > 0; }, 1000));
    EXPECT_TRUE(paintedFirst);
    EXPECT_TRUE(shown.musicOn());
    // Index 2 is the stored track, within the three-entry list.
    EXPECT_EQ(shown.musicIndex(), 2);
    QTest::qWait(50);
    // Another 50 ms of paints must not count the devices again.
    EXPECT_EQ(counted, 1) << "once, however often the window paints";

    counted = 0;
    // The second window is never shown; the counting must still arrive within 5 s without a paint.
    start(deferred);
    ASSERT_TRUE(QTest::qWaitFor([&] { return counted > 0; }, 5000)) << "never painted";
    EXPECT_TRUE(form_->musicOn());

    // The third window is closed before its deferred start, so Music is saved unchanged as "2".
    start(deferred).close();
    form_.reset();
    EXPECT_EQ(RegIniFile(registry(), kVorn20Key).ReadString("Frame", "Music", ""), "2")
        << "closed before the music started: the stored track stays";
}

// The stored script is applied after the first paint: the window's captions,
// its status text and the result windows opened from then on; the name stays
// as typed, and a window opened before a change keeps its script.
TEST_F(MainForm, TheStoredScriptShowsAfterTheFirstPaint) {
    // The library is the reading fixture, so the status text and the captions have something to
    // convert.
    writeStore(
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vorn\\Vorn2.0]\r\n\"Resource\"=\"" KELMORA_READING_FIXTURE
        "\"\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vorn\\Vorn2.0\\Frame]\r\n\"Init\"=\"1\"\r\n"
        "\"Script\"=\"tw\"\r\n");
    TMainForm& f = start();
    EXPECT_EQ(f.shownScript().script(), script::Script::Hans) << "OpenCC waits for the first paint";
    messages_.clear();  // the fixture's library holds no pictures
    f.show();
    // Polls up to 100 × 10 ms for the script to change after show().
    for (int i = 0; i < 100 && f.shownScript().script() == script::Script::Hans; ++i)
        QTest::qWait(10);
    ASSERT_EQ(f.shownScript().script(), script::Script::Tw);
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join(QStringLiteral("\n")).toStdString();
    const QList<QAbstractButton*> buttons = f.findChildren<QAbstractButton*>();
    const auto shows = [&buttons](const QString& caption) {
        return std::any_of(buttons.begin(), buttons.end(),
                           [&caption](QAbstractButton* b) { return b->text() == caption; });
    };
    EXPECT_TRUE(shows(QStringLiteral("陽曆")));
    // The status text is held in GBK and converted here to compare it with the Tw form.
    EXPECT_EQ(gbk::toQString(f.statusText()), QStringLiteral("測試狀態文字"));

    // Year 2031 is out of range, so the refusal message itself shows in the new script.
    f.widgets().e_Year->setText(QStringLiteral("2031"));
    f.widgets().SpeedButton5->click();
    ASSERT_EQ(messages_.size(), 1);
    EXPECT_EQ(
        messages_.front(),
        QStringLiteral("無法推算，出生日期無效或超界\n\n(有效範圍：1900/01/01 —— 2030/12/31)"))
        << "messages follow the script";
    messages_.clear();

    // The name is typed in simplified characters and stays as typed, while the date's 时 becomes 時.
    calculateSample(f, QStringLiteral("张发"));
    ASSERT_EQ(results().size(), 1);
    TfmResult* traditional = results().front();
    EXPECT_EQ(traditional->widgets().lbName->text(), QStringLiteral("张发"));
    EXPECT_EQ(traditional->widgets().lbSolar->text(), QStringLiteral("1975年8月23日5時"));
    EXPECT_EQ(traditional->widgets().PageControl1->tabText(2).simplified(),
              QStringLiteral("事 業"));
    EXPECT_TRUE(traditional->widgets().MapRich->toPlainText().contains(QStringLiteral("命宮(")));

    // Switching back affects only windows opened afterwards: the first result keeps 時, and the
    // second shows 时.
    f.applyScript(script::Script::Hans);
    EXPECT_EQ(traditional->widgets().lbSolar->text(), QStringLiteral("1975年8月23日5時")) << "kept";
    f.widgets().SpeedButton5->click();
    ASSERT_EQ(results().size(), 2);
    EXPECT_EQ(results().back()->widgets().lbSolar->text(), QStringLiteral("1975年8月23日5时"));
    EXPECT_TRUE(shows(QStringLiteral("阳历"))) << "the design's captions come back";
}

TEST_F(MainForm, MissingTraditionalDataIsSaidOnceAndTheWindowStaysSimplified) {
    // KELMORA_OPENCC_DIR points at a folder without OpenCC data, so hk falls back to Hans with one
    // message.
    writeFrame("\"Init\"=\"1\"\r\n\"Script\"=\"hk\"\r\n");
    ::setenv("KELMORA_OPENCC_DIR", dataDir().c_str(), 1);
    TMainForm& f = start();
    messages_.clear();  // no libraries in this store
    f.show();
    // The variable is unset only after the message arrives or 1 s passes, so the deferred
    // conversion attempt still sees it.
    for (int i = 0; i < 100 && messages_.isEmpty(); ++i) QTest::qWait(10);
    ::unsetenv("KELMORA_OPENCC_DIR");
    ASSERT_EQ(messages_.size(), 1);
    EXPECT_TRUE(messages_.front().contains(QStringLiteral("OpenCC")));
    EXPECT_EQ(f.shownScript().script(), script::Script::Hans);
}

// The leap box is enabled only for a lunar year and month that repeat; its caption then names that
// month.
TEST_F(MainForm, LeapBoxFollowsTheCalendarLibrary) {
    writeFrame("\"Init\"=\"1\"\r\n");
    TMainForm& f = start();
    messages_.clear();
    // 2020 repeats its fourth lunar month.
    f.widgets().rb_Lunar->setChecked(true);
    f.widgets().e_Year->setText(QStringLiteral("2020"));
    f.widgets().e_Month->setText(QStringLiteral("4"));
    EXPECT_TRUE(f.widgets().cb_Inter->isEnabled());
    EXPECT_EQ(f.widgets().cb_Inter->text(), QStringLiteral("闰4月"));
    f.widgets().cb_Inter->setChecked(true);

    // Half-typed or non-numeric years leave the box alone, silently.
    for (const QString& typed : {QStringLiteral("202"), QString(), QStringLiteral("20x0")}) {
        f.widgets().e_Year->setText(typed);
        EXPECT_TRUE(f.widgets().cb_Inter->isEnabled()) << typed.toStdString();
        EXPECT_TRUE(f.widgets().cb_Inter->isChecked()) << typed.toStdString();
    }
    f.widgets().e_Year->setText(QStringLiteral("2020"));

    // Switching to solar disables and unticks the box and restores its plain caption.
    f.widgets().rb_Solar->setChecked(true);
    EXPECT_FALSE(f.widgets().cb_Inter->isEnabled());
    EXPECT_FALSE(f.widgets().cb_Inter->isChecked());
    EXPECT_EQ(f.widgets().cb_Inter->text(), QStringLiteral("闰月"));

    f.widgets().rb_Lunar->setChecked(true);
    // Month 5 is not the repeated one and 13 is out of range; both disable the box without a
    // message.
    f.widgets().e_Month->setText(QStringLiteral("5"));
    EXPECT_FALSE(f.widgets().cb_Inter->isEnabled());
    f.widgets().e_Month->setText(QStringLiteral("13"));
    EXPECT_FALSE(f.widgets().cb_Inter->isEnabled());
    EXPECT_TRUE(messages_.isEmpty());
}

// Ticking colors the enabled caption blue, but once the box is disabled its disabled text color
// must still be the application's grey.
TEST_F(MainForm, ADisabledLeapBoxKeepsItsGreyCaptionAfterItsTicks) {
    writeFrame("\"Init\"=\"1\"\r\n");
    TMainForm& f = start();
    const QColor grey =
        QApplication::palette(f.widgets().cb_Inter).color(QPalette::Disabled, QPalette::WindowText);
    f.widgets().rb_Lunar->setChecked(true);
    f.widgets().e_Year->setText(QStringLiteral("2020"));
    f.widgets().e_Month->setText(QStringLiteral("4"));
    ASSERT_TRUE(f.widgets().cb_Inter->isEnabled());
    for (bool tick : {true, false, true}) f.widgets().cb_Inter->setChecked(tick);
    EXPECT_EQ(f.widgets().cb_Inter->palette().color(QPalette::Active, QPalette::WindowText),
              QColor(Qt::blue));
    f.widgets().rb_Solar->setChecked(true);
    ASSERT_FALSE(f.widgets().cb_Inter->isEnabled());
    EXPECT_EQ(f.widgets().cb_Inter->palette().color(QPalette::Disabled, QPalette::WindowText),
              grey);
}

// Enter moves the focus to the next field in tab order and shows the keyboard focus frame as Tab
// does.
TEST_F(MainForm, EnterMovesTheFocusAlongTheTabOrder) {
    writeFrame("\"Init\"=\"1\"\r\n");
    TMainForm& f = start();
    f.show();
    QApplication::setActiveWindow(&f);
    const std::pair<QWidget*, QWidget*> steps[] = {{f.widgets().e_Name, f.widgets().rb_Boy},
                                                   {f.widgets().e_Year, f.widgets().e_Month},
                                                   {f.widgets().e_Month, f.widgets().e_Day},
                                                   {f.widgets().e_Day, f.widgets().e_Hour}};
    for (const auto& [from, to] : steps) {
        from->setFocus();
        // Cleared before each press, so the check that follows proves the Enter itself set the
        // attribute.
        f.setAttribute(Qt::WA_KeyboardFocusChange, false);
        QTest::keyClick(from, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), to) << from->objectName().toStdString();
        EXPECT_TRUE(f.testAttribute(Qt::WA_KeyboardFocusChange))
            << "the focus frame shows as after Tab";
    }
    // The year still holds its start value, 1900, so Enter typed nothing into it.
    EXPECT_EQ(f.widgets().e_Year->text(), QStringLiteral("1900")) << "Enter types nothing";
    EXPECT_TRUE(f.findChildren<TfmResult*>().isEmpty()) << "Enter never calculates";
}

// An out-of-range year and a 30th of February get the range message; an empty year or a
// non-numeric month get a message quoting what was typed.
TEST_F(MainForm, CalculationRefusesBadInputWithAMessage) {
    writeFrame("\"Init\"=\"1\"\r\n");
    TMainForm& f = start();
    messages_.clear();
    struct Case {
        const char* year;
        const char* month;
        const char* day;
        const char* expected;
    };
    const Case cases[] = {
        {"2031", "1", "1", "无法推算，出生日期无效或超界\n\n(有效范围：1900/01/01 —— 2030/12/31)"},
        {"2001", "2", "30", "无法推算，出生日期无效或超界\n\n(有效范围：1900/01/01 —— 2030/12/31)"},
        {"", "1", "1", "出生年份“”不是有效的数字，请重新输入。"},
        {"1990", "ab", "1", "出生月份“ab”不是有效的数字，请重新输入。"},
    };
    for (const Case& c : cases) {
        f.widgets().e_Year->setText(QString::fromUtf8(c.year));
        f.widgets().e_Month->setText(QString::fromUtf8(c.month));
        f.widgets().e_Day->setText(QString::fromUtf8(c.day));
        // Cleared per case, so each click must produce exactly one message.
        messages_.clear();
        f.widgets().SpeedButton5->click();
        ASSERT_EQ(messages_.size(), 1) << c.year << "-" << c.month;
        EXPECT_EQ(messages_.front(), QString::fromUtf8(c.expected));
    }
    EXPECT_TRUE(results().isEmpty());
}

// Two clicks open two windows. The first covers the main window down to the status bar: its height
// minus the bar's, plus 2.
TEST_F(MainForm, EachCalculationOpensAWindowThatClosingFrees) {
    writeFrame("\"Init\"=\"1\"\r\n");
    TMainForm& f = start();
    calculateSample(f, QStringLiteral("张三"));
    f.widgets().SpeedButton5->click();
    ASSERT_EQ(results().size(), 2);

    TfmResult* first = results().front();
    EXPECT_EQ(first->geometry(),
              QRect(0, 0, f.width(), f.height() - f.widgets().VornStatus->height() + 2));
    EXPECT_EQ(first->widgets().lbSolar->text(), QStringLiteral("1975年8月23日5时"));
    EXPECT_EQ(first->widgets().lbName->text(), QStringLiteral("张三"));
    EXPECT_FALSE(first->widgets().VornRich->toPlainText().isEmpty());

    QPointer<TfmResult> watched(first);
    first->widgets().SpeedButton1->click();
    // Delivers the deleteLater, so the QPointer can observe the deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull());
    EXPECT_EQ(results().size(), 1);

    // The windows borrow the resource library: closing the program frees
    // them before it releases the library.
    QPointer<TfmResult> second(results().front());
    f.close();
    EXPECT_TRUE(second.isNull());
}

// After the first paint a result window is composed and drawn once off
// screen, so that the first 推算 finds its fonts and pictures ready. It must
// leave nothing behind, write nothing and say nothing: a store the result
// window cannot read is said when the user presses 推算, once.
TEST_F(MainForm, AResultWindowIsPreparedOffScreenAndLeavesNothingBehind) {
    // Counts paints of any result window, including the one prepared off screen.
    struct ResultPaints : QObject {
        int count = 0;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Paint && qobject_cast<TfmResult*>(watched)) ++count;
            return false;
        }
    };
    // A readable store lets the preparation compose a window. A RowPerPage stored as a dword, not
    // a string, stops it, and the preparation must then stay silent.
    const struct {
        const char* what;
        std::string store;
        bool composes;
    } cases[] = {
        {"a readable store",
         "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vorn\\Vorn2.0\\Frame]\r\n\"Init\"=\"1\"\r\n", true},
        {"a setting of the wrong type",
         "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vorn\\Vorn2.0\\Frame]\r\n\"Init\"=\"1\"\r\n\r\n"
         "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vorn\\Vorn2.0\\Result]\r\n\"RowPerPage\"=dword:"
         "0000001e\r\n",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeStore(c.store);
        TMainForm& f = start();
        const std::string stored = readFile(registry());
        messages_.clear();
        ResultPaints paints;
        qApp->installEventFilter(&paints);
        f.show();
        if (c.composes) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return paints.count > 0; }, 3000));
        } else {
            // The failing case has no event to wait for, so a fixed 800 ms gives the preparation
            // time to run.
            QTest::qWait(800);
        }
        qApp->removeEventFilter(&paints);
        EXPECT_TRUE(results().isEmpty());
        EXPECT_TRUE(messages_.isEmpty()) << messages_.join(u'\n').toStdString();
        // The store's bytes are compared to prove the preparation wrote nothing.
        EXPECT_EQ(readFile(registry()), stored);

        calculateSample(f, QStringLiteral("张三"));
        // The real 推算 then opens one window, or, in the failing case, none and one message.
        EXPECT_EQ(results().size(), c.composes ? 1 : 0);
        EXPECT_EQ(messages_.size(), c.composes ? 0 : 1);
    }
}

TEST_F(MainForm, KeysGoToTheNewResultNotToTheHiddenFields) {
    writeFrame("\"Init\"=\"1\"\r\n");
    TMainForm& f = start();
    f.show();
    QApplication::setActiveWindow(&f);
    // The full-width digits are accepted: 推算 opens a window, and the focus moves into it, so the
    // keys typed next miss the name field.
    f.widgets().e_Year->setText(
        QStringLiteral("１９７５"));  // full-width digits of a Chinese input method
    f.widgets().e_Name->setFocus();
    f.widgets().SpeedButton5->click();
    ASSERT_EQ(results().size(), 1);
    EXPECT_TRUE(results().front()->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
    EXPECT_EQ(f.widgets().e_Name->text(), QString());
}

// Without Plovorn.HLP the help gives one message; once it exists, a visible browser named
// HelpBrowser shows its contents.
TEST_F(MainForm, HelpOpensAtItsContentsOrSaysItIsMissing) {
    writeFrame("\"Init\"=\"1\"\r\n");
    TMainForm& f = start();
    messages_.clear();
    f.widgets().sbCalute->click();
    ASSERT_EQ(messages_.size(), 1);
    EXPECT_TRUE(messages_.front().startsWith(QStringLiteral("找不到帮助文件")))
        << messages_.front().toStdString();

    writeFile(dataDir() / "Plovorn.HLP",
              "<html><body><a name=\"contents\"></a><h1>目录</h1><p>内容</p></body></html>");
    f.widgets().sbCalute->click();
    auto* browser = f.findChild<QTextBrowser*>(QStringLiteral("HelpBrowser"));
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("目录")));
    EXPECT_TRUE(browser->window()->isVisible());
}

TEST_F(MainForm, ACloseThatCannotWriteSaysSo) {
    // Only the header is written, with neither program key, so the close cannot save and says so
    // once.
    writeStore("", /*withKeys=*/false);
    start();
    messages_.clear();
    form_->close();
    ASSERT_EQ(messages_.size(), 1);
    EXPECT_TRUE(messages_.front().startsWith(QStringLiteral("无法保存设置")))
        << messages_.front().toStdString();
}

// The store names the reading fixture and the installer's rule ranges, with DispMap 1 so the map
// tab shows; KELMORA_TODAY fixes the day for the luck and decade checks.
TEST_F(MainForm, CalculationShowsTheMatchedRulesOnEveryTab) {
    std::string store =
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vorn\\Vorn2.0]\r\n\"Resource\"=\"" KELMORA_READING_FIXTURE
        "\"\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vorn\\Vorn2.0\\Frame]\r\n\"Init\"=\"1\"\r\n\r\n"
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vorn\\Vorn2.0\\Result]\r\n\"DispMap\"=\"1\"\r\n";
    // Each installed range is appended as a string value under the Result key opened just above.
    for (const auto& [name, value] : chart::installedRuleRangeValues())
        store += "\"" + std::string(name) + "\"=\"" + value + "\"\r\n";
    writeStore(store);
    const kelmora::testing::ScopedEnv today("KELMORA_TODAY", "2026-12-12");
    TMainForm& f = start();
    ASSERT_NE(f.resourceLibrary(), nullptr);
    ASSERT_NE(ticker::StatusTicker, nullptr);
    // StatusTicker is global, and its text is ready only after the first paint.
    EXPECT_FALSE(ticker::StatusTicker->FReady()) << "the text waits for the first paint";
    f.show();
    ASSERT_TRUE(QTest::qWaitFor([] { return ticker::StatusTicker->FReady(); }, 10000));
    EXPECT_EQ(gbk::toQString(ticker::StatusTicker->FText), QStringLiteral("测试状态文字"))
        << "string 0 of the library runs in the status bar";
    calculateSample(f, QString());
    ASSERT_EQ(results().size(), 1);
    const TfmResult& r = *results().front();
    // The three tabs each start with the fixture's rule text, indented four spaces.
    for (QTextEdit* tab : {r.widgets().VornRich, r.widgets().LoveRich, r.widgets().PowerRich}) {
        EXPECT_TRUE(tab->toPlainText().startsWith(QStringLiteral("    测试规则")))
            << tab->toPlainText().toStdString();
    }
    const QString luck = r.widgets().LuckRich->toPlainText();
    EXPECT_TRUE(luck.startsWith(QStringLiteral("今年:\n    测试规则"))) << luck.toStdString();
    EXPECT_TRUE(luck.contains(QStringLiteral("\n明年:\n    测试规则"))) << luck.toStdString();
    EXPECT_TRUE(r.widgets().MapRich->toPlainText().startsWith(
        QStringLiteral("命宫(巳):  天相-平  天马-平\n兄弟(辰):")));
    EXPECT_EQ(r.FVerse(), f.resourceLibrary()->LoadString(1000 + 15))
        << "bone weight 三两六钱 is index 15";
    EXPECT_LE(r.FTotalRows(), r.FSettings().RowPerPage);
    EXPECT_TRUE(r.widgets().PageControl1->isTabVisible(4));
    // The board beside the text: 命宫 on 巳, with 天相 its main star.
    const chart::BoardCell& life = r.widgets().board->board().cells[5];
    EXPECT_TRUE(life.isLife);
    ASSERT_EQ(life.mainStars.size(), 1u);
    EXPECT_EQ(gbk::toUtf8(life.mainStars.front().name), "天相");
    // … with the chart's timing on the day the environment gives: age 52, in
    // the 大限 of 财帛 (丑).
    EXPECT_EQ(gbk::toUtf8(life.stemBranch), "辛巳");
    EXPECT_TRUE(r.widgets().board->board().cells[1].isDecade);
    ASSERT_EQ(r.widgets().board->board().decades.size(), 12u);
    EXPECT_TRUE(r.widgets().board->board().decades[4].isCurrent);
}

// A value of the wrong type read when the result window is made is reported
// by the calculation itself; nothing is thrown through Qt.
TEST_F(MainForm, ASettingOfTheWrongTypeStopsTheCalculationWithItsMessage) {
    // RowPerPage is a dword where a string is expected, so the calculation reports it in one
    // message and opens no window.
    writeStore(
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vorn\\Vorn2.0\\Frame]\r\n\"Init\"=\"1\"\r\n\r\n"
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vorn\\Vorn2.0\\Result]\r\n\"RowPerPage\"=dword:"
        "0000001e\r\n");
    TMainForm& f = start();
    messages_.clear();
    f.widgets().SpeedButton5->click();
    ASSERT_EQ(messages_.size(), 1);
    EXPECT_TRUE(messages_.front().contains(QStringLiteral("\"RowPerPage\" 应为字符串值")))
        << messages_.front().toStdString();
    EXPECT_TRUE(results().isEmpty());
}

// What each value means is the settings' own test; here the window must read
// the store when it is made, so a change in the settings dialog shows in the
// next result window.
TEST_F(MainForm, ResultWindowReadsTheStoreWhenMade) {
    // DispMap unset, "1" and "2": only "1" shows the map tab, index 4.
    for (const auto& [values, mapShown] :
         {std::pair{"", false}, std::pair{"\"DispMap\"=\"1\"\r\n", true},
          std::pair{"\"DispMap\"=\"2\"\r\n", false}}) {
        writeStore(std::string("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vorn\\Vorn2.0\\Result]\r\n") +
                   values);
        // Made directly with no parent and no library; each round's window reads the store written
        // just before it.
        TfmResult window(nullptr, registry(), nullptr);
        EXPECT_EQ(window.widgets().PageControl1->isTabVisible(4), mapShown) << values;
        EXPECT_EQ(window.widgets().PageControl1->currentIndex(), 0) << "the first tab is in front";
    }
}

}  // namespace
}  // namespace kelmora::app
