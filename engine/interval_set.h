// Sets of sample positions as sorted, disjoint, closed intervals of unsigned 16-bit values.
#pragma once

#include <cstdint>

namespace platform {
class Window;
}

namespace engine {

// lpLow owns the one block of 2 * wMaxSize values; lpHigh points right after the low ends.
struct IntervalSet {
  std::uint16_t wMaxSize = 0;
  std::uint16_t wSize = 0;
  std::uint16_t* lpLow = nullptr;
  std::uint16_t* lpHigh = nullptr;
};

}  // namespace engine
