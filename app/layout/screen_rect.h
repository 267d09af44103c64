// Rectangles as the layout stores them: right and bottom are the last pixel inside.
#pragma once

#include <cstdint>

namespace app {

struct ScreenRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;

  std::int32_t width() const { return right - left + 1; }
  std::int32_t height() const { return bottom - top + 1; }
  // Both edges count as inside; a rectangle whose right or bottom lies before its left or top holds nothing.
  bool contains(std::int32_t x, std::int32_t y) const {
    return x >= left && x <= right && y >= top && y <= bottom;
  }
  bool operator==(const ScreenRect&) const = default;
};

// A rectangle that no point hits: what the layout stores for something it could not place.
constexpr ScreenRect kNoRect{0, 0, -1, -1};

}  // namespace app
