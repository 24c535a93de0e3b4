#include "platform/dib_image.h"

#include "platform/little_endian.h"

#include <fstream>
#include <optional>
#include <vector>

namespace kelmora::platform {
namespace {

constexpr std::uint32_t kRgb = 0;        // BI_RGB: uncompressed
constexpr std::uint32_t kBitFields = 3;  // BI_BITFIELDS: uncompressed with colour masks
constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::size_t kFileHeaderSize = 14;
// Far beyond any picture of the program; keeps a hostile header from asking
// for gigabytes.
constexpr std::uint64_t kMaxPixels = 64u << 20;
constexpr std::uintmax_t kMaxFileSize = 256u << 20;

struct Layout {
    std::int64_t width = 0;
    std::int64_t height = 0;
    bool topDown = false;
    unsigned bitCount = 0;
    std::uint64_t paletteAt = 0;
    std::uint64_t paletteEntries = 0;  // entries to skip before the pixels
    unsigned paletteEntrySize = 4;
};

std::optional<Layout> readHeader(std::span<const std::uint8_t> d, std::size_t at) {
    if (d.size() < at || d.size() - at < 4) return std::nullopt;
    const std::uint32_t headerSize = read32(d, at);
    if (headerSize > d.size() - at) return std::nullopt;
    Layout layout;
    std::uint32_t compression = kRgb;
    std::uint64_t colorsUsed = 0;
    std::uint64_t masksAfterHeader = 0;
    if (headerSize == kCoreHeaderSize) {
        layout.width = read16(d, at + 4);
        layout.height = read16(d, at + 6);
        layout.bitCount = read16(d, at + 10);
        layout.paletteEntrySize = 3;
    } else if (headerSize >= kInfoHeaderSize) {
        layout.width = static_cast<std::int32_t>(read32(d, at + 4));
        layout.height = static_cast<std::int32_t>(read32(d, at + 8));
        layout.bitCount = read16(d, at + 14);
        compression = read32(d, at + 16);
        colorsUsed = read32(d, at + 32);
        if (compression == kBitFields) {
            // The masks follow a plain info header, or sit inside a longer one.
            const std::uint64_t masksAt = at + kInfoHeaderSize;
            if (headerSize == kInfoHeaderSize) masksAfterHeader = 12;
            if (masksAt + 12 > d.size() || layout.bitCount != 32 ||
                read32(d, masksAt) != 0x00FF0000 || read32(d, masksAt + 4) != 0x0000FF00 ||
                read32(d, masksAt + 8) != 0x000000FF) {
                return std::nullopt;
            }
        } else if (compression != kRgb) {
            return std::nullopt;
        }
    } else {
        return std::nullopt;
    }
    if (layout.height < 0) {
        layout.topDown = true;
        layout.height = -layout.height;
    }
    if (layout.width <= 0 || layout.height <= 0 ||
        static_cast<std::uint64_t>(layout.width) * static_cast<std::uint64_t>(layout.height) >
            kMaxPixels) {
        return std::nullopt;
    }
    switch (layout.bitCount) {
        case 1:
        case 4:
        case 8:
            layout.paletteEntries = colorsUsed != 0 ? colorsUsed : (1u << layout.bitCount);
            break;
        case 24:
        case 32:
            layout.paletteEntries = colorsUsed;
            break;
        default:
            return std::nullopt;
    }
    layout.paletteAt = at + headerSize + masksAfterHeader;
    return layout;
}

QImage decode(std::span<const std::uint8_t> d, const Layout& layout, std::uint64_t pixelsAt) {
    const std::uint64_t paletteEnd =
        layout.paletteAt + layout.paletteEntries * layout.paletteEntrySize;
    if (paletteEnd > d.size() || pixelsAt > d.size()) return {};
    const std::uint64_t stride =
        (static_cast<std::uint64_t>(layout.width) * layout.bitCount + 31) / 32 * 4;
    if (stride * static_cast<std::uint64_t>(layout.height) > d.size() - pixelsAt) return {};

    // Indexes beyond the palette (or into one the file does not have) draw black.
    std::vector<QRgb> palette;
    if (layout.bitCount <= 8) {
        const std::uint64_t usable =
            std::min<std::uint64_t>(layout.paletteEntries, 1u << layout.bitCount);
        for (std::uint64_t i = 0; i < usable; ++i) {
            const std::size_t at = layout.paletteAt + i * layout.paletteEntrySize;
            palette.push_back(qRgb(d[at + 2], d[at + 1], d[at]));
        }
        palette.resize(std::size_t{1} << layout.bitCount, qRgb(0, 0, 0));
    }

    const int width = static_cast<int>(layout.width);
    const int height = static_cast<int>(layout.height);
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull()) return {};
    for (int y = 0; y < height; ++y) {
        const std::size_t row = pixelsAt + static_cast<std::size_t>(y) * stride;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(layout.topDown ? y : height - 1 - y));
        for (int x = 0; x < width; ++x) {
            const auto ux = static_cast<std::size_t>(x);
            switch (layout.bitCount) {
                case 1:
                    out[x] = palette[(d[row + ux / 8] >> (7 - ux % 8)) & 1];
                    break;
                case 4:
                    out[x] = palette[(d[row + ux / 2] >> (ux % 2 ? 0 : 4)) & 0xF];
                    break;
                case 8:
                    out[x] = palette[d[row + ux]];
                    break;
                case 24:
                    out[x] = qRgb(d[row + 3 * ux + 2], d[row + 3 * ux + 1], d[row + 3 * ux]);
                    break;
                default:  // 32: the fourth byte is unused in an uncompressed DIB
                    out[x] = qRgb(d[row + 4 * ux + 2], d[row + 4 * ux + 1], d[row + 4 * ux]);
                    break;
            }
        }
    }
    return image;
}

}  // namespace

QImage dibToImage(std::span<const std::uint8_t> dib) {
    const auto layout = readHeader(dib, 0);
    if (!layout) return {};
    return decode(dib, *layout,
                  layout->paletteAt + layout->paletteEntries * layout->paletteEntrySize);
}

QImage loadBitmapFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return {};
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size < kFileHeaderSize || size > kMaxFileSize) return {};
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (in.gcount() != static_cast<std::streamsize>(bytes.size())) return {};
    const std::span<const std::uint8_t> d(bytes);
    if (d[0] != 'B' || d[1] != 'M') return {};
    const auto layout = readHeader(d, kFileHeaderSize);
    if (!layout) return {};
    // The file header says where the pixels start; a palette may end earlier.
    return decode(d, *layout, read32(d, 10));
}

}  // namespace kelmora::platform
