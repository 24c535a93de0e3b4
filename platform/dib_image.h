// Bitmaps to QImage: the DIBs of a resource module and .bmp files. Reads
// uncompressed 1, 4, 8, 24 and 32-bit pictures; anything else, or sizes that
// do not fit the bytes, gives a null image — nothing is read out of bounds.
#pragma once

#include <QImage>
#include <cstdint>
#include <filesystem>
#include <span>

namespace kelmora::platform {

/// A packed DIB (info header, palette, pixels), as a bitmap resource holds it.
QImage dibToImage(std::span<const std::uint8_t> dib);

/// A .bmp file (file header followed by a DIB); null when it cannot be read.
QImage loadBitmapFile(const std::filesystem::path& path);

}  // namespace kelmora::platform
