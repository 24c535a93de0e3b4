// kill -9 at any moment loses no change that was reported done and leaves a
// file that passes PRAGMA integrity_check: a real writer process is killed
// while it keeps people one at a time, and in the middle of an import.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <set>

#include "people/people_store.h"
#include "tests/people/store_fixture.h"

namespace kelmora::people {
namespace {

using testing::valueOf;

/// The writer, running, with its standard output on a pipe.
class Writer {
  public:
    Writer(const std::filesystem::path& file, const char* mode, int count) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        const std::string n = std::to_string(count);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(fds[1], STDOUT_FILENO);
            ::close(fds[0]);
            ::close(fds[1]);
            ::execl(KELMORA_PEOPLE_WRITER, KELMORA_PEOPLE_WRITER, file.c_str(), mode, n.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        out_ = ::fdopen(fds[0], "r");
    }
    ~Writer() {
        kill();
        if (out_ != nullptr) std::fclose(out_);
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    bool running() const { return pid_ > 0 && out_ != nullptr; }

    /// The next line it wrote, without its line end; empty at its end.
    std::string line() {
        char buffer[64];
        if (std::fgets(buffer, sizeof buffer, out_) == nullptr) return {};
        std::string text(buffer);
        if (!text.empty() && text.back() == '\n') text.pop_back();
        return text;
    }

    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }

  private:
    pid_t pid_ = -1;
    FILE* out_ = nullptr;
};

class KilledWriter : public testing::StoreTest {};

TEST_F(KilledWriter, LosesNoChangeReportedDone) {
    std::set<std::int64_t> reported;
    // Killed after a number of changes were reported, so at a different
    // moment of the next change each time.
    for (const int after : {1, 9, 40, 120}) {
        Writer writer(file_, "keep", 100000);
        ASSERT_TRUE(writer.running());
        for (int i = 0; i < after; ++i) {
            const std::string id = writer.line();
            ASSERT_FALSE(id.empty()) << "the writer stopped";
            reported.insert(std::stoll(id));
        }
        writer.kill();

        auto store = open();
        ASSERT_TRUE(store);
        EXPECT_EQ(valueOf(store->integrityCheck()), "ok");
        std::set<std::int64_t> kept;
        for (const Person& p : valueOf(store->all())) kept.insert(p.id);
        for (const std::int64_t id : reported) EXPECT_TRUE(kept.contains(id)) << "lost " << id;
    }
}

TEST_F(KilledWriter, InTheMiddleOfAnImportLeavesAllOrNothing) {
    constexpr int kImported = 20000;
    std::size_t before = 0;
    // The last round waits for the import to be reported done.
    constexpr int kUntilDone = -1;
    for (const int pauseMs : {0, 30, 120, 250, kUntilDone}) {
        Writer writer(file_, "import", kImported);
        ASSERT_TRUE(writer.running());
        ASSERT_EQ(writer.line(), "begin");
        if (pauseMs == kUntilDone)
            ASSERT_EQ(writer.line(), "done");
        else
            ::usleep(static_cast<useconds_t>(pauseMs) * 1000);
        writer.kill();

        auto store = open();
        ASSERT_TRUE(store);
        EXPECT_EQ(valueOf(store->integrityCheck()), "ok");
        const std::size_t count = valueOf(store->count());
        // Each round imports the same people: they go in whole, once.
        EXPECT_TRUE(count == before || count == kImported)
            << count << " after " << pauseMs << " ms";
        before = count;
    }
    EXPECT_EQ(before, static_cast<std::size_t>(kImported));
}

}  // namespace
}  // namespace kelmora::people
