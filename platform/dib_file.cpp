#include "platform/dib_file.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "platform/little_endian.h"

namespace kelmora::platform {
namespace {

constexpr std::size_t kFileHeaderSize = std::tuple_size_v<BmpFileHeader>;
constexpr std::uint32_t kCoreHeaderSize = 12;  // BITMAPCOREHEADER: 3-byte palette entries
constexpr std::uint32_t kInfoHeaderSize = 40;  // BITMAPINFOHEADER and its longer successors
constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kBitFields = 3;       // three masks after a plain info header
constexpr std::uint32_t kAlphaBitFields = 6;  // four masks after a plain info header
// Far beyond any picture of the program; keeps a hostile header from asking
// for gigabytes.
constexpr std::uint64_t kMaxPixels = 16u << 20;

struct InfoHeader {
    std::uint64_t width = 0;
    std::uint64_t height = 0;  // rows, whichever way they run
    unsigned bitCount = 0;
    std::uint64_t tablesSize = 0;  // the header, the masks and the colour table
};

std::uint64_t rowsSize(const InfoHeader& h) {
    return (h.width * h.bitCount + 31) / 32 * 4 * h.height;
}

std::optional<InfoHeader> readCoreHeader(std::span<const std::uint8_t> dib) {
    InfoHeader h{read16(dib, 4), read16(dib, 6), read16(dib, 10), kCoreHeaderSize};
    if (h.bitCount <= 8) h.tablesSize += 3 * (std::uint64_t{1} << h.bitCount);
    return h;
}

std::optional<InfoHeader> readInfoHeader(std::span<const std::uint8_t> dib, std::uint32_t size) {
    const auto width = static_cast<std::int32_t>(read32(dib, 4));
    const auto height = static_cast<std::int32_t>(read32(dib, 8));
    const std::uint32_t compression = read32(dib, 16);
    const std::uint32_t colorsUsed = read32(dib, 32);
    if (width < 0 || height == std::numeric_limits<std::int32_t>::min()) return std::nullopt;
    if (compression != kRgb && compression != kBitFields && compression != kAlphaBitFields) {
        return std::nullopt;  // compressed pictures: none of the program's are
    }
    InfoHeader h{static_cast<std::uint64_t>(width),
                 static_cast<std::uint64_t>(height < 0 ? -std::int64_t{height} : height),
                 read16(dib, 14), size};
    if (size == kInfoHeaderSize && compression == kBitFields) h.tablesSize += 12;
    if (size == kInfoHeaderSize && compression == kAlphaBitFields) h.tablesSize += 16;
    if (colorsUsed != 0) {
        h.tablesSize += 4 * std::uint64_t{colorsUsed};
    } else if (h.bitCount <= 8) {
        h.tablesSize += 4 * (std::uint64_t{1} << h.bitCount);
    }
    return h;
}

// The header at the start of dib, if it is one the reader knows and lies
// within the bytes.
std::optional<InfoHeader> readHeader(std::span<const std::uint8_t> dib) {
    if (dib.size() < 4) return std::nullopt;
    const std::uint32_t size = read32(dib, 0);
    if (size > dib.size()) return std::nullopt;
    std::optional<InfoHeader> h;
    if (size == kCoreHeaderSize) h = readCoreHeader(dib);
    if (size >= kInfoHeaderSize) h = readInfoHeader(dib, size);
    const auto depths = {1u, 4u, 8u, 16u, 24u, 32u};
    if (!h || h->width == 0 || h->height == 0 || h->width * h->height > kMaxPixels ||
        std::find(depths.begin(), depths.end(), h->bitCount) == depths.end()) {
        return std::nullopt;
    }
    return h;
}

void put32(std::span<std::uint8_t> d, std::size_t at, std::uint32_t v) {
    for (std::size_t i = 0; i < 4; ++i) d[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

std::optional<BmpFileHeader> bmpFileHeaderOfDib(std::span<const std::uint8_t> dib) {
    const auto h = readHeader(dib);
    if (!h || h->tablesSize + rowsSize(*h) > dib.size() ||
        dib.size() > std::numeric_limits<std::uint32_t>::max() - kFileHeaderSize) {
        return std::nullopt;
    }
    BmpFileHeader header{'B', 'M'};
    put32(header, 2, static_cast<std::uint32_t>(kFileHeaderSize + dib.size()));
    put32(header, 10, static_cast<std::uint32_t>(kFileHeaderSize + h->tablesSize));
    return header;
}

std::vector<std::uint8_t> bmpFileOfDib(std::span<const std::uint8_t> dib) {
    const auto header = bmpFileHeaderOfDib(dib);
    if (!header) return {};
    std::vector<std::uint8_t> file(header->begin(), header->end());
    file.insert(file.end(), dib.begin(), dib.end());
    return file;
}

bool isWholeBmpFile(std::span<const std::uint8_t> file) {
    if (file.size() < kFileHeaderSize || file[0] != 'B' || file[1] != 'M') return false;
    const auto h = readHeader(file.subspan(kFileHeaderSize));
    // The file header says where the pixels start; a colour table may end earlier.
    const std::uint64_t pixelsAt = read32(file, 10);
    return h && pixelsAt >= kFileHeaderSize + h->tablesSize &&
           pixelsAt + rowsSize(*h) <= file.size();
}

}  // namespace kelmora::platform
