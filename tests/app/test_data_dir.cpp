/*
 * Tests the two folder lookups: findDataDir, which picks the program's data folder from an
 * override value and the executable's path, and userDataDir with userPlaylistPath, which follow
 * XDG_DATA_HOME and HOME. The fixture builds a fake build tree and a fake install tree in a
 * temporary folder, and only the build tree holds kelmora.res. Each test runs a table of cases and
 * tags every failure with the case's reason or value.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/data_dir.h"
#include "tests/platform/temp_folder.h"

namespace kelmora::app {
namespace {

namespace fs = std::filesystem;

class DataDir : public kelmora::testing::TempFolder {
  protected:
    void SetUp() override {
        TempFolder::SetUp();
        root_ = dir_;
        // Only build/bin gets kelmora.res. The build-tree cases therefore expect the folder beside
        // the executable, while usr/bin, which lacks the file, expects usr/share/kelmora.
        fs::create_directories(root_ / "build" / "bin");
        fs::create_directories(root_ / "usr" / "bin");
        fs::create_directories(root_ / "usr" / "share" / "kelmora");
        std::ofstream(root_ / "build" / "bin" / "kelmora.res") << "x";
    }
    fs::path root_;
};

TEST_F(DataDir, FoundByTheEnvironmentThenBesideTheProgramThenInShare) {
    struct Case {
        const char* home;
        fs::path exe;
        fs::path expected;
        const char* why;
    };
    // home is passed as it stands. A non-empty value is returned even though /opt/k does not
    // exist, an empty one counts as unset, and null means none was given.
    const Case cases[] = {
        {"/opt/k", root_ / "build/bin/kelmora", "/opt/k", "KELMORA_HOME wins"},
        {"", root_ / "build/bin/kelmora", root_ / "build/bin", "an empty KELMORA_HOME is unset"},
        {nullptr, root_ / "build/bin/kelmora", root_ / "build/bin", "the build tree"},
        {nullptr, root_ / "usr/bin/kelmora", root_ / "usr/share/kelmora", "an installed program"},
        {nullptr, root_ / "usr/bin/kelmora-cli", root_ / "usr/share/kelmora", "the CLI too"},
        {nullptr, root_ / "usr/games/kelmora", root_ / "usr/share/kelmora",
         "Debian's games folder"},
    };
    // The last case's executable folder, usr/games, was never created, yet it still expects
    // usr/share/kelmora.
    for (const Case& c : cases) EXPECT_EQ(findDataDir(c.home, c.exe), c.expected) << c.why;
}

TEST(UserDataDir, FollowsXdgDataHomeOnlyWhenAbsolute) {
    struct Case {
        std::optional<std::string> xdg;
        fs::path expected;
    };
    const std::string home = "/home/tester";
    const Case cases[] = {
        {std::nullopt, "/home/tester/.local/share/kelmora"},
        {"/data/x", "/data/x/kelmora"},
        {"relative/x", "/home/tester/.local/share/kelmora"},
        {"", "/home/tester/.local/share/kelmora"},
    };
    ::setenv("HOME", home.c_str(), 1);
    for (const Case& c : cases) {
        if (c.xdg) {
            ::setenv("XDG_DATA_HOME", c.xdg->c_str(), 1);
        } else {
            ::unsetenv("XDG_DATA_HOME");
        }
        // XDG_DATA_HOME changes between iterations, so each call must read the environment anew. A
        // relative or empty value falls back to HOME plus .local/share.
        EXPECT_EQ(userDataDir(), c.expected) << c.xdg.value_or("(unset)");
        EXPECT_EQ(userPlaylistPath(), c.expected / "Music.set");
    }
}

}  // namespace
}  // namespace kelmora::app
