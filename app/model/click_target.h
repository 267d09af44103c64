// One target of a view's clicks, a step of its click order: where it looks for a hit and what the click on
// the element hit does.
// Each view walks its steps in order and the first hit decides; the tests walk the same tables.
#pragma once

#include <cstdint>
#include <span>

#include "app/layout/screen_rect.h"
#include "app/model/shell.h"
#include "platform/window.h"

namespace app {

// What a hit test answers when nothing of its element lies under the pointer.
constexpr std::int32_t kMissed = -1;

struct ClickTarget {
  const char* name;
  // The index of the element under (x, y), or kMissed. An element the last paint did not draw is never hit.
  std::int32_t (*hit)(const Shell& shell, std::int32_t x, std::int32_t y);
  // The click on element i: what it changes and the command it sends to the window.
  void (*act)(Shell& shell, platform::Window& window, std::int32_t i);
};

// The first of the rectangles that holds (x, y), both edges inside, or kMissed.
inline std::int32_t firstHit(std::span<const ScreenRect> rects, std::int32_t x, std::int32_t y) {
  for (std::size_t i = 0; i < rects.size(); ++i) {
    if (rects[i].contains(x, y)) return static_cast<std::int32_t>(i);
  }
  return kMissed;
}

// A single rectangle as element 0.
inline std::int32_t hitOne(const ScreenRect& rect, std::int32_t x, std::int32_t y) {
  return rect.contains(x, y) ? 0 : kMissed;
}

}  // namespace app
