/*
 * Tests RegIniFile, a settings store kept as a text file in the exported registry format, with its
 * parser RegDocument, createKey and defaultRegistryPath. A store is opened on a file and a base
 * key, reads the HKEY_LOCAL_MACHINE keys under that base, and writes by editing the file so
 * comments, other hives, line ends, order and case stay as they were. A damaged or unreadable file
 * is reported with its file and line and left untouched, and a failed write changes nothing. Files
 * live in a TempFolder; one test forks a second writer and another changes environment variables.
 */
#include "platform/settings_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <tuple>

#include "platform/atomic_file.h"
#include "platform/settings_keys.h"
#include "temp_folder.h"

namespace kelmora::platform {
namespace {

namespace fs = std::filesystem;
using kelmora::testing::readFile;

constexpr const char* kStore = R"(Windows Registry Editor Version 5.00

; kept by the administrator
[HKEY_LOCAL_MACHINE\SOFTWARE\Vorn]

[HKEY_LOCAL_MACHINE\SOFTWARE\Vorn\Vorn2.0]
"Methd"="/opt/kelmora/kelmora-data.res"
"Resource"="C:\\Kelmora\\资源.res"
"Quote"="say \"hi\""
@="default"

[HKEY_LOCAL_MACHINE\SOFTWARE\Vorn\Vorn2.0\Frame]
"Back"=""
"Front"="   "
"Sound"="0"
"Music"="abc"
"Big"="99999999999"
"Spaced"=" 30 "
"Negative"="-5"
"Count"=dword:0000001e
"Blob"=hex:01,02
"Multi"=hex(7):41,00,00,00,00,00
"Expand"=hex(2):25,00,48,00,4f,00,4d,00,45,00,25,00,2f,00,78,00,\
  00,00

[HKEY_CURRENT_USER\SOFTWARE\Vorn\Vorn2.0\Frame]
"OnlyUser"="7"
"Sound"="7"
)";

// Binary mode writes the text byte for byte, so CRLF line ends and the UTF-16 bytes in the damaged
// cases reach the file as given.
void writeFile(const fs::path& file, std::string_view text) {
    std::ofstream(file, std::ios::binary) << text;
}

class SettingsStore : public kelmora::testing::TempFolder {
  protected:
    void SetUp() override {
        // The base SetUp runs first, as file_ is built from its dir_.
        TempFolder::SetUp();
        file_ = dir_ / "registry.reg";
    }

    fs::path file_;
};

TEST_F(SettingsStore, ReadsFollowTheRegistrysRules) {
    writeFile(file_, kStore);
    const std::string vorn = "SOFTWARE\\Vorn\\Vorn2.0";
    struct Case {
        const char* why;
        std::string base, section, name, def;
        std::optional<std::string> expected;  // nullopt: the read throws
    };
    const Case cases[] = {
        {"a section is a subkey of the base key", "SOFTWARE\\Vorn", "Vorn2.0", "Methd", "",
         "/opt/kelmora/kelmora-data.res"},
        {"escaped backslashes, UTF-8 text", vorn, "", "Resource", "", "C:\\Kelmora\\资源.res"},
        {"escaped quotes", vorn, "", "Quote", "", "say \"hi\""},
        {"names compare without case", "software\\vorn", "VORN2.0", "methd", "",
         "/opt/kelmora/kelmora-data.res"},
        {"the default value @", vorn, "", "", "x", "default"},
        {"an empty text is not the default", vorn, "Frame", "Back", "x", ""},
        {"a blank text comes back as stored", vorn, "Frame", "Front", "x", "   "},
        {"missing value", vorn, "Frame", "Missing", "def", "def"},
        {"missing section", vorn, "Nope", "Back", "def", "def"},
        {"missing base key", "SOFTWARE\\Other", "Frame", "Back", "def", "def"},
        {"other hives are not HKEY_LOCAL_MACHINE", vorn, "Frame", "OnlyUser", "def", "def"},
        {"HKEY_LOCAL_MACHINE wins over another hive", vorn, "Frame", "Sound", "", "0"},
        {"an expandable string is a text, not expanded", vorn, "Frame", "Expand", "", "%HOME%/x"},
        {"a DWORD fails the read", vorn, "Frame", "Count", "", std::nullopt},
        {"binary fails the read", vorn, "Frame", "Blob", "", std::nullopt},
        {"a multi-string fails the read", vorn, "Frame", "Multi", "", std::nullopt},
    };
    // Each case opens a fresh store on the same file, and each must parse it undamaged before its
    // read is checked.
    for (const Case& c : cases) {
        const RegIniFile store(file_, c.base);
        EXPECT_FALSE(store.damaged()) << store.damageMessage();
        if (c.expected) {
            EXPECT_EQ(store.ReadString(c.section, c.name, c.def), *c.expected) << c.why;
        } else {
            EXPECT_THROW(store.ReadString(c.section, c.name, c.def), SettingsError) << c.why;
        }
    }

    const RegIniFile frame(file_, vorn);
    struct IntCase {
        const char* name;
        std::int32_t def;
        std::int32_t expected;
    };
    // Integer reads give the default for a text that is not a number (abc), one beyond the 32-bit
    // range (99999999999) and an empty text, yet accept spaces around a number and a minus sign: "
    // 30 " gives 30.
    const IntCase integers[] = {
        {"Sound", 1, 0},     {"Music", 7, 7},     {"Big", 3, 3},  {"Spaced", 0, 30},
        {"Negative", 0, -5}, {"Missing", 12, 12}, {"Back", 4, 4},
    };
    for (const IntCase& c : integers) {
        EXPECT_EQ(frame.ReadInteger("Frame", c.name, c.def), c.expected) << c.name;
    }
    EXPECT_THROW(frame.ReadInteger("Frame", "Count", 0), SettingsError);
    // The message must begin with the type error naming the full key path and the value, then give
    // the file with the line of Count (20 in kStore) and the line to delete as the repair.
    try {
        frame.ReadString("Frame", "Count", "");
    } catch (const SettingsError& e) {
        const std::string message = e.what();
        EXPECT_EQ(message.rfind("设置值类型错误：HKEY_LOCAL_MACHINE\\SOFTWARE\\Vorn\\Vorn2."
                                "0\\Frame 中的 \"Count\" 应为字符串值",
                                0),
                  0u)
            << message;
        EXPECT_NE(message.find(frame.file().string() + " 第 20 行"), std::string::npos) << message;
        EXPECT_NE(message.find("修复方法：删去第 20 行"), std::string::npos) << message;
    }
}

TEST_F(SettingsStore, WritesKeepEverythingElse) {
    struct Case {
        const char* why;
        const char* before;  // nullptr: no file
        std::string base, section, name, value;
        bool written;
        const char* after;  // nullptr: the file is unchanged
    };
    const std::string vorn = "SOFTWARE\\Vorn\\Vorn2.0";
    // The first case puts the new Frame key after Result, the last key under Vorn2.0, and before
    // SOFTWARE\Other, spelled as the file spells it; the refused cases leave the file exactly as
    // it was.
    const Case cases[] = {
        {"a write creates its section beside its siblings, in the case the file has",
         R"(Windows Registry Editor Version 5.00

[HKEY_LOCAL_MACHINE\SOFTWARE\Vorn\Vorn2.0]
"Methd"="m"

[HKEY_LOCAL_MACHINE\SOFTWARE\Vorn\Vorn2.0\Result]
"Rows"="30"

[HKEY_LOCAL_MACHINE\SOFTWARE\Other]
"X"="1"
)",
         "software\\vorn\\vorn2.0", "Frame", "Back", "/tmp/b.bmp", true,
         R"(Windows Registry Editor Version 5.00

[HKEY_LOCAL_MACHINE\SOFTWARE\Vorn\Vorn2.0]
"Methd"="m"

[HKEY_LOCAL_MACHINE\SOFTWARE\Vorn\Vorn2.0\Result]
"Rows"="30"

[HKEY_LOCAL_MACHINE\SOFTWARE\Vorn\Vorn2.0\Frame]
"Back"="/tmp/b.bmp"

[HKEY_LOCAL_MACHINE\SOFTWARE\Other]
"X"="1"
)"},
        {"Preview and PreView are one section; the value keeps its place and case",
         R"(Windows Registry Editor Version 5.00

[HKEY_LOCAL_MACHINE\SOFTWARE\Vorn\Vorn2.0\PreView]
"Border"="0"
"BackGnd"="pageback"
)",
         vorn, "Preview", "BORDER", "3", true,
         R"(Windows Registry Editor Version 5.00

[HKEY_LOCAL_MACHINE\SOFTWARE\Vorn\Vorn2.0\PreView]
"Border"="3"
"BackGnd"="pageback"
)"},
        {"a DWORD is replaced by the text; a hex value over two lines too",
         "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\K]\n"
         "\"A\"=dword:00000001\n\"B\"=hex:01,\\\n  02\n",
         "K", "", "B", "x", true,
         "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\K]\n"
         "\"A\"=dword:00000001\n\"B\"=\"x\"\n"},
        {"comments, other hives and CRLF line ends survive",
         "Windows Registry Editor Version 5.00\r\n\r\n; note\r\n[HKEY_CURRENT_USER\\K]\r\n"
         "\"A\"=\"1\"\r\n\r\n[HKEY_LOCAL_MACHINE\\K]\r\n\"A\"=\"1\"\r\n; trailing note\r\n",
         "K", "", "B", "2", true,
         "Windows Registry Editor Version 5.00\r\n\r\n; note\r\n[HKEY_CURRENT_USER\\K]\r\n"
         "\"A\"=\"1\"\r\n\r\n[HKEY_LOCAL_MACHINE\\K]\r\n\"A\"=\"1\"\r\n\"B\"=\"2\"\r\n"
         "; trailing note\r\n"},
        {"a text with a line break is kept whole as hex(1)",
         "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\K]\n", "K", "", "A", "a\nb",
         true,
         "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\K]\n"
         "\"A\"=hex(1):61,00,0a,00,62,00,00,00\n"},
        {"a missing base key refuses the write",
         "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Other]\n", vorn,
         "Frame", "Back", "x", false, nullptr},
        {"a key of another hive is not the base key",
         "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\SOFTWARE\\Vorn\\Vorn2.0]\n",
         vorn, "Frame", "Back", "x", false, nullptr},
        {"no file: no base key, and no file is made", nullptr, vorn, "Frame", "Back", "x", false,
         nullptr},
    };
    // The file is removed before each case so a case without before text starts with no file at
    // all.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        fs::remove(file_);
        if (c.before) writeFile(file_, c.before);
        RegIniFile store(file_, c.base);
        EXPECT_EQ(store.WriteString(c.section, c.name, c.value), c.written);
        if (!c.before) {
            EXPECT_FALSE(fs::exists(file_));
            continue;
        }
        EXPECT_EQ(readFile(file_), c.after ? c.after : c.before);
        if (c.written) {
            // The same store answers with the new value without reopening, and a freshly opened
            // store reads it from the file, so snapshot and file agree.
            EXPECT_EQ(store.ReadString(c.section, c.name, "?"), c.value) << "the snapshot follows";
            EXPECT_EQ(RegIniFile(file_, c.base).ReadString(c.section, c.name, "?"), c.value);
        }
    }
}

TEST_F(SettingsStore, EscapesAndIntegersRoundTrip) {
    writeFile(file_, "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\K]\n");
    RegIniFile store(file_, "K");
    // Backslashes and quotes are written escaped and the integer is stored as a quoted text, not a
    // DWORD; the new key S goes after K with a blank line between, and reading back undoes the
    // escapes.
    ASSERT_TRUE(store.WriteString("S", "Path", "C:\\x \"q\" 资源"));
    ASSERT_TRUE(store.WriteInteger("S", "Music", -12));
    EXPECT_EQ(readFile(file_),
              "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\K]\n\n"
              "[HKEY_LOCAL_MACHINE\\K\\S]\n\"Path\"=\"C:\\\\x \\\"q\\\" 资源\"\n"
              "\"Music\"=\"-12\"\n");
    const RegIniFile again(file_, "K");
    EXPECT_EQ(again.ReadString("S", "Path", ""), "C:\\x \"q\" 资源");
    EXPECT_EQ(again.ReadInteger("S", "Music", 0), -12);
}

TEST_F(SettingsStore, TableSettingsReadTheirDefaultAndRefuseAnotherKey) {
    writeFile(file_, kStore);
    RegIniFile frame(file_, kVorn20Key);
    // Stored values come back; missing ones are the table's default unless the
    // caller stands in the installer's value.
    EXPECT_EQ(frame.Read(setting::Sound), 0);
    // DispMap is absent from kStore, so Read gives its whenMissing default, or the installed value
    // when that is passed as the second argument.
    EXPECT_EQ(frame.Read(setting::DispMap), setting::DispMap.whenMissing);
    EXPECT_EQ(frame.Read(setting::DispMap, setting::DispMap.installed), 1);
    // Neither value is in kStore, so these texts are the table's defaults.
    EXPECT_EQ(frame.Read(setting::DefaultBack), "backbmp");
    EXPECT_EQ(frame.Read(setting::BackGnd), "pageback");
    // The table names each setting's section, so Border lands in the section read back below as
    // preview.
    ASSERT_TRUE(frame.Write(setting::Border, 3));
    ASSERT_TRUE(frame.Write(setting::Init, "1"));
    const RegIniFile again(file_, kVorn20Key);
    EXPECT_EQ(again.ReadString("preview", "border", ""), "3") << "one section, any case";
    EXPECT_EQ(again.Read(setting::Init), "1");
    EXPECT_EQ(RegIniFile(file_, kVornKey).Read(setting::Methd), "/opt/kelmora/kelmora-data.res");
    // MusicList is absent from kStore and its default is the empty text.
    EXPECT_EQ(RegIniFile(file_, kVornKey).Read(setting::MusicList), "");
    // A value of the other key is the program's mistake, not a missing value.
    EXPECT_THROW(static_cast<void>(frame.Read(setting::Methd)), std::logic_error);
    EXPECT_THROW(static_cast<void>(RegIniFile(file_, kVornKey).Write(setting::Sound, 1)),
                 std::logic_error);
}

TEST_F(SettingsStore, DamagedFileIsReportedAndNeverTouched) {
    const std::string h = "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\K]\n";
    struct Case {
        const char* why;
        std::string text;
        std::size_t line;
    };
    // Lines count from 1 and point at the first bad line: 1 for another header or UTF-16 text, 3
    // for a value with no key above it, 4 for a bad line right after the header h.
    const Case cases[] = {
        {"another format", "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\K]\n", 1},
        {"UTF-16 text", std::string("\xFF\xFEW\0i\0n\0", 8), 1},
        {"a value before any key", "Windows Registry Editor Version 5.00\n\n\"A\"=\"b\"\n", 3},
        {"unterminated text", h + "\"A\"=\"b\n", 4},
        {"unknown escape", h + "\"A\"=\"a\\nb\"\n", 4},
        {"text after the value", h + "\"A\"=\"a\" x\n", 4},
        {"bad DWORD", h + "\"A\"=dword:xyz\n", 4},
        {"DWORD too long", h + "\"A\"=dword:123456789\n", 4},
        {"hex that runs off the end", h + "\"A\"=hex:01,\\\n", 4},
        {"bad hex byte", h + "\"A\"=hex:01,2g\n", 4},
        {"a key deletion", h + "[-HKEY_LOCAL_MACHINE\\K]\n", 4},
        {"an empty key name", h + "[HKEY_LOCAL_MACHINE\\\\K]\n", 4},
        {"a line of no kind", h + "Methd=x\n", 4},
        {"value deletion", h + "\"A\"=-\n", 4},
    };
    // A damaged store refuses everything alike: reads give the default, writes return false with
    // the damage message as writeProblem, createKey returns that message, and the file's bytes
    // stay as written.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        writeFile(file_, c.text);
        RegIniFile store(file_, "K");
        EXPECT_TRUE(store.damaged());
        const std::string line = std::to_string(c.line);
        EXPECT_EQ(store.damageMessage(), "设置文件已损坏（第 " + line + " 行）：" + file_.string() +
                                             "\n修复方法：改正或删去第 " + line +
                                             " 行，或删去整个文件以恢复初始设置。");
        EXPECT_FALSE(store.keyExists());
        EXPECT_EQ(store.ReadString("", "A", "def"), "def");
        EXPECT_FALSE(store.WriteString("", "A", "new"));
        EXPECT_EQ(store.writeProblem(), store.damageMessage());
        EXPECT_FALSE(store.WriteInteger("S", "B", 1));
        EXPECT_EQ(createKey(file_, "K\\New"), store.damageMessage());
        EXPECT_EQ(readFile(file_), c.text);
    }
}

TEST_F(SettingsStore, FileDamagedAfterOpeningRefusesTheWrite) {
    writeFile(file_, "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\K]\n");
    RegIniFile store(file_, "K");
    ASSERT_FALSE(store.damaged());
    // The key line lacks its closing bracket; the write reads the file again instead of trusting
    // the snapshot taken when it opened, so it refuses and marks the store damaged.
    const std::string broken = "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\K\n";
    writeFile(file_, broken);
    EXPECT_FALSE(store.WriteString("S", "A", "x"));
    EXPECT_TRUE(store.damaged());
    EXPECT_EQ(readFile(file_), broken);
}

TEST_F(SettingsStore, FailedWriteChangesNothing) {
    const std::string text =
        "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\K]\n\"A\"=\"old\"\n";
    writeFile(file_, text);
    RegIniFile store(file_, "K");
    {
        // While in scope, the WriteContents step fails with ENOSPC, so both WriteString and
        // createKey report a full disk.
        const ScopedWriteFailure diskFull(WriteStep::WriteContents, ENOSPC);
        EXPECT_FALSE(store.WriteString("", "A", "new"));
        EXPECT_EQ(store.writeProblem(), "无法写入设置文件：" + file_.string() + "（磁盘已满）");
        EXPECT_NE(createKey(file_, "K\\Other").find("（磁盘已满）"), std::string::npos);
    }
    // After the failure the file and the snapshot still hold old, and the store is not marked
    // damaged, so the same store writes once the failure is lifted.
    EXPECT_EQ(readFile(file_), text);
    EXPECT_EQ(store.ReadString("", "A", ""), "old");
    EXPECT_FALSE(store.damaged()) << "the next write may succeed";
    EXPECT_TRUE(store.WriteString("", "A", "new"));
}

// What is not a regular file, or is too large, is reported with its cause
// and left as it is; a pipe never makes the program wait.
TEST_F(SettingsStore, UnreadableFileIsNotReplaced) {
    struct Case {
        const char* why;
        std::function<void(const fs::path&)> make;
        std::string cause;
    };
    // Each case makes file_ something that cannot be read as a store, and its cause text is set
    // inside the common message.
    const Case cases[] = {
        {"a folder", [](const fs::path& f) { fs::create_directory(f); }, "这是一个文件夹"},
        {"a pipe nobody writes to",
         [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }, "不是普通文件"},
        {"a link to itself", [](const fs::path& f) { fs::create_symlink(f.filename(), f); },
         "符号链接形成了循环"},
        {"a store larger than 16 MB",
         [](const fs::path& f) {
             writeFile(f, "Windows Registry Editor Version 5.00\n");
             // The header alone is small; resizing to one byte over 16 MB makes the size, not the
             // content, the cause.
             fs::resize_file(f, 16 * 1024 * 1024 + 1);
         },
         "文件太大，超过 16 MB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // remove_all because the folder case leaves a directory behind.
        fs::remove_all(file_);
        c.make(file_);
        // symlink_status does not follow links, so the kind checked after the attempt is that of
        // the link, pipe or folder itself.
        const auto before = fs::symlink_status(file_).type();
        RegIniFile store(file_, "K");
        EXPECT_TRUE(store.damaged());
        EXPECT_EQ(store.damageMessage(),
                  "设置文件无法读取：" + file_.string() + "（" + c.cause +
                      "）\n修复方法：让它成为可以读取的普通文本文件，或删去它以恢复初始设置。");
        EXPECT_EQ(store.ReadString("", "A", "def"), "def");
        EXPECT_FALSE(store.WriteString("", "A", "x"));
        EXPECT_NE(createKey(file_, "K"), "");
        EXPECT_EQ(fs::symlink_status(file_).type(), before) << "left as it was";
    }
}

TEST_F(SettingsStore, CreateKeyMakesFolderAndFileOnceOnly) {
    const fs::path nested = dir_ / "a" / "b" / "registry.reg";
    // createKey makes the missing folders a and b, then the file with its header and the key.
    ASSERT_EQ(createKey(nested, "SOFTWARE\\Vorn\\Vorn2.0"), "");
    const std::string created = readFile(nested);
    EXPECT_EQ(created,
              "Windows Registry Editor Version 5.00\n\n"
              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vorn\\Vorn2.0]\n");
    // The timestamp shows that the later calls, for the same key or for a parent covered by it,
    // leave the file unwritten.
    const auto stamp = fs::last_write_time(nested);
    EXPECT_EQ(createKey(nested, "SOFTWARE\\Vorn\\Vorn2.0"), "");
    EXPECT_EQ(createKey(nested, "software\\VORN"), "") << "a parent of a listed key exists";
    EXPECT_EQ(readFile(nested), created);
    EXPECT_EQ(fs::last_write_time(nested), stamp) << "an unchanged file is not rewritten";
    EXPECT_TRUE(RegIniFile(nested, "SOFTWARE\\Vorn").keyExists());
    // Key names match whole parts: SOFTWARE\Vorn is a parent of a listed key, while SOFTWARE\Vor
    // is only a prefix of a name.
    EXPECT_FALSE(RegIniFile(nested, "SOFTWARE\\Vor").keyExists());
}

TEST_F(SettingsStore, WritesThroughALinkKeepTheLink) {
    const fs::path real = dir_ / "real.reg";
    writeFile(real, "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\K]\n");
    // file_ is a link to real; the write must land in real and leave file_ a link rather than
    // replace it with a regular file.
    fs::create_symlink(real, file_);
    RegIniFile store(file_, "K");
    ASSERT_TRUE(store.WriteString("", "A", "1"));
    EXPECT_TRUE(fs::is_symlink(file_));
    EXPECT_EQ(RegIniFile(real, "K").ReadString("", "A", ""), "1");

    // A link to a store not made yet (a settings folder kept elsewhere) is
    // followed: the store is made where it points, and the link stays.
    fs::remove(file_);
    fs::create_symlink(dir_ / "elsewhere.reg", file_);
    EXPECT_EQ(createKey(file_, "K"), "");
    EXPECT_TRUE(fs::is_symlink(file_));
    EXPECT_TRUE(RegIniFile(dir_ / "elsewhere.reg", "K").keyExists());
}

// Two processes write their own values into one section as fast as they can;
// every value of both must be there at the end.
TEST_F(SettingsStore, ConcurrentWritersKeepEachOthersValues) {
    // Both writers need the base key in place, since a write under a missing base key is refused.
    ASSERT_EQ(createKey(file_, "SOFTWARE\\Vorn\\Vorn2.0"), "");
    constexpr int kWrites = 60;
    const auto writeAll = [this](const std::string& prefix) {
        bool ok = true;
        for (int i = 0; i < kWrites; ++i) {
            // Each write opens its own store, so every value is a separate read and rewrite of the
            // file while the other process does the same.
            RegIniFile store(file_, "SOFTWARE\\Vorn\\Vorn2.0");
            // Calling before && ok keeps every write running even after one has failed.
            ok = store.WriteInteger("Frame", prefix + std::to_string(i), i) && ok;
        }
        return ok;
    };
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // _exit skips the test framework's teardown and static destructors in the child; its exit
    // status tells the parent whether all its writes succeeded.
    if (child == 0) _exit(writeAll("Child") ? 0 : 1);
    const bool parentOk = writeAll("Parent");
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(parentOk);

    const RegIniFile store(file_, "SOFTWARE\\Vorn\\Vorn2.0");
    ASSERT_FALSE(store.damaged()) << store.damageMessage();
    for (int i = 0; i < kWrites; ++i) {
        EXPECT_EQ(store.ReadInteger("Frame", "Child" + std::to_string(i), -1), i);
        EXPECT_EQ(store.ReadInteger("Frame", "Parent" + std::to_string(i), -1), i);
    }
}

// A write parses the file once: edits update the parsed document in place.
// After every edit it must answer exactly as its own text parsed again does.
TEST(RegDocumentEdits, LeaveTheDocumentAsItsTextReads) {
    // Compares an edited document with one parsed from its own serialized text: the same
    // HKEY_LOCAL_MACHINE values in the same order with equal names, types, texts, data and first
    // and last lines, so edits must keep line numbers exact.
    const auto same = [](const RegDocument& edited) {
        const RegDocument reread = RegDocument::parse(edited.serialize());
        const auto a = edited.localMachineValues();
        const auto b = reread.localMachineValues();
        EXPECT_EQ(a.size(), b.size());
        // Stopping at the shorter list avoids reading past either one when the sizes, already
        // checked, differ.
        for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
            const RegValue& x = *a[i].second;
            const RegValue& y = *b[i].second;
            EXPECT_EQ(a[i].first, b[i].first) << i;
            EXPECT_EQ(std::tie(x.name, x.type, x.text, x.data, x.firstLine, x.lastLine),
                      std::tie(y.name, y.type, y.text, y.data, y.firstLine, y.lastLine))
                << a[i].first << "\\" << x.name;
        }
    };
    struct Edit {
        const char* why;
        std::string key, name, text;  // empty name and text with addKey: a key alone
        bool keyOnly;
    };
    const std::string frame = "SOFTWARE\\Vorn\\Vorn2.0\\Frame";
    // The edits apply one after another to the same document: Count grows from one line to
    // several, Expand shrinks from two lines to one and Back becomes a long hex value, each
    // shifting the lines of every value below.
    const Edit edits[] = {
        {"one line for one", frame, "Sound", "1", false},
        {"two lines for one (hex)", frame, "Count", "a\nb", false},
        {"one line for two", frame, "Expand", "plain", false},
        {"a long hex value for one line", frame, "Back", std::string(40, 'x') + "\r\n", false},
        {"a new value in the middle block", "SOFTWARE\\Vorn\\Vorn2.0", "New", "v", false},
        {"a new key beside its siblings", "SOFTWARE\\Vorn\\Vorn2.0\\Result", "Rows", "30", false},
        {"a key alone", "SOFTWARE\\Elsewhere", "", "", true},
        {"a value into that key", "SOFTWARE\\Elsewhere", "A", "1", false},
        {"the default value", "SOFTWARE\\Vorn", "", "d", false},
    };
    RegDocument doc = RegDocument::parse(kStore);
    ASSERT_FALSE(doc.damaged());
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.why);
        ASSERT_TRUE(e.keyOnly ? doc.addKey(e.key) : doc.setString(e.key, e.name, e.text));
        same(doc);
        if (!e.keyOnly) {
            EXPECT_NE(doc.findValue(e.key, e.name), nullptr);
        }
    }

    // Starting from an empty text, setString creates the key K\S it needs and addKey adds a key
    // with no values.
    RegDocument empty = RegDocument::parse("");
    ASSERT_TRUE(empty.setString("K\\S", "A", "1"));
    ASSERT_TRUE(empty.addKey("K\\T"));
    same(empty);
    EXPECT_TRUE(empty.keyExists("K\\T"));
}

TEST(DefaultRegistryPath, FollowsTheEnvironment) {
    struct Case {
        const char* registry;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // KELMORA_REGISTRY wins when set and not empty; otherwise an absolute XDG_CONFIG_HOME is used,
    // and otherwise HOME/.config, both followed by kelmora/registry.reg.
    const Case cases[] = {
        {"/x/r.reg", "/cfg", "/home/u", "/x/r.reg"},
        {nullptr, "/cfg", "/home/u", "/cfg/kelmora/registry.reg"},
        {"", "", "/home/u", "/home/u/.config/kelmora/registry.reg"},
        {nullptr, "relative", "/home/u", "/home/u/.config/kelmora/registry.reg"},
    };
    const auto keep = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const auto set = [](const char* name, const std::optional<std::string>& v) {
        // An empty value is set, not removed, so the empty KELMORA_REGISTRY and XDG_CONFIG_HOME
        // cases differ from unset ones.
        v ? ::setenv(name, v->c_str(), 1) : ::unsetenv(name);
    };
    // The three variables are saved before the cases and restored after; failed EXPECTs do not
    // leave the loop, so the restore still runs.
    const auto saved = {std::pair{"KELMORA_REGISTRY", keep("KELMORA_REGISTRY")},
                        std::pair{"XDG_CONFIG_HOME", keep("XDG_CONFIG_HOME")},
                        std::pair{"HOME", keep("HOME")}};
    const auto opt = [](const char* v) { return v ? std::optional<std::string>(v) : std::nullopt; };
    for (const Case& c : cases) {
        set("KELMORA_REGISTRY", opt(c.registry));
        set("XDG_CONFIG_HOME", opt(c.xdg));
        set("HOME", opt(c.home));
        EXPECT_EQ(defaultRegistryPath(), fs::path(c.expected));
    }
    for (const auto& [name, value] : saved) set(name, value);
}

}  // namespace
}  // namespace kelmora::platform
