// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Little-endian numbers in byte buffers, the byte order of every number in a card file.

#include <cstdint>

namespace folian {

// Needs two readable bytes at `p`, at whatever alignment, since they are fetched singly: the bytes
// 34 12 (hex) give 0x1234.
inline std::uint16_t LeseU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

inline std::int32_t LeseI32(const std::uint8_t* p) {
    // Each byte is widened to unsigned before its shift: as a signed int, a top byte of 0x80 or
    // more would be shifted into the sign bit. FF FF FF FF gives -1.
    const std::uint32_t u =
        static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
        (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    return static_cast<std::int32_t>(u);
}

inline void SchreibeU16(std::uint8_t* p, std::uint16_t wert) {
    p[0] = static_cast<std::uint8_t>(wert & 0xFF);
    p[1] = static_cast<std::uint8_t>(wert >> 8);
}

inline void SchreibeI32(std::uint8_t* p, std::int32_t wert) {
    // The detour through unsigned keeps the bit pattern and makes the shifts fill with zeros: -2
    // is stored as FE FF FF FF.
    const auto u = static_cast<std::uint32_t>(wert);
    p[0] = static_cast<std::uint8_t>(u & 0xFF);
    p[1] = static_cast<std::uint8_t>((u >> 8) & 0xFF);
    p[2] = static_cast<std::uint8_t>((u >> 16) & 0xFF);
    p[3] = static_cast<std::uint8_t>(u >> 24);
}

}  // namespace folian
