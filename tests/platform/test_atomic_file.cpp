#include "platform/atomic_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <future>
#include <set>
#include <string>
#include <thread>

#include "small_tmpfs.h"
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
    EXPECT_EQ(writeFileAtomically(dir_ / "loop", "x").cause, "符号链接形成了循环");
    EXPECT_TRUE(fs::is_symlink(dir_ / "loop"));
}

TEST_F(AtomicFile, AFailedWriteLeavesTheOldFileAndNoTemporaryAndSaysWhy) {
    const fs::path file = dir_ / "list.set";
    ASSERT_TRUE(writeFileAtomically(file, "old"));
    struct Case {
        WriteStep step;
        int error;
        const char* cause;
    };
    const Case cases[] = {
        {WriteStep::CreateTemporary, EACCES, "没有写入权限"},
        {WriteStep::CreateTemporary, EROFS, "文件系统是只读的"},
        {WriteStep::WriteContents, ENOSPC, "磁盘已满"},
        {WriteStep::Rename, EIO, "读写设备出错"},
    };
    for (const Case& c : cases) {
        const ScopedWriteFailure failure(c.step, c.error);
        EXPECT_EQ(writeFileAtomically(file, "new").cause, c.cause);
        EXPECT_EQ(readFile(file), "old");
        EXPECT_EQ(names(), std::set<std::string>{"list.set"});
    }
    EXPECT_TRUE(writeFileAtomically(file, "new")) << "the failure ends with its scope";
    EXPECT_EQ(writeFileOrExplain(dir_ / "missing" / "list.set", "x"),
              "无法写入文件：" + (dir_ / "missing" / "list.set").string() + "（文件夹不存在）");
}

// Whatever is not a regular file is never replaced by one: a device or a
// pipe is written into, a folder is refused; none of them makes the writer
// wait.
TEST_F(AtomicFile, DevicesAndPipesAreWrittenIntoNeverReplaced) {
    EXPECT_TRUE(writeFileAtomically("/dev/null", "page"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_EQ(writeFileAtomically("/dev/full", "page").cause, "磁盘已满");
    fs::create_symlink("/dev/null", dir_ / "null-link");
    EXPECT_TRUE(writeFileAtomically(dir_ / "null-link", "page"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "null-link"));

    const fs::path fifo = dir_ / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    EXPECT_EQ(writeFileAtomically(fifo, "x").cause, "没有程序在读取这个管道");
    auto reader = std::async(std::launch::async, [&fifo] { return readFile(fifo); });
    // The reader opens its end first, or the write is refused as above.
    WriteResult written{"not yet"};
    for (int i = 0; i < 500 && !written; ++i) {
        written = writeFileAtomically(fifo, "through the pipe");
        if (!written) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(written) << written.cause;
    EXPECT_EQ(reader.get(), "through the pipe");
    EXPECT_TRUE(fs::is_fifo(fifo));

    fs::create_directory(dir_ / "folder");
    EXPECT_EQ(writeFileAtomically(dir_ / "folder", "x").cause, "这是一个文件夹");
    EXPECT_TRUE(fs::is_directory(dir_ / "folder"));
    EXPECT_EQ(names(), (std::set<std::string>{"folder", "null-link", "pipe"}));
}

// A link to a file not made yet is followed, through a chain of links too:
// the file is made where the last link points, and the links stay.
TEST_F(AtomicFile, ALinkToNothingYetIsFollowed) {
    fs::create_directory(dir_ / "real");
    fs::create_symlink("real/new.reg", dir_ / "link");
    fs::create_symlink("link", dir_ / "chain");
    ASSERT_TRUE(writeFileAtomically(dir_ / "chain", "made"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "chain"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "link"));
    EXPECT_EQ(readFile(dir_ / "real" / "new.reg"), "made");
    fs::create_symlink("gone/x.reg", dir_ / "nowhere");
    EXPECT_EQ(writeFileAtomically(dir_ / "nowhere", "x").cause, "文件夹不存在");
    EXPECT_TRUE(fs::is_symlink(dir_ / "nowhere"));
}

// A name of 250 bytes is legal; its temporary name must stay within 255.
TEST_F(AtomicFile, LongNamesGetAShortenedTemporaryName) {
    std::string chinese;
    while (chinese.size() + 3 <= 250) chinese += "页";  // 3 bytes each in UTF-8
    for (const std::string& name : {std::string(250, 'a'), std::string(255, 'b'), chinese}) {
        const std::string stem = temporaryNameStem(name);
        EXPECT_LE(stem.size() + 6, 255u);
        EXPECT_EQ(stem.rfind(".kelmora-temp." + name.substr(0, 20), 0), 0u);
        EXPECT_TRUE(writeFileAtomically(dir_ / name, "x")) << name.size();
        EXPECT_EQ(readFile(dir_ / name), "x");
    }
    const std::string cut = temporaryNameStem(chinese);
    EXPECT_EQ((cut.size() - std::string(".kelmora-temp.").size() - 1) % 3, 0u)
        << "never half a character";
}

// Real limits on a small tmpfs: a full disk and a read-only folder leave the
// old file whole, no temporary file behind, and say why.
TEST_F(AtomicFile, AFullDiskAndAReadOnlyFolderOnARealFileSystem) {
    kelmora::testing::SmallTmpfs tmpfs;
    const fs::path small = dir_ / "small";
    if (!tmpfs.mount(small, 64 * 1024)) GTEST_SKIP() << "no tmpfs can be mounted here";
    const fs::path file = small / "page.pdf";
    ASSERT_TRUE(writeFileAtomically(file, "old"));
    EXPECT_EQ(writeFileAtomically(file, std::string(200 * 1024, 'x')).cause, "磁盘已满");
    EXPECT_EQ(readFile(file), "old");
    ASSERT_TRUE(tmpfs.makeReadOnly());
    EXPECT_EQ(writeFileAtomically(file, "new").cause, "文件系统是只读的");
    EXPECT_EQ(readFile(file), "old");
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(small)) left.insert(entry.path().filename());
    EXPECT_EQ(left, std::set<std::string>{"page.pdf"});
}

// A writer killed between making its temporary file and renaming it leaves
// the file behind; the next write to the same target removes it. One that a
// live writer holds, and every file of another name, stay.
TEST_F(AtomicFile, TemporariesOfDeadWritersGoAtTheNextWrite) {
    const fs::path file = dir_ / "registry.reg";
    const std::string stem = temporaryNameStem("registry.reg");
    EXPECT_EQ(stem, ".kelmora-temp.registry.reg.");

    // A writer in another process that holds its temporary file, as a real
    // one does from making it until the rename.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const fs::path held = dir_ / (stem + "Held01");
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        const int fd = ::open(held.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0 || ::write(ready[1], "r", 1) != 1) _exit(1);
        ::pause();
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);

    const std::set<std::string> others{
        "registry.reg~",                   // a backup of the user's
        ".registry.reg.Ab12Cd",            // not our prefix
        stem + "Ab12C",                    // too short a unique part
        stem + "Ab12C!",                   // not a unique part
        ".kelmora-temp.other.reg.Ab12Cd",  // ours, for another target
    };
    for (const std::string& name : others) std::ofstream(dir_ / name) << "keep";
    std::ofstream(dir_ / (stem + "Dead01")) << "left by a killed writer";
    fs::create_directory(dir_ / (stem + "Dir001"));
    fs::create_symlink("registry.reg~", dir_ / (stem + "Link01"));

    ASSERT_TRUE(writeFileAtomically(file, "v1"));
    std::set<std::string> expected = others;
    expected.insert({"registry.reg", held.filename().string(), stem + "Dir001", stem + "Link01"});
    EXPECT_EQ(names(), expected) << "the dead writer's file went, the live one's stayed";

    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);
    ASSERT_TRUE(writeFileAtomically(file, "v2"));
    expected.erase(held.filename().string());
    EXPECT_EQ(names(), expected) << "its writer is dead now";

    // The sweep at start-up takes those of every target, and only those.
    EXPECT_EQ(removeStaleTemporaries(dir_), 1u);
    expected.erase(".kelmora-temp.other.reg.Ab12Cd");
    EXPECT_EQ(names(), expected);
    EXPECT_EQ(readFile(file), "v2");
    ::close(ready[0]);
    ::close(ready[1]);
}

}  // namespace
}  // namespace kelmora::platform
