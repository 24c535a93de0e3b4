/*
 * Covers the start-up path, which reads the settings store into a StartupConfig, together with the
 * installer step (runSetup), the first-run copy of the playlist and the settings written on close.
 * Each test uses the TempStore fixture to write store text and files into a temporary data folder,
 * then calls one of these functions. It then checks the returned values, the exact error text, or
 * the store's bytes read back before and after. A store that cannot be parsed leads to fallback
 * values and is never written. A value stored with the wrong type fails instead. The installer
 * runs twice on purpose, and the second run must change nothing.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <functional>

#include "app/first_run.h"
#include "app/installed_values.h"
#include "app/setup.h"
#include "app/startup_config.h"
#include "chart/result_settings.h"
#include "platform/atomic_file.h"
#include "platform/settings_store.h"
#include "platform/text_lines.h"
#include "registry_fixture.h"

namespace kelmora::app {
namespace {

using platform::kVorn20Key;
using platform::kVornKey;
using platform::RegIniFile;
class Startup : public kelmora::testing::TempStore {
  protected:
    // These are the installer's values derived from the data folder and the user's playlist path;
    // the reader falls back to them when the store cannot be read.
    InstalledValues installed() const { return InstalledValues(dataDir(), userPlaylist()); }
};

TEST_F(Startup, ReadsEveryValueWithItsDefault) {
    struct Case {
        std::string body;
        const char* why;
        std::string back;
        bool defaultBack;
        std::string init;
        int sound;
        int music;
    };
    // Every case body starts with this section header, except the empty store.
    const std::string frame = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vorn\\Vorn2.0\\Frame]\r\n";
    // Each row lists the store text, a reason printed on failure, and the expected back file,
    // default-back flag, Init, Sound and Music.
    const Case cases[] = {
        {"", "no values: defaults", "", true, "0", 1, 0},
        {frame + "\"Back\"=\"  \"\r\n", "blank Back trims to empty", "", true, "0", 1, 0},
        {frame + "\"Back\"=\" /p/b.bmp \"\r\n\"Init\"=\"1\"\r\n", "Back trimmed", "/p/b.bmp", false,
         "1", 1, 0},
        {frame + "\"Sound\"=\"x\"\r\n\"Music\"=\"7z\"\r\n", "non-numeric integers", "", true, "0",
         1, 0},
        {frame + "\"Sound\"=\"0\"\r\n\"Music\"=\"3\"\r\n", "numbers as text", "", true, "0", 0, 3},
    };
    // The same fixture store is rewritten for each row, so no row sees values from the previous
    // one.
    for (const Case& c : cases) {
        writeStore(c.body);
        const StartupConfig config = readStartupConfig(registry(), installed());
        EXPECT_EQ(config.backFile, c.back) << c.why;
        EXPECT_EQ(config.useDefaultBack, c.defaultBack) << c.why;
        // The default back name "backbmp" is filled only when no Back file is in use; a trimmed
        // non-empty Back leaves it empty.
        EXPECT_EQ(config.defaultBackName, c.defaultBack ? "backbmp" : "") << c.why;
        EXPECT_EQ(config.init, c.init) << c.why;
        // A non-numeric Sound of "x" gives 1 and a Music of "7z" gives 0: a leading digit does not
        // count as a partial number.
        EXPECT_EQ(config.sound, c.sound) << c.why;
        EXPECT_EQ(config.music, c.music) << c.why;
        EXPECT_TRUE(config.storeProblem.empty()) << c.why;
    }
}

TEST_F(Startup, NonStringValueFailsTheRead) {
    writeStore(
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vorn\\Vorn2.0\\Frame]\r\n\"Sound\"=dword:00000001\r\n");
    // A readable store with a dword where text is expected throws, unlike the damaged store below,
    // which falls back quietly.
    EXPECT_THROW(readStartupConfig(registry(), installed()), platform::SettingsError);
}

// A store that cannot be read gives a working program: the installer's
// values (the data folder's libraries, the user's playlist), never written.
TEST_F(Startup, DamagedStoreRunsOnTheInstallersValuesAndIsNeverWritten) {
    // The Sound value's quote is never closed and the next line is not a value, so the file cannot
    // be parsed.
    writeStore(
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vorn\\Vorn2.0\\Frame]\r\n\"Sound\"=\"0\r\nthis is not a "
        "line\r\n");
    const std::string before = readFile(registry());
    const StartupConfig config = readStartupConfig(registry(), installed());
    // storeProblem names the store's path and includes the mend text.
    EXPECT_NE(config.storeProblem.find(registry().string()), std::string::npos);
    EXPECT_NE(config.storeProblem.find("修复方法"), std::string::npos) << config.storeProblem;
    // Methd falls back to kelmora-data.res in the data folder, and Resource falls back to
    // kelmora.res.
    EXPECT_EQ(config.methd, (dataDir() / "kelmora-data.res").string());
    EXPECT_EQ(config.resource, (dataDir() / "kelmora.res").string());
    EXPECT_EQ(config.musicList, userPlaylist().string());
    EXPECT_EQ(config.defaultFrontName, "frontbmp");
    EXPECT_EQ(config.sound, 1);
    // Both writers refuse a damaged store: marking the first run returns false and the close
    // writer returns a non-empty error.
    EXPECT_FALSE(markFirstRunDone(registry()));
    EXPECT_NE(writeCloseSettings(registry(), CloseSettings{"a", "b", 0, 2}), "");
    // A byte-for-byte comparison proves nothing was rewritten.
    EXPECT_EQ(readFile(registry()), before);
}

TEST_F(Startup, CloseWritesTheUsersChoicesAsText) {
    writeStore("");
    // The fields are checked below as Back, Front, Sound and Music in that order; the integers are
    // stored as text.
    writeCloseSettings(registry(), CloseSettings{"", "/pics/front.bmp", 0, 0});
    const RegIniFile frame(registry(), kVorn20Key);
    // A "?" default separates a missing value from one stored empty: Back must read back as "".
    EXPECT_EQ(frame.ReadString("Frame", "Back", "?"), "");
    EXPECT_EQ(frame.ReadString("Frame", "Front", "?"), "/pics/front.bmp");
    EXPECT_EQ(frame.ReadString("Frame", "Sound", "?"), "0");
    EXPECT_EQ(frame.ReadString("Frame", "Music", "?"), "0");
}

// A blank line names no track: it is dropped, not turned into the folder.
TEST(FirstRun, BareNamesBecomePathsIntoTheMusicFolder) {
    // With home "/home/k", the bare "a.mid" becomes "/home/k/Music/a.mid". The drive path and the
    // relative "sub/c.mid" pass through unchanged. The empty line and the " \t" line are dropped.
    const std::vector<std::string> lines{"a.mid", "", "C:\\x\\b.wav", "sub/c.mid", " \t"};
    const std::vector<std::string> expected{"/home/k/Music/a.mid", "C:\\x\\b.wav", "sub/c.mid"};
    EXPECT_EQ(rewritePlaylistForFirstRun(lines, "/home/k"), expected);
}

TEST_F(Startup, PlaylistEntriesLeaveBlankLinesOut) {
    // CRLF, bare LF and a final bare CR all end lines, and the whitespace-only line is left out.
    writeFile(dataDir() / "list.set", "\r\n/m/a.wav\r\n\r\n  \n/m/b.mid\r");
    EXPECT_EQ(loadPlaylist(dataDir() / "list.set"),
              (std::vector<std::string>{"/m/a.wav", "/m/b.mid"}));
    // A missing file throws instead of giving an empty list.
    EXPECT_THROW(loadPlaylist(dataDir() / "missing.set"), std::runtime_error);
}

TEST_F(Startup, FirstRunWritesTheUsersCopyAndOnlyReadsTheDataFolder) {
    // The source is named Music.Set with a capital S, and its lines end in CRLF, LF and CR.
    writeFile(dataDir() / "Music.Set", "a.mid\r\n/abs/b.wav\nc.mid\r");
    FirstRunSetup(dataDir(), userPlaylist());
    // Bare names are joined to the data folder's Music directory, and every line in the copy ends
    // in CRLF.
    EXPECT_EQ(readFile(userPlaylist()), dataDir().string() + "/Music/a.mid\r\n/abs/b.wav\r\n" +
                                            dataDir().string() + "/Music/c.mid\r\n");
    EXPECT_EQ(readFile(dataDir() / "Music.Set"), "a.mid\r\n/abs/b.wav\nc.mid\r");
    // Checking that no lower-case Music.set exists confirms nothing was written into the data
    // folder.
    EXPECT_FALSE(std::filesystem::exists(dataDir() / "Music.set"));
}

TEST_F(Startup, FirstRunWithoutPlaylistOrUserPathFails) {
    // Without a data playlist the call throws and creates no user file; an empty user path throws
    // even when the playlist exists.
    EXPECT_THROW(FirstRunSetup(dataDir(), userPlaylist()), std::runtime_error);
    EXPECT_FALSE(std::filesystem::exists(userPlaylist()));
    writeFile(dataDir() / "Music.set", "a.mid\r\n");
    EXPECT_THROW(FirstRunSetup(dataDir(), {}), std::runtime_error);
}

// The first run makes the user's playlist only where none exists: a list
// the user saved is never replaced, whatever the first-run flag says.
TEST_F(Startup, FirstRunNeverReplacesTheUsersPlaylist) {
    writeFile(dataDir() / "Music.set", "a.mid\r\n");
    std::filesystem::create_directories(userPlaylist().parent_path());
    writeFile(userPlaylist(), "/mine/x.wav\r\n");
    // false means nothing was copied; the user's list and the data list both keep their bytes.
    EXPECT_FALSE(FirstRunSetup(dataDir(), userPlaylist()));
    EXPECT_EQ(readFile(userPlaylist()), "/mine/x.wav\r\n");
    EXPECT_EQ(readFile(dataDir() / "Music.set"), "a.mid\r\n");

    std::filesystem::remove(userPlaylist());
    // While this guard is in scope, creating the temporary file fails with EROFS, as on a
    // read-only folder.
    const platform::ScopedWriteFailure readOnlyFolder(platform::WriteStep::CreateTemporary, EROFS);
    try {
        FirstRunSetup(dataDir(), userPlaylist());
        ADD_FAILURE() << "a copy that cannot be written throws";
    } catch (const std::runtime_error& error) {
        // The message joins the target path with the cause derived from errno.
        EXPECT_EQ(std::string(error.what()),
                  "无法写入文件：" + userPlaylist().string() + "（文件系统是只读的）");
    }
    // The failed write leaves no user playlist behind.
    EXPECT_FALSE(std::filesystem::exists(userPlaylist()));
}

// A playlist that cannot be read says which file and why, in Chinese; a pipe
// does not make the program wait.
TEST_F(Startup, APlaylistThatCannotBeReadSaysWhy) {
    const std::filesystem::path list = dataDir() / "list.set";
    struct Case {
        const char* why;
        std::function<void()> make;
        const char* cause;
    };
    // Each row builds a different non-readable path and gives the exact cause text expected in the
    // message.
    const Case cases[] = {
        {"missing", [] {}, "文件不存在"},
        {"a folder", [&] { std::filesystem::create_directory(list); }, "这是一个文件夹"},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(list.c_str(), 0644), 0); }, "不是普通文件"},
    };
    for (const Case& c : cases) {
        // remove_all clears the file, folder or pipe left by the previous row.
        std::filesystem::remove_all(list);
        c.make();
        try {
            loadPlaylist(list);
            ADD_FAILURE() << c.why;
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()),
                      "无法读取文件：" + list.string() + "（" + c.cause + "）")
                << c.why;
        }
    }
}

TEST_F(Startup, InstallerCreatesKeysAddsDefaultsAndIsIdempotent) {
    // Both libraries exist, so the installer points Resource and Methd at them.
    writeFile(dataDir() / "kelmora.res", "x");
    writeFile(dataDir() / "kelmora-data.res", "x");
    writeFile(dataDir() / "Music.set", "a.mid\r\n");
    const SetupResult first = runSetup(registry(), dataDir(), userPlaylist());
    ASSERT_TRUE(first.ok()) << first.error;
    // A first run on an empty store records the actions it took.
    EXPECT_FALSE(first.actions.empty());

    const RegIniFile vorn(registry(), kVornKey);
    EXPECT_EQ(vorn.ReadString("Vorn2.0", "Resource", ""), (dataDir() / "kelmora.res").string());
    EXPECT_EQ(vorn.ReadString("Vorn2.0", "MusicList", ""), userPlaylist().string());
    EXPECT_EQ(readFile(userPlaylist()), dataDir().string() + "/Music/a.mid\r\n");
    // The user's copy is made from the data list, which keeps its bytes.
    EXPECT_EQ(readFile(dataDir() / "Music.set"), "a.mid\r\n") << "the data folder is only read";
    const RegIniFile vorn20(registry(), kVorn20Key);
    // The Result limits come from the chart rule tables, so the stored defaults follow those
    // tables.
    EXPECT_EQ(vorn20.ReadInteger("Result", "VornEnd", 0), chart::kVornRules.end);
    EXPECT_EQ(vorn20.ReadInteger("Result", "LuckEnd", 0), chart::kLuckRules.end);
    EXPECT_EQ(vorn20.ReadInteger("Result", "DispMap", 0), 1);
    EXPECT_EQ(vorn20.ReadString("Frame", "Init", ""), "0");

    const std::string afterFirst = readFile(registry());
    const SetupResult second = runSetup(registry(), dataDir(), userPlaylist());
    EXPECT_TRUE(second.ok());
    // The second run finds everything in place: no actions and identical store bytes.
    EXPECT_TRUE(second.actions.empty());
    EXPECT_EQ(readFile(registry()), afterFirst);
}

TEST_F(Startup, InstallerKeepsTheUsersPlaylistAndHealsAMissingOne) {
    writeFile(dataDir() / "Music.set", "a.mid\r\n");
    std::filesystem::create_directories(userPlaylist().parent_path());
    writeFile(userPlaylist(), "/mine/x.wav\r\n");
    // An existing user playlist is kept as it is.
    ASSERT_TRUE(runSetup(registry(), dataDir(), userPlaylist()).ok());
    EXPECT_EQ(readFile(userPlaylist()), "/mine/x.wav\r\n");

    std::filesystem::remove(userPlaylist());
    // Once the user's file is gone, the next run writes a fresh copy from the data list.
    const SetupResult healed = runSetup(registry(), dataDir(), userPlaylist());
    EXPECT_TRUE(healed.ok());
    EXPECT_EQ(readFile(userPlaylist()), dataDir().string() + "/Music/a.mid\r\n");
}

TEST_F(Startup, InstallerWithoutADataPlaylistSaysSoAndStillSetsTheRest) {
    // No Music.set exists here, so the run fails.
    const SetupResult first = runSetup(registry(), dataDir(), userPlaylist());
    EXPECT_FALSE(first.ok());
    // The error names the missing data playlist.
    EXPECT_NE(first.error.find("Music.set"), std::string::npos) << first.error;
    // MusicList and the Result defaults are still written despite the failure.
    EXPECT_EQ(RegIniFile(registry(), kVornKey).ReadString("Vorn2.0", "MusicList", ""),
              userPlaylist().string());
    EXPECT_EQ(RegIniFile(registry(), kVorn20Key).ReadInteger("Result", "VornEnd", 0),
              chart::kVornRules.end);

    const std::string afterFirst = readFile(registry());
    // A repeat run takes no actions and leaves the same bytes, even though the playlist is still
    // missing.
    EXPECT_TRUE(runSetup(registry(), dataDir(), userPlaylist()).actions.empty());
    EXPECT_EQ(readFile(registry()), afterFirst);
}

TEST_F(Startup, InstallerLeavesADamagedStoreAndTheUsersFolderAlone) {
    writeFile(dataDir() / "Music.set", "a.mid\r\n");
    // The Methd value is unterminated, so the store cannot be parsed.
    writeStore("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vorn\\Vorn2.0]\r\n\"Methd\"=\"x\r\ngarbage\r\n");
    const std::string before = readFile(registry());
    // The installer reports DamagedStore and does not rewrite the store.
    EXPECT_EQ(runSetup(registry(), dataDir(), userPlaylist()).failure, SetupFailure::DamagedStore);
    EXPECT_EQ(readFile(registry()), before);
    // No user playlist is created either, so the store check comes before the copy.
    EXPECT_FALSE(std::filesystem::exists(userPlaylist()));
}

TEST_F(Startup, InstallerKeepsValuesAndRepointsOnlyMissingFiles) {
    writeFile(dataDir() / "Music.set", "a.mid\r\n");
    writeFile(dataDir() / "kelmora.res", "x");
    // Resource points at a missing file. Methd points at an existing file that is not its default.
    // DispMap is set to 0, and an unrelated dword is present.
    writeStore(
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vorn\\Vorn2.0]\r\n\"Resource\"=\"/gone/kelmora.res\"\r\n"
        "\"Methd\"=\"" +
        (dataDir() / "kelmora.res").string() +
        "\"\r\n\r\n"
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vorn\\Vorn2.0\\Result]\r\n\"DispMap\"=\"0\"\r\n\"Other\"="
        "dword:00000005\r\n");
    ASSERT_TRUE(runSetup(registry(), dataDir(), userPlaylist()).ok());
    const RegIniFile vorn(registry(), kVornKey);
    // Only the missing Resource is repointed; Methd keeps its existing target.
    EXPECT_EQ(vorn.ReadString("Vorn2.0", "Resource", ""), (dataDir() / "kelmora.res").string());
    EXPECT_EQ(vorn.ReadString("Vorn2.0", "Methd", ""), (dataDir() / "kelmora.res").string());
    const RegIniFile vorn20(registry(), kVorn20Key);
    // DispMap keeps its stored 0 and is not reset to the default of 1.
    EXPECT_EQ(vorn20.ReadInteger("Result", "DispMap", 1), 0);
    // The dword that nothing reads is left in place, so reading it still throws.
    EXPECT_THROW(vorn20.ReadString("Result", "Other", ""), platform::SettingsError)
        << "a value the program never reads is no concern of the installer";
}

// A value the program reads, stored with a type it cannot read: the
// installer changes nothing, names every such value with its file, line and
// mend, and fails (so `kelmora --setup` exits non-zero).
TEST_F(Startup, InstallerLeavesAStoreWithAWrongTypedValueAndSaysWhatIsWrong) {
    writeFile(dataDir() / "Music.set", "a.mid\r\n");
    // Two values the program reads are stored as dwords, in two different sections.
    writeStore(
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vorn\\Vorn2.0]\r\n\"Resource\"=dword:00000001\r\n\r\n"
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vorn\\Vorn2.0\\Frame]\r\n\"Sound\"=dword:00000001\r\n");
    const std::string before = readFile(registry());
    const SetupResult result = runSetup(registry(), dataDir(), userPlaylist());
    EXPECT_EQ(result.failure, SetupFailure::WrongType);
    // A wrong-typed value stops the run before any action is taken.
    EXPECT_TRUE(result.actions.empty());
    for (const std::string part : {"\"Resource\" 应为字符串值", "第 8 行", "\"Sound\" 应为字符串值",
                                   "第 11 行", "修复方法：删去第 11 行"}) {
        EXPECT_NE(result.error.find(part), std::string::npos) << part << "\n" << result.error;
    }
    EXPECT_NE(result.error.find(registry().string()), std::string::npos);
    // The store bytes are unchanged and no user playlist is created.
    EXPECT_EQ(readFile(registry()), before);
    EXPECT_FALSE(std::filesystem::exists(userPlaylist()));
}

}  // namespace
}  // namespace kelmora::app
