// Field-by-field little-endian stores for the file headers, so the bytes on disk never depend on the host's
// byte order or on how a compiler pads a struct.
#pragma once

#include <cstdint>

namespace snapshot {

inline void putLittleEndian16(std::uint8_t* at, std::uint16_t value) {
  at[0] = static_cast<std::uint8_t>(value);
  at[1] = static_cast<std::uint8_t>(value >> 8);
}

inline void putLittleEndian32(std::uint8_t* at, std::uint32_t value) {
  putLittleEndian16(at, static_cast<std::uint16_t>(value));
  putLittleEndian16(at + 2, static_cast<std::uint16_t>(value >> 16));
}

}  // namespace snapshot
