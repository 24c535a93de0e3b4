// The program's registry: HKEY_LOCAL_MACHINE keys kept in one UTF-8 text file
// in the registry-export format. Reads see a snapshot; every write re-reads the
// file under a lock and replaces it atomically, so nothing is ever lost.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/reg_document.h"
#include "platform/settings_keys.h"

namespace kelmora::platform {

/// $KELMORA_REGISTRY, else ${XDG_CONFIG_HOME:-$HOME/.config}/kelmora/registry.reg.
std::filesystem::path defaultRegistryPath();

/// A read that cannot be answered: the value exists with a type other than a
/// string. The text (UTF-8, Chinese) is meant for the application's error report.
class SettingsError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// The registry reader of the window framework: a base key below
/// HKEY_LOCAL_MACHINE whose subkeys are "sections". The base key is opened,
/// never created. Key, section and value names compare case-insensitively
/// (ASCII) and keep the case they were first written with. Texts are UTF-8.
class RegIniFile {
  public:
    /// Opens baseKey (e.g. "SOFTWARE\\Vorn\\Vorn2.0") in the store file and
    /// reads a snapshot of it. A missing file is an empty store; a file that
    /// cannot be read or parsed is "damaged": reads give their defaults and
    /// writes are refused, so the file is never replaced. What is not a
    /// regular file (a pipe, a device, a folder) is refused without waiting
    /// on it, and so is a file larger than 16 MB.
    RegIniFile(std::filesystem::path file, std::string baseKey);

    bool keyExists() const { return keyExists_; }
    bool damaged() const { return !damageMessage_.empty(); }
    /// "设置文件已损坏（第 N 行）：<path>" or "设置文件无法读取：<path>（<cause>）",
    /// then a line that says how to mend it; empty when not damaged.
    const std::string& damageMessage() const { return damageMessage_; }

    const std::filesystem::path& file() const { return file_; }
    const std::string& baseKey() const { return baseKey_; }

    /// The text as stored; def when the base key, the section or the value is
    /// missing. An existing empty string reads as "". Throws SettingsError for a
    /// value of a non-string type (only plain and expandable strings are texts;
    /// an expandable string is returned unexpanded); its text names the value,
    /// the file and the line, and how to mend it.
    std::string ReadString(std::string_view section, std::string_view name,
                           std::string_view def) const;

    /// The stored decimal text as a number (blanks around it allowed); def when
    /// missing, not a number or out of range. Throws SettingsError like ReadString.
    std::int32_t ReadInteger(std::string_view section, std::string_view name,
                             std::int32_t def) const;

    /// The value of a setting of the table (settings_keys.h), one of this base
    /// key's; where the store has none, whenMissing — the setting's own
    /// default unless the caller gives another (the installer's value, where
    /// a reader stands in for an installed program). Throws like ReadString.
    std::string Read(const TextSetting& setting) const {
        return Read(setting, setting.whenMissing);
    }
    std::string Read(const TextSetting& setting, std::string_view whenMissing) const;
    std::int32_t Read(const IntegerSetting& setting) const {
        return Read(setting, setting.whenMissing);
    }
    std::int32_t Read(const IntegerSetting& setting, std::int32_t whenMissing) const;
    /// A path (UTF-8); empty where the store has none, unless whenMissing says
    /// otherwise.
    std::string Read(const PathSetting& setting, std::string_view whenMissing = {}) const;

    /// True when the value exists, whatever its type.
    bool valueExists(std::string_view section, std::string_view name) const;

    /// Stores a string value, creating the section if needed. Returns false and
    /// changes nothing when the base key does not exist, the file is damaged or
    /// cannot be written. The snapshot then shows the file as written.
    bool WriteString(std::string_view section, std::string_view name, std::string_view value);

    /// WriteString of the decimal text.
    bool WriteInteger(std::string_view section, std::string_view name, std::int32_t value);

    /// Stores the value of a setting of the table, one of this base key's.
    bool Write(const TextSetting& setting, std::string_view value);
    bool Write(const IntegerSetting& setting, std::int32_t value);

    struct StringValue {
        std::string section;
        std::string name;
        std::string value;
    };
    /// Stores every value in one read-modify-write, so that a large file is
    /// read and replaced once for all of them; false, with nothing changed,
    /// when they cannot all be written.
    bool WriteStrings(const std::vector<StringValue>& values);

    /// After a write that returned false: why, in Chinese, naming the file
    /// and the cause ("无法写入设置文件：<path>（磁盘已满）").
    const std::string& writeProblem() const { return writeProblem_; }

  private:
    std::string keyPath(std::string_view section) const;
    /// A setting of another base key read or written here is a mistake of
    /// the program: std::logic_error.
    void expectKey(std::string_view key) const;
    void markDamaged(const RegDocument& document);

    std::filesystem::path file_;
    std::string baseKey_;
    RegDocument snapshot_;
    bool keyExists_ = false;
    std::string damageMessage_;
    std::string writeProblem_;
};

/// For the installer step: creates the store file (and its folder) and the key
/// keyPath below HKEY_LOCAL_MACHINE when missing. Returns an empty text when
/// the key exists afterwards; else, with the file untouched (it is damaged or
/// cannot be written), the Chinese message that says why.
std::string createKey(const std::filesystem::path& file, std::string_view keyPath);

}  // namespace kelmora::platform
