#include "platform/settings_store.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <functional>
#include <system_error>
#include <utility>

#include "platform/atomic_file.h"
#include "platform/file_descriptor.h"

namespace kelmora::platform {
namespace fs = std::filesystem;
namespace {

enum class ReadStatus { Ok, Missing, Error };

ReadStatus readWholeFile(const fs::path& file, std::string& text) {
    text.clear();
    const FileDescriptor in(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0) return errno == ENOENT ? ReadStatus::Missing : ReadStatus::Error;
    char buffer[16384];
    ReadStatus status = ReadStatus::Ok;
    for (;;) {
        const ssize_t n = ::read(in.get(), buffer, sizeof buffer);
        if (n > 0) {
            text.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            status = ReadStatus::Error;  // a directory, or an I/O error
            break;
        }
    }
    return status;
}

enum class Outcome { Written, Refused, Damaged, Unreadable, Failed };

// Read-modify-write of the store file under an exclusive lock on a lock file
// beside it (the store file itself is replaced by each write, so it cannot
// carry the lock). edit works on the file as it is now, not on a snapshot;
// current receives the document as the file holds it afterwards.
Outcome updateFile(const fs::path& file, bool createFolder,
                   const std::function<bool(RegDocument&)>& edit, RegDocument& current) {
    std::error_code ec;
    // Writing through a link keeps the link and replaces what it points to.
    const fs::path target = writeTarget(file);
    if (target.empty()) return Outcome::Failed;
    if (createFolder && !target.parent_path().empty()) {
        fs::create_directories(target.parent_path(), ec);
        if (ec) return Outcome::Failed;
    }
    const fs::path lockPath = target.string() + ".lock";
    FileDescriptor lock(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644));
    if (lock.get() < 0) {
        // No folder, so no file: the base key cannot exist.
        return errno == ENOENT ? Outcome::Refused : Outcome::Failed;
    }
    while (::flock(lock.get(), LOCK_EX) != 0) {
        if (errno != EINTR) return Outcome::Failed;
    }

    std::string before;
    const ReadStatus status = readWholeFile(target, before);
    if (status == ReadStatus::Error) return Outcome::Unreadable;
    RegDocument doc = RegDocument::parse(before);
    if (doc.damaged()) {
        current = std::move(doc);
        return Outcome::Damaged;
    }
    if (!edit(doc)) {
        current = std::move(doc);
        return Outcome::Refused;
    }
    const std::string after = doc.serialize();
    if ((status == ReadStatus::Missing || after != before) && !writeFileAtomically(target, after)) {
        return Outcome::Failed;
    }
    current = std::move(doc);
    return Outcome::Written;
}

std::string trimBackslashes(std::string_view key) {
    while (!key.empty() && key.front() == '\\') key.remove_prefix(1);
    while (!key.empty() && key.back() == '\\') key.remove_suffix(1);
    return std::string(key);
}

std::string damagedText(const fs::path& file, std::size_t line) {
    return "设置文件已损坏（第 " + std::to_string(line) + " 行）：" + file.string();
}

std::string unreadableText(const fs::path& file) {
    return "设置文件无法读取：" + file.string();
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

fs::path defaultRegistryPath() {
    if (const char* explicitPath = std::getenv("KELMORA_REGISTRY"); explicitPath && *explicitPath) {
        return explicitPath;
    }
    fs::path config;
    // A relative XDG_CONFIG_HOME is to be ignored, as the base-directory rules say.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') {
        config = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) {
            const passwd* user = ::getpwuid(::getuid());
            home = user && user->pw_dir ? user->pw_dir : ".";
        }
        config = fs::path(home) / ".config";
    }
    return config / "kelmora" / "registry.reg";
}

RegIniFile::RegIniFile(fs::path file, std::string baseKey)
    : file_(std::move(file)), baseKey_(trimBackslashes(baseKey)) {
    std::string text;
    switch (readWholeFile(file_, text)) {
        case ReadStatus::Missing:
            break;
        case ReadStatus::Error:
            damageMessage_ = unreadableText(file_);
            break;
        case ReadStatus::Ok: {
            RegDocument doc = RegDocument::parse(text);
            if (doc.damaged()) {
                markDamaged(doc);
            } else {
                snapshot_ = std::move(doc);
            }
            break;
        }
    }
    keyExists_ = !damaged() && snapshot_.keyExists(baseKey_);
}

void RegIniFile::markDamaged(const RegDocument& document) {
    damageMessage_ = damagedText(file_, document.damagedLine());
}

std::string RegIniFile::keyPath(std::string_view section) const {
    if (section.empty()) return baseKey_;
    if (baseKey_.empty()) return std::string(section);
    return baseKey_ + "\\" + std::string(section);
}

std::string RegIniFile::ReadString(std::string_view section, std::string_view name,
                                   std::string_view def) const {
    const RegValue* value = keyExists_ ? snapshot_.findValue(keyPath(section), name) : nullptr;
    if (!value) return std::string(def);
    if (value->type != kRegString && value->type != kRegExpandString) {
        // Say where and what, so an administrator can mend it in the file.
        throw SettingsError("设置值类型错误：HKEY_LOCAL_MACHINE\\" + keyPath(section) + " 中的 \"" +
                            std::string(name) + "\" 应为字符串值（设置文件 " + file_.string() +
                            "）");
    }
    return value->text;
}

std::int32_t RegIniFile::ReadInteger(std::string_view section, std::string_view name,
                                     std::int32_t def) const {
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

bool RegIniFile::valueExists(std::string_view section, std::string_view name) const {
    return keyExists_ && snapshot_.findValue(keyPath(section), name) != nullptr;
}

bool RegIniFile::WriteString(std::string_view section, std::string_view name,
                             std::string_view value) {
    if (damaged()) return false;
    const std::string key = keyPath(section);
    RegDocument current;
    const Outcome outcome = updateFile(
        file_, false,
        [&](RegDocument& doc) {
            return doc.keyExists(baseKey_) && doc.setString(key, name, value);
        },
        current);
    switch (outcome) {
        case Outcome::Written:
            snapshot_ = std::move(current);
            keyExists_ = true;
            return true;
        case Outcome::Damaged:
            markDamaged(current);
            return false;
        case Outcome::Unreadable:
            damageMessage_ = unreadableText(file_);
            return false;
        case Outcome::Refused:
        case Outcome::Failed:
            return false;
    }
    return false;
}

bool RegIniFile::WriteInteger(std::string_view section, std::string_view name, std::int32_t value) {
    return WriteString(section, name, std::to_string(value));
}

bool createKey(const fs::path& file, std::string_view keyPath) {
    const std::string key = trimBackslashes(keyPath);
    RegDocument current;
    return updateFile(
               file, true, [&](RegDocument& doc) { return doc.addKey(key); }, current) ==
           Outcome::Written;
}

}  // namespace kelmora::platform
