#include "platform/atomic_file.h"

#include <gtest/gtest.h>

#include <set>

#include "temp_folder.h"

namespace kelmora::platform {
namespace {

namespace fs = std::filesystem;

using kelmora::testing::readFile;

class AtomicFile : public kelmora::testing::TempFolder {
  protected:
    // The names in the folder: a temporary file left behind shows here.
    std::set<std::string> names() const {
        std::set<std::string> result;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            result.insert(entry.path().filename().string());
        }
        return result;
    }
};

TEST_F(AtomicFile, ReplacesTheContentsAndKeepsThePermissions) {
    const fs::path file = dir_ / "list.set";
    ASSERT_TRUE(writeFileAtomically(file, "first\r\n"));
    EXPECT_EQ(readFile(file), "first\r\n");
    EXPECT_EQ(fs::status(file).permissions(), fs::perms(0644)) << "a new file";

    fs::permissions(file, fs::perms(0600));
    ASSERT_TRUE(writeFileAtomically(file, "second"));
    EXPECT_EQ(readFile(file), "second");
    EXPECT_EQ(fs::status(file).permissions(), fs::perms(0600));
    ASSERT_TRUE(writeFileAtomically(file, ""));
    EXPECT_EQ(readFile(file), "");
    EXPECT_EQ(names(), std::set<std::string>{"list.set"});
}

TEST_F(AtomicFile, WritesThroughLinksAndKeepsThem) {
    fs::create_directory(dir_ / "real");
    ASSERT_TRUE(writeFileAtomically(dir_ / "real" / "a.reg", "old"));
    fs::create_symlink("real/a.reg", dir_ / "relative");  // resolved from the link's folder
    fs::create_symlink(dir_ / "relative", dir_ / "chain");
    for (const char* link : {"relative", "chain"}) {
        ASSERT_TRUE(writeFileAtomically(dir_ / link, link)) << link;
        EXPECT_TRUE(fs::is_symlink(dir_ / link)) << link;
        EXPECT_EQ(readFile(dir_ / "real" / "a.reg"), link);
    }
    EXPECT_EQ(names(), (std::set<std::string>{"chain", "real", "relative"}));

    fs::create_symlink("loop", dir_ / "loop");
    EXPECT_FALSE(writeFileAtomically(dir_ / "loop", "x"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "loop"));
}

TEST_F(AtomicFile, AFailedWriteLeavesTheOldFileAndNoTemporary) {
    const fs::path file = dir_ / "list.set";
    ASSERT_TRUE(writeFileAtomically(file, "old"));
    for (const WriteStep step :
         {WriteStep::CreateTemporary, WriteStep::WriteContents, WriteStep::Rename}) {
        const ScopedWriteFailure failure(step);
        EXPECT_FALSE(writeFileAtomically(file, "new"));
        EXPECT_EQ(readFile(file), "old");
        EXPECT_EQ(names(), std::set<std::string>{"list.set"});
    }
    EXPECT_TRUE(writeFileAtomically(file, "new")) << "the failure ends with its scope";
    EXPECT_FALSE(writeFileAtomically(dir_ / "missing" / "list.set", "x"));
}

}  // namespace
}  // namespace kelmora::platform
