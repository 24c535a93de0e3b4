// A packed DIB (a bitmap resource) as the .bmp file it came from: the DIB is a
// .bmp file without its 14-byte file header, so putting that header back lets
// Qt's BMP reader decode it. Only headers are read here, to refuse what a
// reader would paint from bytes that are not there.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace kelmora::platform {

/// The 14-byte file header of a .bmp file.
using BmpFileHeader = std::array<std::uint8_t, 14>;

/// The "BM" file header that makes dib a .bmp file: its pixel offset counts
/// the info header, the bit-field masks that follow a plain info header and
/// the colour table. None when the DIB is not whole (see isWholeBmpFile).
std::optional<BmpFileHeader> bmpFileHeaderOfDib(std::span<const std::uint8_t> dib);

/// The DIB behind a "BM" file header whose pixel offset counts the info
/// header, the bit-field masks that follow a plain info header and the colour
/// table. Empty when the DIB is not whole (see isWholeBmpFile).
std::vector<std::uint8_t> bmpFileOfDib(std::span<const std::uint8_t> dib);

/// True when file is a .bmp file with a known info header, an uncompressed
/// picture of at most 16 M pixels, and every pixel row within its bytes.
bool isWholeBmpFile(std::span<const std::uint8_t> file);

}  // namespace kelmora::platform
