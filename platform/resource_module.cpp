#include "platform/resource_module.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <tuple>
#include <utility>

#include "platform/ascii_case.h"
#include "platform/gbk.h"
#include "platform/little_endian.h"

namespace kelmora::platform {
namespace {

// Resource types by their ordinal.
constexpr std::uint16_t kBitmapType = 2;
constexpr std::uint16_t kStringType = 6;
constexpr std::uint16_t kVersionType = 16;

// Larger files are not resource modules of this program; refusing them keeps
// a hostile path from exhausting memory.
constexpr std::uintmax_t kMaxFileSize = 256u << 20;

constexpr std::size_t kEntryHeaderMin = 32;
constexpr std::uint32_t kFixedInfoSignature = 0xFEEF04BD;
constexpr std::size_t kFixedInfoSize = 52;

// Every 32-bit resource file starts with this empty entry; a 16-bit file or
// anything else does not.
constexpr std::uint8_t kNullEntry[kEntryHeaderMin] = {
    0, 0, 0, 0, 0x20, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0,
    0, 0, 0, 0, 0,    0, 0, 0, 0,    0,    0, 0, 0,    0,    0, 0};

std::size_t align4(std::size_t n) {
    return (n + 3) & ~std::size_t{3};
}

// A NUL-terminated UTF-16 string at pos that ends before limit; pos moves
// past the NUL.
bool readUtf16z(std::span<const std::uint8_t> d, std::size_t& pos, std::size_t limit,
                std::u16string& out) {
    out.clear();
    while (pos + 2 <= limit) {
        const char16_t unit = read16(d, pos);
        pos += 2;
        if (unit == 0) return true;
        out += unit;
    }
    return false;
}

// A resource's type or name: 0xFFFF and an ordinal, or a UTF-16 name.
bool readNameOrOrdinal(std::span<const std::uint8_t> d, std::size_t& pos, std::size_t limit,
                       std::uint16_t& ordinal, std::string& name) {
    if (pos + 2 > limit) return false;
    if (read16(d, pos) == 0xFFFF) {
        if (pos + 4 > limit) return false;
        ordinal = read16(d, pos + 2);
        name.clear();
        pos += 4;
        return true;
    }
    std::u16string units;
    if (!readUtf16z(d, pos, limit, units)) return false;
    ordinal = 0;
    name = gbk::utf16ToUtf8(units);
    return true;
}

// One node of a version resource: length, value length, type, key, value,
// children, each part aligned to four bytes.
struct VersionNode {
    std::u16string key;
    std::size_t valueStart = 0;
    std::size_t valueBytes = 0;
    std::size_t childrenStart = 0;
    std::size_t end = 0;
};

bool readVersionNode(std::span<const std::uint8_t> d, std::size_t pos, std::size_t limit,
                     VersionNode& node) {
    if (pos > limit || limit - pos < 6) return false;
    const std::size_t length = read16(d, pos);
    if (length < 6 || length > limit - pos) return false;
    node.end = pos + length;
    const std::size_t valueLength = read16(d, pos + 2);
    const bool isText = read16(d, pos + 4) == 1;
    std::size_t at = pos + 6;
    if (!readUtf16z(d, at, node.end, node.key)) return false;
    node.valueStart = std::min(align4(at), node.end);
    // A text value counts its length in characters; resource compilers do
    // not agree whether the NUL is counted, so it is clamped to the node.
    node.valueBytes = std::min(isText ? valueLength * 2 : valueLength, node.end - node.valueStart);
    node.childrenStart = std::min(align4(node.valueStart + node.valueBytes), node.end);
    return true;
}

// Calls visit for each child of parent; stops at the first malformed one.
template <typename Visit>
void forEachChild(std::span<const std::uint8_t> d, const VersionNode& parent, Visit visit) {
    std::size_t pos = parent.childrenStart;
    VersionNode child;
    while (pos < parent.end && readVersionNode(d, pos, parent.end, child)) {
        visit(child);
        pos = align4(child.end);
    }
}

std::u16string textValue(std::span<const std::uint8_t> d, const VersionNode& node) {
    std::u16string text;
    for (std::size_t i = 0; i + 2 <= node.valueBytes; i += 2) {
        const char16_t unit = read16(d, node.valueStart + i);
        if (unit == 0) break;
        text += unit;
    }
    return text;
}

// Memory for a file of size (> 0) bytes. Each fresh page costs a fault when
// first touched, and on a virtual machine a fault is dear (~11 µs): that was
// most of the time of a load. So a module of a megabyte or more gets whole
// huge pages (2 MiB each, the last one partly unused) when the kernel has
// them to give, and every page is mapped in one call before the read.
std::pair<std::shared_ptr<const void>, std::uint8_t*> privateMemory(std::size_t size) {
    constexpr std::size_t kHugePage = std::size_t{2} << 20;
    const bool huge = size >= kHugePage / 2;
    const std::size_t length = huge ? (size + kHugePage - 1) / kHugePage * kHugePage : size;
    // Room to start on a huge-page boundary; what lies before and after it
    // is given back at once.
    const std::size_t reserved = huge ? length + kHugePage : length;
    void* const mapped =
        ::mmap(nullptr, reserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return {};
    auto* memory = static_cast<std::uint8_t*>(mapped);
    if (huge) {
        const auto at = reinterpret_cast<std::uintptr_t>(mapped);
        memory += (kHugePage - at % kHugePage) % kHugePage;
        const std::size_t head =
            static_cast<std::size_t>(memory - static_cast<std::uint8_t*>(mapped));
        if (head > 0) ::munmap(mapped, head);
        if (reserved - head > length) ::munmap(memory + length, reserved - head - length);
        ::madvise(memory, length, MADV_HUGEPAGE);
    }
    // Kernels before 5.14 refuse this; the read then maps the pages itself.
    ::madvise(memory, length, MADV_POPULATE_WRITE);
    std::shared_ptr<const void> owner(
        memory, [length](const void* p) { ::munmap(const_cast<void*>(p), length); });
    return {std::move(owner), memory};
}

// The first size bytes of the file; false if it holds fewer (it was cut
// since its size was read) or cannot be read.
bool readWhole(int fd, std::uint8_t* to, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, to + done, size - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::string dotted(const std::uint16_t (&parts)[4]) {
    return std::to_string(parts[0]) + "." + std::to_string(parts[1]) + "." +
           std::to_string(parts[2]) + "." + std::to_string(parts[3]);
}

}  // namespace

ResourceModule::ResourceModule(std::span<const std::uint8_t> bytes,
                               std::shared_ptr<const void> owner)
    : bytes_(bytes), owner_(std::move(owner)) {}

std::unique_ptr<ResourceModule> ResourceModule::load(const std::filesystem::path& path) {
    if (path.empty()) return nullptr;
    std::error_code ec;
    // Checked before opening, so that a pipe never blocks the open.
    if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    std::shared_ptr<const void> owner;
    std::span<const std::uint8_t> bytes;
    struct stat status {};
    // A file shorter than the first entry is no module.
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
        status.st_size >= static_cast<off_t>(kEntryHeaderMin) &&
        static_cast<std::uintmax_t>(status.st_size) <= kMaxFileSize) {
        const auto size = static_cast<std::size_t>(status.st_size);
        std::uint8_t* memory = nullptr;
        std::tie(owner, memory) = privateMemory(size);
        if (owner && readWhole(fd, memory, size)) bytes = {memory, size};
    }
    ::close(fd);
    if (bytes.data() == nullptr) return nullptr;
    return indexed(std::unique_ptr<ResourceModule>(new ResourceModule(bytes, std::move(owner))));
}

std::unique_ptr<ResourceModule> ResourceModule::fromBytes(std::vector<std::uint8_t> bytes) {
    auto owner = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
    const std::span<const std::uint8_t> view(*owner);
    return indexed(std::unique_ptr<ResourceModule>(new ResourceModule(view, std::move(owner))));
}

std::unique_ptr<ResourceModule> ResourceModule::indexed(std::unique_ptr<ResourceModule> module) {
    if (!module->index()) return nullptr;
    return module;
}

// Walks the entries: data size, header size, type, name, then fixed fields;
// data follow the header and are padded to four bytes.
bool ResourceModule::index() {
    const std::span<const std::uint8_t> d = bytes_;
    if (d.size() < kEntryHeaderMin || std::memcmp(d.data(), kNullEntry, kEntryHeaderMin) != 0) {
        return false;
    }
    std::size_t pos = kEntryHeaderMin;
    while (pos < d.size()) {
        if (d.size() - pos < 8) return false;
        const std::size_t dataSize = read32(d, pos);
        const std::size_t headerSize = read32(d, pos + 4);
        if (headerSize < kEntryHeaderMin || headerSize > d.size() - pos) return false;
        const std::size_t headerEnd = pos + headerSize;
        std::size_t at = pos + 8;
        Entry entry;
        std::string typeName;
        if (!readNameOrOrdinal(d, at, headerEnd, entry.type, typeName) ||
            !readNameOrOrdinal(d, at, headerEnd, entry.id, entry.name)) {
            return false;
        }
        // Data version, flags, language, version, characteristics.
        if (align4(at) + 16 > headerEnd) return false;
        if (dataSize > d.size() - headerEnd) return false;
        entry.offset = headerEnd;
        entry.size = dataSize;
        // Types given by name are not used by the program; keep them out of reach.
        if (typeName.empty()) entries_.push_back(std::move(entry));
        pos = std::min(align4(headerEnd + dataSize), d.size());
    }
    return true;
}

const ResourceModule::Entry* ResourceModule::find(std::uint16_t type, std::uint16_t id) const {
    const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.type == type && e.name.empty() && e.id == id;
    });
    return it == entries_.end() ? nullptr : &*it;
}

const ResourceModule::Entry* ResourceModule::find(std::uint16_t type, std::string_view name) const {
    // "#12" is the conventional spelling of ordinal 12.
    if (name.size() > 1 && name.size() <= 6 && name.front() == '#' &&
        std::all_of(name.begin() + 1, name.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        const unsigned long number = std::stoul(std::string(name.substr(1)));
        if (number <= 0xFFFF) return find(type, static_cast<std::uint16_t>(number));
        return nullptr;
    }
    if (name.empty()) return nullptr;
    const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.type == type && equalIgnoringCase(e.name, name);
    });
    return it == entries_.end() ? nullptr : &*it;
}

std::span<const std::uint8_t> ResourceModule::dataOf(const Entry& entry) const {
    return bytes_.subspan(entry.offset, entry.size);
}

// Strings live in blocks of sixteen: block id / 16 + 1 holds string id at
// position id % 16, each a 16-bit length and that many UTF-16 units.
std::string ResourceModule::decodeString(std::uint32_t id) const {
    const Entry* block = find(kStringType, static_cast<std::uint16_t>(id / 16 + 1));
    if (!block) return {};
    const std::span<const std::uint8_t> d = dataOf(*block);
    std::size_t pos = 0;
    for (std::uint32_t slot = 0;; ++slot) {
        if (d.size() - pos < 2) return {};
        const std::size_t length = read16(d, pos);
        pos += 2;
        if (length > (d.size() - pos) / 2) return {};
        if (slot == id % 16) {
            std::u16string text;
            for (std::size_t i = 0; i < length; ++i) {
                const char16_t unit = read16(d, pos + 2 * i);
                if (unit == 0) break;  // the caller's buffer is a C string
                text += unit;
            }
            return gbk::fromUtf16(text);
        }
        pos += 2 * length;
    }
}

std::string ResourceModule::LoadString(std::uint32_t id, std::size_t bufferSize) const {
    if (bufferSize == 0 || id / 16 + 1 > 0xFFFF) return {};
    // A reading loads the same few hundred texts again and again; each is
    // decoded once and kept, as the module itself never changes.
    const std::lock_guard lock(stringsMutex_);
    auto it = strings_.find(id);
    if (it == strings_.end()) it = strings_.emplace(id, decodeString(id)).first;
    return std::string(gbk::cutAtBoundary(it->second, bufferSize - 1));
}

std::span<const std::uint8_t> ResourceModule::LoadBitmap(std::string_view name) const {
    const Entry* entry = find(kBitmapType, name);
    if (!entry) throw ResourceNotFound("找不到位图资源：" + std::string(name));
    return dataOf(*entry);
}

bool ResourceModule::hasBitmap(std::string_view name) const {
    return find(kBitmapType, name) != nullptr;
}

std::optional<VersionInfo> ResourceModule::versionInfo() const {
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [](const Entry& e) { return e.type == kVersionType; });
    if (it == entries_.end()) return std::nullopt;
    const std::span<const std::uint8_t> d = dataOf(*it);
    VersionNode root;
    if (!readVersionNode(d, 0, d.size(), root) || root.key != u"VS_VERSION_INFO") {
        return std::nullopt;
    }
    VersionInfo info;
    bool hasFixed = false;
    if (root.valueBytes >= kFixedInfoSize && read32(d, root.valueStart) == kFixedInfoSignature) {
        hasFixed = true;
        const auto split = [&](std::size_t at, std::uint16_t(&out)[4]) {
            const std::uint32_t high = read32(d, root.valueStart + at);
            const std::uint32_t low = read32(d, root.valueStart + at + 4);
            out[0] = static_cast<std::uint16_t>(high >> 16);
            out[1] = static_cast<std::uint16_t>(high & 0xFFFF);
            out[2] = static_cast<std::uint16_t>(low >> 16);
            out[3] = static_cast<std::uint16_t>(low & 0xFFFF);
        };
        split(8, info.fileVersion);
        split(16, info.productVersion);
    }
    forEachChild(d, root, [&](const VersionNode& child) {
        if (child.key != u"StringFileInfo") return;
        forEachChild(d, child, [&](const VersionNode& table) {
            forEachChild(d, table, [&](const VersionNode& entry) {
                std::string* field = nullptr;
                if (entry.key == u"ProductName") field = &info.productName;
                if (entry.key == u"FileVersion") field = &info.fileVersionText;
                if (entry.key == u"CompanyName") field = &info.companyName;
                if (entry.key == u"FileDescription") field = &info.fileDescription;
                // The first string table that names a field wins.
                if (field && field->empty()) *field = gbk::fromUtf16(textValue(d, entry));
            });
        });
    });
    if (info.fileVersionText.empty() && hasFixed) info.fileVersionText = dotted(info.fileVersion);
    return info;
}

}  // namespace kelmora::platform
