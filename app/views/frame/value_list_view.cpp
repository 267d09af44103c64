/*
 * Lays out and draws one value list. valueListItemRect places item rows one and a half lines apart
 * below the caption line. drawValueList draws the frame, the caption, and one circle and value per
 * item, records each item's rectangle for click tests, then fills a dot into the circle of the
 * marked item.
 */
#include "app/views/frame/value_list_view.h"

#include <cstdio>

#include "app/drawing/drawing_primitives.h"

namespace app {
namespace {

constexpr platform::Color kDotApplied = platform::kBlack;
constexpr platform::Color kDotPending = platform::rgb(163, 163, 163);

std::int32_t itemStep(std::int32_t lineHeight) {
  // Halving rounds down: a 16-pixel line gives a step of 24, a 15-pixel line a step of 22.
  return lineHeight + (lineHeight >> 1);
}

}  // namespace

ScreenRect valueListItemRect(const ScreenRect& frame, std::int32_t lineHeight, std::uint32_t item) {
  const std::int32_t x = frame.left + 10;
  // Item 0 starts one and a half lines below the frame top; with top 100 and lineHeight 16, item 0
  // is at y 124 and item 1 at y 148.
  const std::int32_t y =
      frame.top + (lineHeight >> 1) + lineHeight + static_cast<std::int32_t>(item) * itemStep(lineHeight);
  return ScreenRect{x, y, x + frame.width() - 20, y + itemStep(lineHeight) - 1};
}

int drawValueList(PaintContext& paint, const ScreenRect& frame, std::array<ScreenRect, 3>& items,
                  const char* caption, const ValueList& list, std::int32_t pickedIndex,
                  std::int32_t appliedValue) {
  platform::DeviceContext& dc = paint.dc;
  const std::int32_t lineHeight = paint.lineHeight;
  // At most three items are drawn, however many values the list holds.
  const std::uint32_t count = std::min<std::uint32_t>(list.dwCount, static_cast<std::uint32_t>(items.size()));
  // The rectangles are emptied first, so slots without an item, or a list too narrow to draw,
  // leave no clickable area.
  items.fill(kNoRect);
  if (frame.width() - 20 < lineHeight) return 1;

  drawOutline(dc, frame.left, frame.top, frame.width(), frame.height());
  const std::int32_t x = frame.left + 10;
  // The caption sits half a line above the frame top, over the frame line, and 5 pixels left of
  // the circles.
  dc.textOut(platform::Point{x - 5, frame.top - (lineHeight >> 1)}, caption);
  for (std::uint32_t i = 0; i < count; ++i) {
    const ScreenRect item = valueListItemRect(frame, lineHeight, i);
    dc.ellipse(platform::Rect{x, item.top, x + lineHeight, item.top + lineHeight});
    char text[32];
    std::snprintf(text, sizeof text, " %5u ", list.dwValues[i]);
    dc.textOut(platform::Point{x + 2 * lineHeight, item.top}, text);
    items[i] = item;
  }
  if (count == 0) return 1;

  const std::uint32_t marked = list.markedItem(pickedIndex);
  const ScreenRect& m = items[marked];
  // The inset is about one eighth of the line height and at least 1; a 16-pixel line gives 17 >> 3
  // = 2.
  const std::int32_t inset = std::max((lineHeight + 1) >> 3, 1);
  // The applied value is compared as unsigned against the marked item's value, which decides
  // between the black and the grey dot.
  const bool applied = static_cast<std::uint32_t>(appliedValue) == list.dwValues[marked];
  ScopedBrush brush(dc, applied ? kDotApplied : kDotPending);
  dc.ellipse(
      platform::Rect{m.left + inset, m.top + inset, m.left + lineHeight - inset, m.top + lineHeight - inset});
  return 1;
}

}  // namespace app
