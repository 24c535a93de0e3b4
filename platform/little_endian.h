// Little-endian integers of the Windows file formats (resource files, DIBs).
// The callers check that at + size lies within the data before reading.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace kelmora::platform {

inline std::uint16_t read16(std::span<const std::uint8_t> d, std::size_t at) {
    return static_cast<std::uint16_t>(d[at] | (d[at + 1] << 8));
}

inline std::uint32_t read32(std::span<const std::uint8_t> d, std::size_t at) {
    return static_cast<std::uint32_t>(d[at]) | (static_cast<std::uint32_t>(d[at + 1]) << 8) |
           (static_cast<std::uint32_t>(d[at + 2]) << 16) |
           (static_cast<std::uint32_t>(d[at + 3]) << 24);
}

}  // namespace kelmora::platform
