// The background music played for real through SDL's disk audio driver,
// which writes the samples to a file: order and wrap, MIDI skipped without a
// MIDI device, a missing file, a list whose every entry is skipped.
#include <QTest>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "app/ui/main_form.h"
#include "platform/sound/sound_loader.h"
#include "platform/ui/message_box.h"
#include "tests/app/main_form_fixture.h"
#include "tests/support/scoped_env.h"

namespace kelmora::app {
namespace {

using namespace std::chrono_literals;

/// The real player, with a log of what it was asked to do.
class RecordingPlayer : public platform::MediaPlayer {
  public:
    RecordingPlayer(QStringList& opened, QStringList& played)
        : inner_(platform::createMediaPlayer()), opened_(opened), played_(played) {
        inner_->setNotify([this] { notify(); });
    }
    void Open(const std::string& fileName) override {
        opened_ << QString::fromUtf8(fileName).section(QLatin1Char('/'), -1);
        inner_->Open(fileName);
        current_ = opened_.back();
    }
    void Play() override {
        inner_->Play();
        played_ << current_;
    }
    void Close() override { inner_->Close(); }
    platform::MediaMode Mode() const override { return inner_->Mode(); }

  private:
    std::unique_ptr<platform::MediaPlayer> inner_;
    QStringList& opened_;
    QStringList& played_;
    QString current_;
};

/// A short sine tone as a 16-bit mono wave file.
void writeTone(const std::filesystem::path& file, double seconds) {
    constexpr std::uint32_t kRate = 22050;
    const auto samples = static_cast<std::uint32_t>(seconds * kRate);
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    u32(36 + samples * 2);
    out << "WAVEfmt ";
    u32(16), u16(1), u16(1), u32(kRate), u32(kRate * 2), u16(2), u16(16);
    out << "data";
    u32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i) {
        u16(static_cast<std::uint16_t>(
            static_cast<std::int16_t>(12000 * std::sin(2 * M_PI * 440.0 * i / kRate))));
    }
}

/// The loudest of the first count 16-bit samples the disk driver wrote.
int loudestSample(const std::filesystem::path& file, std::size_t count) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::int16_t> samples(count);
    in.read(reinterpret_cast<char*>(samples.data()),
            static_cast<std::streamsize>(samples.size() * 2));
    int loudest = 0;
    for (std::int16_t s : samples) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
    return loudest;
}

class MainFormMusic : public kelmora::testing::MainFormFixture {
  protected:
    void SetUp() override {
        MainFormFixture::SetUp();
        driver_.emplace("SDL_AUDIODRIVER", "disk");
        diskFile_.emplace("SDL_DISKAUDIOFILE", output().c_str());
        writeTone(music("a.wav"), 0.15);
        writeTone(music("b.wav"), 0.15);
        writeFile(music("a.mid"), "MThd");
        writeFile(music("b.mid"), "MThd");
    }
    void TearDown() override {
        MainFormFixture::TearDown();
        diskFile_.reset();
        driver_.reset();
    }

    std::filesystem::path music(const char* name) const { return dataDir() / "Music" / name; }
    std::filesystem::path output() const { return dataDir() / "out.raw"; }

    /// Starts the window with music on, a playlist of the given lines, the
    /// stored index and the devices, with a short pause between tracks.
    TMainForm& start(const std::string& lines, int storedIndex,
                     platform::SoundDeviceCounts devices) {
        const std::filesystem::path list = dataDir() / "list.set";
        writeFile(list, lines);
        writeStore(
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vorn\\Vorn2.0]\r\n\"MusicList\"=\"" + list.string() +
            "\"\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vorn\\Vorn2.0\\Frame]\r\n\"Init\"=\"1\"\r\n"
            "\"Music\"=\"" +
            std::to_string(storedIndex) + "\"\r\n");
        MainFormEnvironment with = environment(devices);
        with.createMediaPlayer = [this] {
            return std::make_unique<RecordingPlayer>(opened_, played_);
        };
        with.musicPause = 10ms;
        TMainForm& form = MainFormFixture::start(std::move(with));
        messages_.clear();  // the missing libraries of this bare data folder
        return form;
    }

    std::string path(const char* name) const { return music(name).string(); }

    QStringList opened_;
    QStringList played_;
    std::optional<kelmora::testing::ScopedEnv> driver_;
    std::optional<kelmora::testing::ScopedEnv> diskFile_;
};

TEST_F(MainFormMusic, PlaysInOrderFromTheStoredIndexAndWraps) {
    // The stored index counts tracks: the blank line is not one.
    start(path("a.wav") + "\r\n\r\n" + path("b.wav") + "\r\n", 1, {1, 0});
    ASSERT_TRUE(QTest::qWaitFor([this] { return played_.size() >= 3; }, 10000))
        << played_.join(u',').toStdString();
    EXPECT_EQ(played_.mid(0, 3), (QStringList{u"b.wav"_qs, u"a.wav"_qs, u"b.wav"_qs}));
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join(u'\n').toStdString();
    form_->close();

    EXPECT_GT(loudestSample(output(), 1 << 16), 4000) << "the tone, not silence";
}

TEST_F(MainFormMusic, MidiIsOpenedAndSkippedWithoutAMidiDevice) {
    start(path("a.mid") + "\r\n" + path("b.wav") + "\r\n", 0, {1, 0});
    ASSERT_TRUE(QTest::qWaitFor([this] { return !played_.isEmpty(); }, 10000));
    EXPECT_EQ(opened_.mid(0, 2), (QStringList{u"a.mid"_qs, u"b.wav"_qs}));
    EXPECT_EQ(played_.front(), u"b.wav"_qs);
    EXPECT_TRUE(messages_.isEmpty());
}

TEST_F(MainFormMusic, AMissingFileStopsTheMusicWithOneMessage) {
    TMainForm& f = start(
        path("a.wav") + "\r\n" + path("gone.wav") + "\r\n" + path("b.wav") + "\r\n", 0, {1, 1});
    ASSERT_TRUE(QTest::qWaitFor([this] { return !messages_.isEmpty(); }, 10000));
    QTest::qWait(500);
    EXPECT_EQ(played_, QStringList{u"a.wav"_qs});
    ASSERT_EQ(messages_.size(), 1);
    EXPECT_TRUE(messages_.front().contains(u"gone.wav"_qs)) << messages_.front().toStdString();
    EXPECT_EQ(f.musicIndex(), 2) << "an entry that cannot be opened advances the index once";
    EXPECT_EQ(f.musicMode(), platform::MediaMode::NotOpen);
}

TEST_F(MainFormMusic, AListOfOnlySkippedEntriesEndsAfterOnePass) {
    TMainForm& f = start(path("a.mid") + "\r\n" + path("b.mid") + "\r\n", 1, {1, 0});
    ASSERT_TRUE(QTest::qWaitFor([this] { return !messages_.isEmpty(); }, 10000));
    QTest::qWait(300);
    EXPECT_EQ(opened_, (QStringList{u"b.mid"_qs, u"a.mid"_qs}));
    EXPECT_TRUE(played_.isEmpty());
    EXPECT_EQ(messages_.size(), 1);
    EXPECT_EQ(f.musicIndex(), 1) << "one whole pass";

    // The settings dialog's "生效" starts the list again.
    messages_.clear();
    f.applyPlaylist(f.playlist());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !messages_.isEmpty(); }, 10000));
    EXPECT_EQ(opened_.size(), 4);
}

TEST_F(MainFormMusic, MidiPlaysThroughTheSoftwareSynthesizer) {
    if (platform::countSoundDevices().midi == 0) GTEST_SKIP() << "no soundfont or MIDI decoder";
    // One quarter note of a flute, A4, at 120 beats a minute.
    const std::string track("\x00\xC0\x49\x00\x90\x45\x70\x83\x60\x80\x45\x00\x00\xFF\x2F\x00", 16);
    writeFile(music("tone.mid"), std::string("MThd\0\0\0\x06\0\0\0\x01\x01\xE0", 14) + "MTrk" +
                                     std::string("\0\0\0\x10", 4) + track);
    start(path("tone.mid") + "\r\n", 0, {1, 1});
    ASSERT_TRUE(QTest::qWaitFor([this] { return played_.size() >= 2; }, 10000))
        << messages_.join(u'\n').toStdString();
    form_->close();
    EXPECT_GT(loudestSample(output(), 1 << 17), 500);
}

// The disk writer is a wave device, and with the soundfont and FluidSynth
// there a MIDI device too; a machine without any output has neither, so its
// music is simply off.
TEST_F(MainFormMusic, DevicesAreThoseTheAudioSystemHas) {
    const platform::SoundDeviceCounts disk = platform::countSoundDevices();
    EXPECT_GE(disk.wave, 1);
    EXPECT_EQ(disk.midi, platform::findSoundfont().empty() ? 0 : 1);

    const kelmora::testing::ScopedEnv noDriver("SDL_AUDIODRIVER", "no-such-driver");
    const platform::SoundDeviceCounts none = platform::countSoundDevices();
    EXPECT_EQ(none.wave, 0);
    EXPECT_EQ(none.midi, 0);
}

// The back end comes from the module built beside the program; a module
// that is missing, is no library, or is some other library loads nothing
// and says why.
TEST(SoundModule, LoadsTheModuleBesideTheProgramOrSaysWhyNot) {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    std::string problem;
    EXPECT_NE(platform::loadSoundBackEnd(platform::soundModuleFiles(executable), problem), nullptr)
        << problem;

    const kelmora::testing::ScopedTempFolder folder;
    const std::filesystem::path text = folder.path() / "kelmora-sound.so";
    std::ofstream(text) << "not a library";
    const std::filesystem::path other = executable.parent_path() / "libzelt.so";
    const struct {
        std::filesystem::path file;
        const char* says;
    } cases[] = {{folder.path() / "gone" / "kelmora-sound.so", "找不到声音模块"},
                 {text, "无法加载声音模块"},
                 {other, "声音模块无效"}};
    for (const auto& c : cases) {
        EXPECT_EQ(platform::loadSoundBackEnd({c.file}, problem), nullptr) << c.file;
        EXPECT_NE(problem.find(c.says), std::string::npos) << problem;
    }
}

}  // namespace
}  // namespace kelmora::app
