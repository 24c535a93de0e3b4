// What the settings dialog reads from and writes to the store and the
// playlist file, without a window.
#include <gtest/gtest.h>

#include "settings/settings_store_access.h"
#include "tests/app/registry_fixture.h"

namespace kelmora::settings {
namespace {

// Runs the settings dialog's store reads and writes against a temporary store. Each writeStore
// call replaces the store's whole text, and registry() names that file for the functions under
// test. So every step sees only what the step before it wrote.
class StoreAccess : public kelmora::testing::TempStore {};

TEST_F(StoreAccess, DefaultPictureNamesComeFromTheStoreOrTheirDefaults) {
    // An empty store has no values, so each picture falls back to its own default name.
    writeStore("");
    EXPECT_EQ(readDefaultPictureName(registry(), Picture::Back), "backbmp");
    EXPECT_EQ(readDefaultPictureName(registry(), Picture::Front), "frontbmp");
    writeStore(
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vorn\\Vorn2.0\\Frame]\r\n\"DefaultBack\"=\"tile\"\r\n"
        "\"DefaultFront\"=\"\"\r\n");
    EXPECT_EQ(readDefaultPictureName(registry(), Picture::Back), "tile");
    EXPECT_EQ(readDefaultPictureName(registry(), Picture::Front), "") << "empty is not missing";
}

TEST_F(StoreAccess, APlaylistWithoutAFileNamedIsNeitherReadNorWritten) {
    writeStore("");
    EXPECT_TRUE(readStoredPlaylist(registry()).empty());
    // With no MusicList value, reading yields no entries, and saving returns a message naming that
    // value instead of writing.
    const std::string problem = savePlaylist(registry(), {"/music/a.mid"});
    EXPECT_NE(problem.find("MusicList"), std::string::npos) << problem;

    writeStore("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vorn\\Vorn2.0]\r\n\"MusicList\"=\"" +
               (dataDir() / "gone" / "list.set").string() + "\"\r\n");
    EXPECT_TRUE(readStoredPlaylist(registry()).empty()) << "an unreadable file reads as empty";
    EXPECT_NE(savePlaylist(registry(), {"/music/a.mid"}).find("（文件夹不存在）"),
              std::string::npos)
        << "its folder is missing";
}

TEST_F(StoreAccess, TheBorderIsNotWrittenWithoutTheProgramsKey) {
    // The false argument leaves out the program's section, which the expected message names;
    // writeBorder then reports the problem rather than writing.
    writeStore("", false);
    EXPECT_EQ(writeBorder(registry(), 3),
              "无法写入设置文件：" + registry().string() +
                  "（其中没有 HKEY_LOCAL_MACHINE\\SOFTWARE\\Vorn\\Vorn2.0 项）");
    writeStore("");
    EXPECT_EQ(writeBorder(registry(), 3), "");
}

}  // namespace
}  // namespace kelmora::settings
