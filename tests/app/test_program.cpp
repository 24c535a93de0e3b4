// The program's start: a setting of a type the program cannot read ends it
// with one message that names the value, the file and the mend, a failure
// status, no thread left behind and the store as it was.
#include <gtest/gtest.h>

#include <QStringList>
#include <chrono>
#include <filesystem>
#include <thread>

#include "app/setup.h"
#include "app/ui/main_form.h"
#include "app/ui/program.h"
#include "platform/settings_store.h"
#include "platform/ui/message_box.h"
#include "registry_fixture.h"
#include "ticker/ui/statustxt.h"

namespace kelmora::app {
namespace {

// The threads of this process; one that ends leaves the list a moment later.
std::size_t threadCount() {
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
        static_cast<void>(entry);
        ++count;
    }
    return count;
}

bool threadsBackTo(std::size_t count) {
    for (int i = 0; i < 200 && threadCount() > count; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return threadCount() == count;
}

class ProgramStart : public kelmora::testing::TempStore {
  protected:
    void SetUp() override {
        TempStore::SetUp();
        platform::setMessageHandler(
            [this](QWidget*, platform::MessageKind, const QString& text) { messages_ << text; });
        writeFile(dataDir() / "Music.set", "a.mid\r\n");
        writeStore(
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vorn\\Vorn2.0\\Frame]\r\n\"Init\"=\"1\"\r\n"
            "\"Sound\"=dword:00000001\r\n");
        before_ = readFile(registry());
        threads_ = threadCount();
    }
    void TearDown() override {
        platform::setMessageHandler({});
        TempStore::TearDown();
    }

    MainFormEnvironment environment() const {
        return MainFormEnvironment{
            .registry = registry(),
            .startDir = dataDir(),
            .countSoundDevices = [] { return platform::SoundDeviceCounts{}; },
            .userPlaylist = userPlaylist()};
    }

    // What every failed start leaves: one message naming the value, the
    // file, its line and the mend; nothing running; the store as it was.
    void expectAFailedStart(int status) {
        EXPECT_EQ(status, kStartFailed);
        ASSERT_EQ(messages_.size(), 1) << messages_.join(u'|').toStdString();
        const QString& text = messages_.front();
        for (const QString& part :
             {QStringLiteral("\"Sound\" 应为字符串值"), QString::fromStdString(registry().string()),
              QStringLiteral("第 9 行"), QStringLiteral("修复方法：删去第 9 行"),
              QStringLiteral("或删去整个文件以恢复初始设置")}) {
            EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n" << text.toStdString();
        }
        EXPECT_EQ(ticker::StatusTicker, nullptr);
        EXPECT_TRUE(threadsBackTo(threads_)) << "the ticker's thread is gone";
        EXPECT_EQ(readFile(registry()), before_);
    }

    QStringList messages_;
    std::string before_;
    std::size_t threads_ = 0;
};

TEST_F(ProgramStart, TheInstallerStepFindsTheWrongTypeAndTheStartEnds) {
    const SetupResult setup = runSetup(registry(), dataDir(), userPlaylist());
    ASSERT_EQ(setup.failure, SetupFailure::WrongType);
    bool looped = false;
    expectAFailedStart(runProgram(environment(), setup, [&looped] {
        looped = true;
        return 0;
    }));
    EXPECT_FALSE(looped) << "no window, no message loop";
}

// The window's own start-up finds it too (a store changed after the
// installer step): its ticker thread, made before the read, does not
// outlive the failed window.
TEST_F(ProgramStart, TheWindowsStartUpFindsTheWrongTypeAndLeavesNothingRunning) {
    EXPECT_THROW(TMainForm form(environment()), platform::SettingsError);
    EXPECT_EQ(ticker::StatusTicker, nullptr);
    EXPECT_TRUE(threadsBackTo(threads_));

    expectAFailedStart(runProgram(environment(), SetupResult{}, [] { return 0; }));
}

}  // namespace
}  // namespace kelmora::app
