// Signed 32-bit arithmetic that wraps modulo 2^32 instead of overflowing.
//
// Costs and sums are signed 32-bit values; where they may leave the range they wrap as two's complement,
// computed in unsigned arithmetic so that no step is undefined.
#pragma once

#include <cstdint>

namespace engine {

constexpr std::int32_t wrapAdd(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

constexpr std::int32_t wrapSub(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

constexpr std::int32_t wrapMul(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

}  // namespace engine
