// Check marks of the menu's radio-like groups: the task items and the series-type items.
#pragma once

#include <cstdint>
#include <span>

#include "platform/window.h"

namespace app {

// Removes the check marks of every item of the group, then checks one item.
inline void setCheckGroup(platform::Window& window, std::span<const std::uint16_t> group,
                          std::uint16_t checked) {
  for (std::uint16_t id : group) window.checkMenuItem(id, false);
  window.checkMenuItem(checked, true);
}

}  // namespace app
