// Signed 32-bit arithmetic that wraps modulo 2^32 instead of overflowing, and the one saturating step.
//
// Costs and sums are signed 32-bit values; where they may leave the range they wrap as two's complement,
// computed in unsigned arithmetic so that no step is undefined.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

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

// The nearest signed 32-bit value: for a value computed wide that must keep its order rather than wrap.
constexpr std::int32_t clampToInt32(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

}  // namespace engine
