// A resource module: a Win32 resource file (.res, the 32-bit format resource
// compilers emit) that stands in for a library of resources — string table,
// bitmaps, version information. Parsing is bounds-checked throughout: a
// truncated or hostile file fails to load, never reads outside its bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kelmora::platform {

/// A bitmap the module lacks. The text (UTF-8, Chinese) names the resource.
class ResourceNotFound : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// The module's version resource. Texts are GBK, like every text of a module.
struct VersionInfo {
    std::uint16_t fileVersion[4] = {};  ///< from the fixed part, e.g. 2.0.0.0
    std::uint16_t productVersion[4] = {};
    std::string fileVersionText;  ///< "FileVersion" of the string table, else "a.b.c.d"
    std::string productName;      ///< "ProductName"; empty if absent
    std::string companyName;      ///< "CompanyName"; empty if absent
    std::string fileDescription;  ///< "FileDescription"; empty if absent
};

class ResourceModule {
  public:
    /// Loads the module at path; nullptr for an empty path, a missing or
    /// unreadable file, or a file that is not a valid 32-bit .res file.
    static std::unique_ptr<ResourceModule> load(const std::filesystem::path& path);

    /// The same from bytes already in memory.
    static std::unique_ptr<ResourceModule> fromBytes(std::vector<std::uint8_t> bytes);

    /// String id of the string table as GBK, at most bufferSize − 1 bytes and
    /// never ending in half a character; "" for an id the module lacks.
    std::string LoadString(std::uint32_t id, std::size_t bufferSize = 1100) const;

    /// The RT_BITMAP data of the bitmap called name (a DIB without file
    /// header), where it lies in the module: valid while the module lives.
    /// Names compare case-insensitively; "#12" names bitmap 12.
    /// Throws ResourceNotFound when the module has no such bitmap.
    std::span<const std::uint8_t> LoadBitmap(std::string_view name) const;

    bool hasBitmap(std::string_view name) const;

    /// The version resource, if the module has a readable one.
    std::optional<VersionInfo> versionInfo() const;

  private:
    /// One resource of the file: its type and name (an ordinal, or a name as
    /// the file spells it) and where its data lie.
    struct Entry {
        std::uint16_t type = 0;
        std::uint16_t id = 0;  ///< when the name is an ordinal
        std::string name;      ///< UTF-8; empty for an ordinal
        std::size_t offset = 0;
        std::size_t size = 0;
    };

    ResourceModule(std::span<const std::uint8_t> bytes, std::shared_ptr<const void> owner);
    static std::unique_ptr<ResourceModule> indexed(std::unique_ptr<ResourceModule> module);
    bool index();
    const Entry* find(std::uint16_t type, std::string_view name) const;
    const Entry* find(std::uint16_t type, std::uint16_t id) const;
    std::span<const std::uint8_t> dataOf(const Entry& entry) const;
    std::string decodeString(std::uint32_t id) const;

    /// The file's bytes, in memory of the module's own: a vector handed over,
    /// or memory that load filled from the file (never the file mapped, which
    /// a truncation would take from under the module).
    std::span<const std::uint8_t> bytes_;
    std::shared_ptr<const void> owner_;
    std::vector<Entry> entries_;
    /// Strings decoded so far, whole (GBK), by id.
    mutable std::mutex stringsMutex_;
    mutable std::unordered_map<std::uint32_t, std::string> strings_;
};

}  // namespace kelmora::platform
