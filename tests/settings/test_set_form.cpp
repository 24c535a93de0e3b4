// The settings dialog driven through its widgets on the offscreen platform,
// on a real main window with a temporary store, data folder and playlist, and
// a small resource library whose pictures each have a colour of their own.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <cstdlib>

#include "app/ui/main_form.h"
#include "platform/atomic_file.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "platform/ui/message_box.h"
#include "platform/ui/open_dialog.h"
#include "platform/ui/scaling.h"
#include "print/ui/view_form.h"
#include "settings/ui/set_form.h"
#include "tests/app/main_form_fixture.h"

namespace kelmora::settings {
namespace {

namespace fs = std::filesystem;
using app::TMainForm;
using platform::RegIniFile;

const QColor kBackColour(10, 120, 30);  // backbmp
// Maps a border index to the colour of its strip: the red channel steps by 40, so border 2 (strip
// ln31) is (120, 0, 100), and mine_, copied from ln61, shows stripColour(5), which is (240, 0,
// 100).
QColor stripColour(int border) {        // ln<border+1>1
    return QColor((border + 1) * 40, 0, 100);
}

// A pixel of the main window's picture area away from the centred foreground.
QColor backgroundShown(app::TMainForm& main) {
    // Grabs the whole window and samples x = 2, just below the top of FrontImage. That point lies
    // left of the centred foreground, so it shows the background picture.
    return main.grab().toImage().pixelColor(2, main.widgets().FrontImage->y() + 2);
}

// Reads the top-left pixel of a label's pixmap. A label without a picture gives an invalid QColor,
// so a missing preview fails the colour checks instead of matching one.
QColor pixelOf(const QLabel* preview) {
    const QImage image = preview->pixmap().toImage();
    return image.isNull() ? QColor() : image.pixelColor(0, 0);
}

/// A player that only records what it was asked to play.
class FakePlayer : public platform::MediaPlayer {
  public:
    // Keeps a reference to the fixture's played_ list, which lives as long as the fixture that
    // creates every player.
    explicit FakePlayer(QStringList& played) : played_(played) {}
    // Only remembers the name. Nothing counts as played until Play.
    void Open(const std::string& fileName) override { open_ = QString::fromStdString(fileName); }
    // Appends the name last opened, so played_ lists exactly the pieces started, in order.
    void Play() override {
        played_ << open_;
        mode_ = platform::MediaMode::Playing;
    }
    // Returns the player to NotOpen, which the cleared-music test reads back through musicMode.
    void Close() override { mode_ = platform::MediaMode::NotOpen; }
    platform::MediaMode Mode() const override { return mode_; }

  private:
    QStringList& played_;
    QString open_;
    platform::MediaMode mode_ = platform::MediaMode::NotOpen;
};

// Each test writes the store, starts a main window with a FakePlayer and builds TfmSet on it. Open
// dialogs are answered from chosen_, and every request is kept in requests_.
class SetForm : public kelmora::testing::MainFormFixture {
  protected:
    void SetUp() override {
        MainFormFixture::SetUp();
        // Every file dialog returns chosen_ as it stands when the button is clicked, so a test
        // sets chosen_ before clicking a pick button.
        platform::setOpenDialogHandler(
            [this](QWidget*, const platform::OpenDialogRequest& request) {
                requests_.push_back(request);
                return chosen_;
            });
        // mine_ has a non-ASCII name in the data folder's Bmp directory. As a copy of the ln61
        // strip, it previews as stripColour(5) at 48×6.
        fs::create_directories(dataDir() / "Bmp");
        mine_ = dataDir() / "Bmp" / "我的图.bmp";
        fs::copy_file(fs::path(KELMORA_SETTINGS_FIXTURE_DIR) / "ln61.bmp", mine_);
        // The playlist sits beside the store with two CRLF-ended entries. Later tests compare the
        // file byte for byte against this text.
        playlist_ = registry().parent_path() / "playlist.set";
        writeFile(playlist_, "/music/a.mid\r\n/music/b.wav\r\n");
    }
    void TearDown() override {
        // Resets the handler because the lambda captures this; a later dialog would otherwise
        // reach a destroyed fixture.
        platform::setOpenDialogHandler({});
        MainFormFixture::TearDown();
    }

    /// The store with the resource library, the playlist and the first run
    /// done, plus frame values and further sections.
    void writeSettings(const std::string& frame, const std::string& more = "",
                       const char* resource = KELMORA_SETTINGS_FIXTURE_RES) {
        // Writes the store in .reg text. Init=1 comes first in the Frame section, the caller's
        // frame values follow it, and `more` adds whole sections after a blank line. Passing a
        // resource path that does not exist makes the library unloadable.
        writeStore("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vorn\\Vorn2.0]\r\n\"Resource\"=\"" +
                   std::string(resource) + "\"\r\n\"MusicList\"=\"" + playlist_.string() +
                   "\"\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vorn\\Vorn2.0\\Frame]\r\n"
                   "\"Init\"=\"1\"\r\n" +
                   frame + "\r\n" + more);
    }

    // devices {0, 0} means no sound device, which hides the music tab. Tests that need music pass
    // {1, 1} or {0, 1}.
    TMainForm& start(platform::SoundDeviceCounts devices = {0, 0}) {
        app::MainFormEnvironment with = environment(devices);
        // Every player the main window creates records into played_.
        with.createMediaPlayer = [this] { return std::make_unique<FakePlayer>(played_); };
        // With no pause, a pending music step runs within the short QTest::qWait calls below.
        with.musicPause = std::chrono::milliseconds(0);
        TMainForm& form = MainFormFixture::start(std::move(with));
        // Messages from start-up are dropped, so each test counts only what the dialog and its
        // buttons report.
        messages_.clear();
        return form;
    }

    std::string frameValue(const char* name) const {
        // The "?" default tells a value missing from the store apart from one written as an empty
        // string.
        return RegIniFile(registry(), platform::kVorn20Key).ReadString("Frame", name, "?");
    }

    QStringList chosen_;
    QStringList played_;
    std::vector<platform::OpenDialogRequest> requests_;
    fs::path mine_;
    fs::path playlist_;
};

// Back is unset and Front names mine_, so one dialog shows both the default case and the file
// case.
TEST_F(SetForm, OpensOnTheMainWindowsPicturesScaledLikeTheOtherWindows) {
    writeSettings("\"Front\"=\"" + mine_.string() + "\"\r\n");
    TMainForm& main = start();
    TfmSet dialog(main, &main);

    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("设置"));
    // With no Back file stored, the default tick is set, the pick button is disabled and the
    // preview comes from the library.
    EXPECT_TRUE(dialog.widgets().cbDefBack->isChecked());
    EXPECT_FALSE(dialog.widgets().bnBack->isEnabled());
    EXPECT_EQ(pixelOf(dialog.widgets().BackBmp), kBackColour)
        << "the default background from the library";
    EXPECT_EQ(dialog.FChosenBack(), "");

    EXPECT_FALSE(dialog.widgets().cbDefFront->isChecked());
    EXPECT_TRUE(dialog.widgets().bnFront->isEnabled());
    EXPECT_EQ(dialog.FChosenFront(), mine_.string());
    EXPECT_EQ(pixelOf(dialog.widgets().FrontBmp), stripColour(5));
    EXPECT_EQ(dialog.widgets().FrontBmp->size(), QSize(48, 6))
        << "sized to its picture, not scaled";

    EXPECT_EQ(dialog.widgets().PageControl1->currentIndex(), 0);
    EXPECT_FALSE(dialog.widgets().PageControl1->isTabVisible(2)) << "no sound device: no music tab";
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join(u'\n').toStdString();

    // Positions are design values times the same screen factor; with a factor of 1.5 the width
    // would be 630.
    const double factor = platform::screenScaleFactor(&main);
    EXPECT_EQ(dialog.width(), std::lround(420 * factor));
    EXPECT_EQ(dialog.widgets().bnBack->x(), std::lround(312 * factor));
    EXPECT_EQ(dialog.widgets().Button10->y(), std::lround(12 * factor));
}

TEST_F(SetForm, PicturesThatCannotBeLoadedStillLetTheDialogOpenWithOneMessage) {
    const fs::path damaged = dataDir() / "Bmp" / "damaged.bmp";
    writeFile(damaged, "BM this is not a bitmap");
    // Three failures come together here: a missing back file, a damaged front file and an
    // unloadable library. All three must arrive in a single message.
    writeSettings("\"Back\"=\"/nowhere/gone.bmp\"\r\n\"Front\"=\"" + damaged.string() + "\"\r\n",
                  "", "/nowhere/kelmora.res");
    TMainForm& main = start();
    TfmSet dialog(main, &main);

    ASSERT_EQ(messages_.size(), 1) << messages_.join(u'\n').toStdString();
    EXPECT_TRUE(messages_[0].contains(QStringLiteral("gone.bmp")));
    EXPECT_TRUE(messages_[0].contains(QStringLiteral("damaged.bmp")));
    EXPECT_TRUE(messages_[0].contains(QStringLiteral("找不到资源文件")));
    EXPECT_TRUE(dialog.widgets().BackBmp->pixmap().isNull());
    EXPECT_TRUE(dialog.widgets().FrontBmp->pixmap().isNull());
    EXPECT_TRUE(dialog.widgets().BorderBmp->pixmap().isNull());
    // The pick button stays enabled because the preview has no picture to fall back on.
    EXPECT_TRUE(dialog.widgets().bnBack->isEnabled()) << "so the missing picture can be replaced";
}

// The store names ln21 as DefaultBack, while the Back file (mine_) is what the window shows at
// start.
TEST_F(SetForm, TheDefaultTickDecidesWhatApplyGivesTheMainWindow) {
    // Ticked: the default, with its name read anew from the store; unticked
    // without a file ever chosen: the default stays.
    writeSettings("\"Back\"=\"" + mine_.string() + "\"\r\n\"DefaultBack\"=\"ln21\"\r\n");
    TMainForm& main = start();
    EXPECT_EQ(backgroundShown(main), stripColour(5));
    {
        TfmSet dialog(main, &main);
        // Ticking reads DefaultBack again, so the preview turns to ln21's colour, stripColour(1).
        dialog.widgets().cbDefBack->setChecked(true);
        EXPECT_FALSE(dialog.widgets().bnBack->isEnabled());
        EXPECT_EQ(pixelOf(dialog.widgets().BackBmp), stripColour(1));
        EXPECT_FALSE(main.picture(Picture::Back).fromLibrary) << "nothing changes before 生效";
        // Button2 applies the background (生效); only then does the main window change.
        dialog.widgets().Button2->click();
        EXPECT_TRUE(main.picture(Picture::Back).fromLibrary);
        EXPECT_EQ(main.picture(Picture::Back).file, "");
        EXPECT_EQ(main.picture(Picture::Back).name, "ln21");
        EXPECT_EQ(backgroundShown(main), stripColour(1)) << "the main window repaints with it";
    }
    {
        // Unticking without picking a file leaves nothing to apply, so the library picture stays.
        TfmSet dialog(main, &main);
        dialog.widgets().cbDefBack->setChecked(false);
        EXPECT_TRUE(dialog.widgets().bnBack->isEnabled());
        EXPECT_EQ(pixelOf(dialog.widgets().BackBmp), stripColour(1)) << "the preview stays";
        dialog.widgets().Button2->click();
        EXPECT_TRUE(main.picture(Picture::Back).fromLibrary);
    }
    // Closing the main window writes the store; Back is empty because the default is in use.
    main.close();
    EXPECT_EQ(frameValue("Back"), "");
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join(u'\n').toStdString();
}

// Two refused files: a 16-byte non-bitmap named .wmf, and mine_ cut to 40 bytes.
TEST_F(SetForm, OnlyPicturesThatLoadAsBitmapsReachTheMainWindow) {
    const fs::path wmf = dataDir() / "Bmp" / "picture.wmf";
    writeFile(wmf, std::string("\xD7\xCD\xC6\x9A\0\0\0\0\0\0\x10\0\x10\0\x60\0", 16));
    const fs::path damaged = dataDir() / "Bmp" / "cut.bmp";
    writeFile(damaged, readFile(mine_).substr(0, 40));
    writeSettings("");
    TMainForm& main = start();
    TfmSet dialog(main, &main);

    for (const fs::path& refused : {wmf, damaged}) {
        messages_.clear();
        chosen_ = {QString::fromStdString(refused.string())};
        // No Back is stored, so the tick has disabled the button; the test enables it and calls
        // the handler directly.
        dialog.widgets().bnBack->setEnabled(true);
        dialog.bnBackClick();
        // Exactly one message names the refused file, and neither the chosen file nor the preview
        // changes.
        EXPECT_EQ(messages_.filter(QString::fromStdString(refused.filename().string())).size(), 1)
            << refused;
        EXPECT_EQ(dialog.FChosenBack(), "") << refused;
        EXPECT_EQ(pixelOf(dialog.widgets().BackBmp), kBackColour)
            << "the preview keeps what it showed";
    }
    // The last request is for a single file from the Bmp folder, filtered to bitmaps.
    ASSERT_FALSE(requests_.empty());
    EXPECT_EQ(requests_.back().directory, QString::fromStdString((dataDir() / "Bmp").string()));
    EXPECT_EQ(requests_.back().filters, QStringList{QStringLiteral("Bitmaps (*.bmp)")});
    EXPECT_FALSE(requests_.back().multiple);

    chosen_ = {QString::fromStdString(mine_.string())};
    dialog.widgets().cbDefFront->setChecked(false);
    dialog.widgets().bnFront->click();
    EXPECT_EQ(dialog.FChosenFront(), mine_.string());
    EXPECT_EQ(pixelOf(dialog.widgets().FrontBmp), stripColour(5));
    EXPECT_TRUE(main.picture(Picture::Front).fromLibrary) << "picking alone changes nothing";
    // Button7 applies the front picture, which is shown at its own 48×6 size.
    dialog.widgets().Button7->click();
    EXPECT_FALSE(main.picture(Picture::Front).fromLibrary);
    EXPECT_EQ(main.picture(Picture::Front).file, mine_.string());
    EXPECT_EQ(main.widgets().FrontImage->pixmap().size(), QSize(48, 6)) << "shown at once";

    // A file deleted between picking and applying is not applied either.
    const fs::path soonGone = dataDir() / "Bmp" / "soon-gone.bmp";
    // The copy is picked and previewed, then deleted before 生效.
    fs::copy_file(mine_, soonGone);
    chosen_ = {QString::fromStdString(soonGone.string())};
    dialog.widgets().cbDefBack->setChecked(false);
    dialog.bnBackClick();
    fs::remove(soonGone);
    messages_.clear();
    dialog.widgets().Button2->click();
    // Applying reports the vanished file once, and the main window keeps the library picture.
    EXPECT_EQ(messages_.size(), 1);
    EXPECT_TRUE(main.picture(Picture::Back).fromLibrary);
    EXPECT_EQ(main.picture(Picture::Back).file, "");
}

TEST_F(SetForm, BorderIsPreviewedFromItsStripAndStored) {
    // A stored index from 0 to 5 is shown as it is. Out of range (9, -1) or non-numeric ("x")
    // falls back to border 0.
    const struct {
        const char* stored;
        int shown;
    } cases[] = {{"4", 4}, {"9", 0}, {"-1", 0}, {"x", 0}};
    for (const auto& c : cases) {
        writeSettings("",
                      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vorn\\Vorn2.0\\PreView]\r\n\"Border\"=\"" +
                          std::string(c.stored) + "\"\r\n");
        // Each case restarts the main window so the dialog reads the freshly written store.
        TMainForm& main = start();
        const TfmSet dialog(main, &main);
        EXPECT_EQ(dialog.widgets().cbBorder->currentIndex(), c.shown) << c.stored;
        EXPECT_EQ(pixelOf(dialog.widgets().BorderBmp), stripColour(c.shown)) << c.stored;
    }

    writeSettings("");
    TMainForm& main = start();
    TfmSet dialog(main, &main);
    EXPECT_FALSE(dialog.widgets().cbBorder->isEditable()) << "only the six borders can be chosen";
    // Index 2 selects strip ln31: the index plus one, then 1 for the horizontal strip.
    dialog.widgets().cbBorder->setCurrentIndex(2);
    EXPECT_EQ(dialog.FBorderName(), "ln31");
    EXPECT_EQ(pixelOf(dialog.widgets().BorderBmp), stripColour(2));
    EXPECT_EQ(RegIniFile(registry(), platform::kVorn20Key).ReadString("PreView", "Border", "?"),
              "?")
        << "choosing alone stores nothing";
    // Button10 stores the index itself. A TfmView built on the same store derives ln31 and ln32
    // from it.
    dialog.widgets().Button10->click();
    const RegIniFile store(registry(), platform::kVorn20Key);
    EXPECT_EQ(store.ReadString("PreView", "Border", "?"), "2");
    const print::TfmView preview(nullptr, registry(), nullptr, {});
    EXPECT_EQ(preview.FBorderHName(), "ln31") << "the next preview lays on border 3";
    EXPECT_EQ(preview.FBorderVName(), "ln32");
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join(u'\n').toStdString();
}

TEST_F(SetForm, PickedMusicIsAppendedSavedAndBecomesThePlaylist) {
    writeSettings("\"Sound\"=\"1\"\r\n\"Music\"=\"1\"\r\n");
    // With devices {1, 1} and Music on, the music tab is visible and the dialog lists the two
    // stored entries.
    TMainForm& main = start({1, 1});
    TfmSet dialog(main, &main);
    ASSERT_TRUE(dialog.widgets().PageControl1->isTabVisible(2));
    ASSERT_EQ(dialog.widgets().lbMusic->count(), 2);

    chosen_ = {QStringLiteral("/音乐/x.mid"), QStringLiteral("/music/y.wav")};
    // Button5 asks for several files from the Music folder, filtered to MIDI and WAV, and appends
    // them after the existing entries.
    dialog.widgets().Button5->click();
    ASSERT_EQ(requests_.size(), 1u);
    EXPECT_TRUE(requests_[0].multiple);
    EXPECT_EQ(requests_[0].directory, QString::fromStdString((dataDir() / "Music").string()));
    EXPECT_EQ(requests_[0].filters,
              (QStringList{QStringLiteral("Midi (*.mid)"), QStringLiteral("Wav (*.wav)")}));
    ASSERT_EQ(dialog.widgets().lbMusic->count(), 4);
    EXPECT_EQ(dialog.widgets().lbMusic->item(2)->text(), QStringLiteral("/音乐/x.mid"));

    // Button1 writes the list, hands it to the main window and restarts from index 0.
    dialog.widgets().Button1->click();
    EXPECT_EQ(readFile(playlist_),
              "/music/a.mid\r\n/music/b.wav\r\n/音乐/x.mid\r\n/music/y.wav\r\n");
    EXPECT_EQ(main.playlist().size(), 4u);
    EXPECT_EQ(main.playlist().at(3), "/music/y.wav");
    EXPECT_EQ(main.musicIndex(), 0);
    // Waits for the zero-length pause so the restarted list has begun playing.
    QTest::qWait(20);
    EXPECT_EQ(played_, QStringList{QStringLiteral("/music/a.mid")})
        << "the new list plays from its start, not from the stored index 1";
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join(u'\n').toStdString();
}

TEST_F(SetForm, ClearedMusicAppliedWritesAnEmptyListAndPlaysNothing) {
    writeSettings("\"Sound\"=\"1\"\r\n");
    TMainForm& main = start({0, 1});
    TfmSet dialog(main, &main);
    // Button6 empties the list. Applying an empty list writes an empty file and stops the player.
    dialog.widgets().Button6->click();
    EXPECT_EQ(dialog.widgets().lbMusic->count(), 0);
    dialog.widgets().Button1->click();
    EXPECT_EQ(readFile(playlist_), "");
    EXPECT_TRUE(main.playlist().empty());
    EXPECT_EQ(main.musicIndex(), 0);
    QTest::qWait(20);
    EXPECT_TRUE(played_.isEmpty()) << "the step that start-up left pending is cancelled too";
    EXPECT_EQ(main.musicMode(), platform::MediaMode::NotOpen);
    // Exactly one message is expected from applying the empty list.
    EXPECT_EQ(messages_.size(), 1) << messages_.join(u'\n').toStdString();
}

TEST_F(SetForm, APlaylistThatCannotBeWrittenLeavesTheOldOneWhole) {
    writeSettings("\"Sound\"=\"1\"\r\n\"Music\"=\"1\"\r\n");
    TMainForm& main = start({1, 1});
    const std::vector<std::string> before = main.playlist();
    const int indexBefore = main.musicIndex();
    TfmSet dialog(main, &main);
    dialog.widgets().Button6->click();
    chosen_ = {QStringLiteral("/music/new.wav")};
    dialog.widgets().Button5->click();
    // The write is made to fail at each of the three steps of the atomic save in turn.
    for (const platform::WriteStep step :
         {platform::WriteStep::CreateTemporary, platform::WriteStep::WriteContents,
          platform::WriteStep::Rename}) {
        messages_.clear();
        // Each failure leaves the old file, playlist and index untouched, and reports once.
        const platform::ScopedWriteFailure failing(step);
        dialog.widgets().Button1->click();
        EXPECT_EQ(readFile(playlist_), "/music/a.mid\r\n/music/b.wav\r\n");
        EXPECT_EQ(main.playlist(), before);
        EXPECT_EQ(main.musicIndex(), indexBefore) << "the playing list goes on";
        EXPECT_EQ(messages_.size(), 1);
    }
}

// With Sound off the main window loads no playlist, yet the dialog lists the stored file.
TEST_F(SetForm, WithMusicOffTheListShowsTheStoredPlaylist) {
    writeSettings("\"Sound\"=\"0\"\r\n");
    TMainForm& main = start({1, 1});
    ASSERT_TRUE(main.playlist().empty());
    TfmSet dialog(main, &main);
    ASSERT_EQ(dialog.widgets().lbMusic->count(), 2);
    EXPECT_EQ(dialog.widgets().lbMusic->item(1)->text(), QStringLiteral("/music/b.wav"));
}

TEST_F(SetForm, OpensModallyFromTheMainWindowAndIsGoneWhenItReturns) {
    writeSettings("");
    TMainForm& main = start();
    main.show();
    bool seen = false;
    // Runs inside the modal loop that SpeedButton4 enters. It checks the dialog's parent and
    // closes it with Button3, so click() below returns.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TfmSet*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        seen = dialog->isVisible() && dialog->parent() == &main;
        dialog->widgets().Button3->click();
    });
    main.widgets().SpeedButton4->click();
    EXPECT_TRUE(seen);
    // Once the modal call returns, no TfmSet child remains on the main window.
    EXPECT_TRUE(main.findChildren<TfmSet*>().isEmpty());
}

// Values of the wrong type, written while the program runs: the handler that
// reads one reports it; nothing is thrown through Qt.
TEST_F(SetForm, SettingsOfTheWrongTypeAreReportedWhereTheyAreRead) {
    writeSettings("");
    TMainForm& main = start();
    // The store is rewritten after start-up, so the dword Border is met only when the button reads
    // it.
    writeSettings("",
                  "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vorn\\Vorn2.0\\PreView]\r\n"
                  "\"Border\"=dword:00000002\r\n");
    main.widgets().SpeedButton4->click();
    ASSERT_EQ(messages_.size(), 1);
    EXPECT_TRUE(messages_.front().contains(QStringLiteral("\"Border\" 应为字符串值")));
    EXPECT_TRUE(main.findChildren<TfmSet*>().isEmpty()) << "the dialog does not open";

    writeSettings("");
    TfmSet dialog(main, &main);
    // The dialog was built from a valid store; only later reads of DefaultBack meet the dword.
    writeSettings("\"DefaultBack\"=dword:00000001\r\n");
    messages_.clear();
    dialog.widgets().cbDefBack->setChecked(false);
    dialog.widgets().cbDefBack->setChecked(true);
    dialog.widgets().Button2->click();
    // Ticking reads DefaultBack, and 生效 reads it again, giving two messages.
    ASSERT_EQ(messages_.size(), 2) << "the tick and 生效 each read the value";
    EXPECT_TRUE(messages_.front().contains(QStringLiteral("\"DefaultBack\" 应为字符串值")));
    EXPECT_TRUE(main.picture(Picture::Back).fromLibrary) << "the main window keeps its picture";
}

// The display tab: "生效" changes the main window and the dialog at once and
// stores the choice; a script whose data is missing is said once, stays
// unchosen and is not stored. The names of the scripts never change.
TEST_F(SetForm, TheScriptTabShowsTheChoiceAtOnceAndStoresIt) {
    writeSettings("");
    TMainForm& main = start();
    TfmSet dialog(main, &main);
    const auto& ui = dialog.widgets();
    EXPECT_EQ(ui.PageControl1->tabText(ui.PageControl1->indexOf(ui.TabSheet5)).simplified(),
              QStringLiteral("显 示"));
    EXPECT_TRUE(ui.rbHans->isChecked());

    // Button11 applies the script at once. The main window, the dialog title and the buttons turn
    // traditional, while the three script names keep their own forms.
    ui.rbTw->setChecked(true);
    ui.Button11->click();
    EXPECT_EQ(main.shownScript().script(), script::Script::Tw);
    EXPECT_EQ(main.widgets().rb_Solar->text(), QStringLiteral("陽曆"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("設置"));
    EXPECT_EQ(ui.bnBack->text(), QStringLiteral("選取"));
    EXPECT_EQ(ui.rbHans->text(), QStringLiteral("简体"));
    EXPECT_EQ(ui.rbHk->text(), QStringLiteral("繁體（香港）"));
    EXPECT_EQ(frameValue("Script"), "tw");
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join(u'\n').toStdString();

    ::setenv("KELMORA_OPENCC_DIR", dataDir().c_str(), 1);
    ui.rbHk->setChecked(true);
    ui.Button11->click();
    ::unsetenv("KELMORA_OPENCC_DIR");
    ASSERT_EQ(messages_.size(), 1);
    EXPECT_TRUE(messages_.front().contains(QStringLiteral("OpenCC")));
    // After the failure, both windows show simplified text, and the store keeps "tw".
    EXPECT_TRUE(ui.rbHans->isChecked()) << "the script shown now";
    EXPECT_EQ(main.shownScript().script(), script::Script::Hans);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("设置"));
    EXPECT_EQ(frameValue("Script"), "tw") << "not stored";
}

TEST_F(SetForm, ChoicesSurviveARestart) {
    writeSettings("\"Sound\"=\"1\"\r\n");
    {
        // Changes background, border, playlist and script, then closes the window so the store is
        // written.
        TMainForm& main = start({1, 1});
        TfmSet dialog(main, &main);
        chosen_ = {QString::fromStdString(mine_.string())};
        dialog.widgets().cbDefBack->setChecked(false);
        dialog.bnBackClick();
        dialog.widgets().Button2->click();
        dialog.widgets().cbBorder->setCurrentIndex(3);
        dialog.widgets().Button10->click();
        dialog.widgets().Button6->click();
        chosen_ = {QStringLiteral("/music/z.wav")};
        dialog.widgets().Button5->click();
        dialog.widgets().Button1->click();
        dialog.widgets().rbHk->setChecked(true);
        dialog.widgets().Button11->click();
        main.close();
    }
    TMainForm& main = start({1, 1});
    EXPECT_FALSE(main.picture(Picture::Back).fromLibrary);
    EXPECT_EQ(main.picture(Picture::Back).file, mine_.string());
    EXPECT_EQ(main.playlist(), std::vector<std::string>{"/music/z.wav"});
    // The stored script is applied only after the first paint, so the loop waits up to a second
    // for it.
    EXPECT_EQ(main.shownScript().script(), script::Script::Hans) << "until the first paint";
    main.show();
    for (int i = 0; i < 100 && main.shownScript().script() == script::Script::Hans; ++i)
        QTest::qWait(10);
    EXPECT_EQ(main.shownScript().script(), script::Script::Hk);
    TfmSet dialog(main, &main);
    // The reopened dialog shows border 3, the back file and the Hong Kong script.
    EXPECT_EQ(dialog.widgets().cbBorder->currentIndex(), 3);
    EXPECT_EQ(dialog.FChosenBack(), mine_.string());
    EXPECT_TRUE(dialog.widgets().rbHk->isChecked());
}

}  // namespace
}  // namespace kelmora::settings
