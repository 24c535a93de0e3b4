/*
 * Keeps the program's settings in a registry-style text file. A RegIniFile reads and parses the
 * file once when it is made, and its read methods answer from that snapshot. Every change goes
 * through updateFile: it takes an exclusive lock on a ".lock" file beside the store, parses the
 * file as it is at that moment, applies the edit, and writes the result atomically. When a write
 * succeeds, the document just written becomes the new snapshot. A damaged or unreadable file
 * becomes a Chinese message naming the file and how to mend it; createKey makes a key through the
 * same path and may also create the folder.
 */
#include "platform/settings_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <functional>
#include <system_error>
#include <utility>

#include "platform/ascii_case.h"
#include "platform/atomic_file.h"
#include "platform/file_descriptor.h"
#include "platform/file_problem.h"
#include "platform/read_file.h"
#include "platform/user_dirs.h"

namespace kelmora::platform {
namespace fs = std::filesystem;
namespace {

// A store larger than this is refused before it is read: the program's own
// values take a few kilobytes, and a file of millions of values would take
// the program minutes and gigabytes to parse.
constexpr std::size_t kMaxStoreBytes = 16 * 1024 * 1024;

// Written also covers an edit that leaves the text unchanged, in which case nothing is written;
// Refused covers an edit that declines and a lock file whose folder does not exist.
enum class Outcome { Written, Refused, Damaged, Unreadable, Failed };

struct Update {
    Outcome outcome = Outcome::Failed;
    std::string cause;  ///< why the file could not be read or written (Unreadable, Failed)
};

// Read-modify-write of the store file under an exclusive lock on a lock file
// beside it (the store file itself is replaced by each write, so it cannot
// carry the lock). edit works on the file as it is now, not on a snapshot;
// current receives the document as the file holds it afterwards. The file is
// parsed once; the edit updates the parsed document in place.
Update updateFile(const fs::path& file, bool createFolder,
                  const std::function<bool(RegDocument&)>& edit, RegDocument& current) {
    std::error_code ec;
    // Writing through a link keeps the link and replaces what it points to.
    const fs::path target = writeTarget(file);
    // writeTarget gives an empty path when it cannot settle where a link leads, and that is
    // reported as ELOOP.
    if (target.empty()) return {Outcome::Failed, fileErrorCause(ELOOP, FileAccess::Write)};
    if (createFolder && !target.parent_path().empty()) {
        fs::create_directories(target.parent_path(), ec);
        if (ec) return {Outcome::Failed, fileErrorCause(ec.value(), FileAccess::Write)};
    }
    // The lock sits beside the target, not beside the link, so writers through different links to
    // one file share one lock.
    const fs::path lockPath = target.string() + ".lock";
    FileDescriptor lock(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644));
    if (lock.get() < 0) {
        // No folder, so no file: the base key cannot exist.
        if (errno == ENOENT) return {Outcome::Refused, {}};
        return {Outcome::Failed, fileErrorCause(errno, FileAccess::Write)};
    }
    // flock is called without LOCK_NB, so it waits for another writer to finish; only EINTR is
    // retried. The lock lasts while the descriptor stays open, which covers the read, the edit and
    // the write.
    while (::flock(lock.get(), LOCK_EX) != 0) {
        if (errno != EINTR) return {Outcome::Failed, fileErrorCause(errno, FileAccess::Write)};
    }

    const FileRead before = readRegularFile(target, kMaxStoreBytes);
    // TooLarge and Failed both become Unreadable. A missing file goes on with whatever text the
    // read gives.
    if (before.status == FileRead::Status::Failed || before.status == FileRead::Status::TooLarge) {
        return {Outcome::Unreadable, before.cause};
    }
    RegDocument doc = RegDocument::parse(before.text);
    // The damaged document goes back through current so the caller can name its damagedLine;
    // nothing is written.
    if (doc.damaged()) {
        current = std::move(doc);
        return {Outcome::Damaged, {}};
    }
    if (!edit(doc)) {
        current = std::move(doc);
        return {Outcome::Refused, {}};
    }
    const std::string after = doc.serialize();
    // A missing file is always written, so the file exists afterwards even if the serialized text
    // equals the read text. An unchanged existing file is left untouched.
    if (before.status == FileRead::Status::Missing || after != before.text) {
        if (const WriteResult written = writeFileAtomically(target, after); !written) {
            return {Outcome::Failed, written.cause};
        }
    }
    current = std::move(doc);
    return {Outcome::Written, {}};
}

// Strips every leading and trailing backslash, e.g. "\\SOFTWARE\\Vorn\\" becomes "SOFTWARE\\Vorn".
std::string trimBackslashes(std::string_view key) {
    while (!key.empty() && key.front() == '\\') key.remove_prefix(1);
    while (!key.empty() && key.back() == '\\') key.remove_suffix(1);
    return std::string(key);
}

std::string damagedText(const fs::path& file, std::size_t line) {
    const std::string number = std::to_string(line);
    return "设置文件已损坏（第 " + number + " 行）：" + file.string() +
           "\n修复方法：改正或删去第 " + number + " 行，或删去整个文件以恢复初始设置。";
}

std::string unreadableText(const fs::path& file, const std::string& cause) {
    return "设置文件无法读取：" + file.string() + "（" + cause +
           "）\n修复方法：让它成为可以读取的普通文本文件，或删去它以恢复初始设置。";
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

fs::path defaultRegistryPath() {
    // An empty KELMORA_REGISTRY counts as unset.
    if (const char* explicitPath = std::getenv("KELMORA_REGISTRY"); explicitPath && *explicitPath) {
        return explicitPath;
    }
    return userConfigDir() / "registry.reg";
}

RegIniFile::RegIniFile(fs::path file, std::string baseKey)
    : file_(std::move(file)), baseKey_(trimBackslashes(baseKey)) {
    // A missing file leaves an empty snapshot with no message.
    const FileRead read = readRegularFile(file_, kMaxStoreBytes);
    switch (read.status) {
        case FileRead::Status::Missing:
            break;
        case FileRead::Status::Failed:
        case FileRead::Status::TooLarge:
            damageMessage_ = unreadableText(file_, read.cause);
            break;
        case FileRead::Status::Ok: {
            RegDocument doc = RegDocument::parse(read.text);
            if (doc.damaged()) {
                markDamaged(doc);
            } else {
                snapshot_ = std::move(doc);
            }
            break;
        }
    }
    // keyExists_ is false on a damaged file or an absent base key, and then every read returns its
    // default.
    keyExists_ = !damaged() && snapshot_.keyExists(baseKey_);
}

void RegIniFile::markDamaged(const RegDocument& document) {
    damageMessage_ = damagedText(file_, document.damagedLine());
}

// For example, base "SOFTWARE\\Vorn\\Vorn2.0" and section "Result" give
// "SOFTWARE\\Vorn\\Vorn2.0\\Result"; an empty section gives the base key itself.
std::string RegIniFile::keyPath(std::string_view section) const {
    if (section.empty()) return baseKey_;
    if (baseKey_.empty()) return std::string(section);
    return baseKey_ + "\\" + std::string(section);
}

std::string RegIniFile::ReadString(std::string_view section, std::string_view name,
                                   std::string_view def) const {
    // Answers from the snapshot of construction or the last successful write, so changes made by
    // others since then are not seen here.
    const RegValue* value = keyExists_ ? snapshot_.findValue(keyPath(section), name) : nullptr;
    if (!value) return std::string(def);
    if (value->type != kRegString && value->type != kRegExpandString) {
        // Say where and what, and how to mend it in the file.
        const std::string line = std::to_string(value->firstLine + 1);
        throw SettingsError("设置值类型错误：HKEY_LOCAL_MACHINE\\" + keyPath(section) + " 中的 \"" +
                            std::string(name) + "\" 应为字符串值（设置文件 " + file_.string() +
                            " 第 " + line + " 行）\n修复方法：删去第 " + line +
                            " 行（程序会补上它的初始值），或删去整个文件以恢复初始设置。");
    }
    return value->text;
}

std::int32_t RegIniFile::ReadInteger(std::string_view section, std::string_view name,
                                     std::int32_t def) const {
    // A missing value gives def, while a present non-string value throws through ReadString.
    // Otherwise blanks are trimmed and a lone leading '+' is dropped, since from_chars rejects it.
    // So " 42 " gives 42 and "+7" gives 7. "+-5", "+", "12a", "" and "99999999999" (out of range)
    // all give def.
    if (!valueExists(section, name)) return def;
    const std::string text = ReadString(section, name, "");
    std::string_view digits = text;
    while (!digits.empty() && isBlank(digits.front())) digits.remove_prefix(1);
    while (!digits.empty() && isBlank(digits.back())) digits.remove_suffix(1);
    if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-') digits.remove_prefix(1);
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return def;
    return number;
}

void RegIniFile::expectKey(std::string_view key) const {
    // Compares the setting's key with the base key ignoring case; a mismatch is a programming
    // error, so a store opened on kVornKey serves only the path settings.
    if (!equalIgnoringCase(key, baseKey_)) {
        throw std::logic_error("a setting of " + std::string(key) + " used on " + baseKey_);
    }
}

std::string RegIniFile::Read(const TextSetting& setting, std::string_view whenMissing) const {
    expectKey(setting.key);
    return ReadString(setting.section, setting.name, whenMissing);
}

std::int32_t RegIniFile::Read(const IntegerSetting& setting, std::int32_t whenMissing) const {
    expectKey(setting.key);
    return ReadInteger(setting.section, setting.name, whenMissing);
}

std::string RegIniFile::Read(const PathSetting& setting, std::string_view whenMissing) const {
    expectKey(setting.key);
    return ReadString(setting.section, setting.name, whenMissing);
}

bool RegIniFile::Write(const TextSetting& setting, std::string_view value) {
    expectKey(setting.key);
    return WriteString(setting.section, setting.name, value);
}

bool RegIniFile::Write(const IntegerSetting& setting, std::int32_t value) {
    expectKey(setting.key);
    return WriteInteger(setting.section, setting.name, value);
}

bool RegIniFile::valueExists(std::string_view section, std::string_view name) const {
    return keyExists_ && snapshot_.findValue(keyPath(section), name) != nullptr;
}

bool RegIniFile::WriteString(std::string_view section, std::string_view name,
                             std::string_view value) {
    return WriteStrings({StringValue{std::string(section), std::string(name), std::string(value)}});
}

// Clears writeProblem_ first, so it holds only this call's problem. All values go into one locked
// update, so either all are written or none.
bool RegIniFile::WriteStrings(const std::vector<StringValue>& values) {
    writeProblem_.clear();
    // A store already known to be damaged or unreadable is never written, so its message stays
    // true.
    if (damaged()) {
        writeProblem_ = damageMessage_;
        return false;
    }
    bool noKey = false;
    RegDocument current;
    const Update update = updateFile(
        file_, false,
        [&](RegDocument& doc) {
            // noKey is recorded so the Refused case can tell a missing key from a name the file
            // cannot hold.
            noKey = !doc.keyExists(baseKey_);
            if (noKey) return false;
            // A value the file cannot hold (a name with a line break) leaves
            // the document half edited: then nothing is written at all.
            return std::all_of(values.begin(), values.end(), [&](const StringValue& v) {
                return doc.setString(keyPath(v.section), v.name, v.value);
            });
        },
        current);
    switch (update.outcome) {
        case Outcome::Written:
            // The new snapshot is the file as edited here, which also includes any changes other
            // processes made after construction. keyExists_ is set true because the edit needs the
            // key.
            snapshot_ = std::move(current);
            keyExists_ = true;
            return true;
        case Outcome::Damaged:
            // The file became damaged after this store was opened; its line goes into
            // damageMessage_ so later writes refuse with the same text.
            markDamaged(current);
            writeProblem_ = damageMessage_;
            return false;
        case Outcome::Unreadable:
            // Kept in damageMessage_ like a damaged file, so writes after this one refuse with the
            // same message.
            damageMessage_ = unreadableText(file_, update.cause);
            writeProblem_ = damageMessage_;
            return false;
        case Outcome::Refused:
            writeProblem_ = "无法写入设置文件：" + file_.string() + "（" +
                            (noKey ? "其中没有 HKEY_LOCAL_MACHINE\\" + baseKey_ + " 项"
                                   : std::string("值的名称不能含有换行")) +
                            "）";
            return false;
        case Outcome::Failed:
            writeProblem_ = "无法写入设置文件：" + file_.string() + "（" + update.cause + "）";
            return false;
    }
    // Reached only for a value outside Outcome.
    return false;
}

bool RegIniFile::WriteInteger(std::string_view section, std::string_view name, std::int32_t value) {
    // Written as decimal text, e.g. -3 as "-3", which ReadInteger reads back.
    return WriteString(section, name, std::to_string(value));
}

// Returns an empty string on success, otherwise the message to show. Folders are created as
// needed. Refused (addKey declined) and Failed share one message, which uses the generic cause
// when update.cause is empty.
std::string createKey(const fs::path& file, std::string_view keyPath) {
    const std::string key = trimBackslashes(keyPath);
    RegDocument current;
    const Update update = updateFile(
        file, true, [&](RegDocument& doc) { return doc.addKey(key); }, current);
    switch (update.outcome) {
        case Outcome::Written:
            return {};
        case Outcome::Damaged:
            return damagedText(file, current.damagedLine());
        case Outcome::Unreadable:
            return unreadableText(file, update.cause);
        case Outcome::Refused:
        case Outcome::Failed:
            break;
    }
    return "无法创建设置项 HKEY_LOCAL_MACHINE\\" + key + "：" + file.string() + "（" +
           (update.cause.empty() ? std::string("设置文件无法写入") : update.cause) + "）";
}

}  // namespace kelmora::platform
