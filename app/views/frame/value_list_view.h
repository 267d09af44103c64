// One value list of the value-list column: a frame with its caption on the top line, one circle and value
// per item, and a dot on the picked item.
#pragma once

#include <array>
#include <cstdint>

#include "app/drawing/paint_context.h"
#include "app/layout/screen_rect.h"
#include "app/settings/value_lists.h"

namespace app {

// Draws the list in the frame and writes one item rectangle per value. The dot is black when the applied
// value is the marked item's value, grey when the pick is not in force yet. A frame too narrow for its items
// is not drawn and its item rectangles are emptied, so that no click hits them. Returns 1.
int drawValueList(PaintContext& paint, const ScreenRect& frame, std::array<ScreenRect, 3>& items,
                  const char* caption, const ValueList& list, std::int32_t pickedIndex,
                  std::int32_t appliedValue);

// Item i of a list in the frame: (x, y, x + width - 20, y + 1.5 lines - 1), x = left + 10.
ScreenRect valueListItemRect(const ScreenRect& frame, std::int32_t lineHeight, std::uint32_t item);

}  // namespace app
