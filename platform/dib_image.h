// Bitmaps to QImage: the DIBs of a resource module and .bmp files, decoded by
// Qt's own BMP reader. Anything it cannot read gives a null image.
#pragma once

#include <QImage>
#include <cstdint>
#include <filesystem>
#include <span>

namespace kelmora::platform {

/// A packed DIB (info header, palette, pixels), as a bitmap resource holds it.
QImage dibToImage(std::span<const std::uint8_t> dib);

/// A .bmp file; null when it cannot be read.
QImage loadBitmapFile(const std::filesystem::path& path);

}  // namespace kelmora::platform
