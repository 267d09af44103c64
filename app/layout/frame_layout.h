// What the last paint stored of the frame around every view: the text metrics of the window font, the
// button column, the graph area with the etalon grid, the value lists with their item rectangles, and the
// redraw flags that the repaint commands consume. Nothing is laid out outside a paint, so these always
// describe the last one.
#pragma once

#include <array>
#include <cstdint>

#include "app/layout/main_layout.h"
#include "app/layout/screen_rect.h"
#include "platform/font.h"
#include "platform/geometry.h"

namespace app {

struct FrameLayout {
  std::int32_t painted = 0;  // 1 from the first paint on: before it no rectangle holds what the screen shows
  platform::TextMetrics textMetric;
  std::int32_t lineHeight = 0;  // height + external leading - 1: the step between text lines
  std::int32_t charWidth = 0;

  ButtonColumnLayout buttons;
  std::int32_t selectAllShown = 0;  // 1 when the Select All picture was drawn last, 0 for Unselect All

  EtalonGridLayout grid;  // holds graphAreaRect, the area of every view
  ValueListFrames frames;
  std::array<ScreenRect, 3> seriesLengthItemRect{};
  std::array<ScreenRect, 3> noiseLevelItemRect{};
  std::array<ScreenRect, 3> lostDataItemRect{};

  std::int32_t redrawSeriesLengthList = 0;
  std::int32_t redrawNoiseLevelList = 0;
  std::int32_t redrawLostDataList = 0;
  std::int32_t redrawButtonColumn = 0;
  // Set by a command that has the whole window repainted, so that nothing of it needs a repaint of its own;
  // the window clears it before each message from the user.
  bool wholeInvalidated = false;

  const ScreenRect& graphAreaRect() const { return grid.graphAreaRect; }
};

// The stored rectangle grown by the given pixels on each side, as a drawing or invalidation rectangle (its
// right and bottom, the last pixel inside, become the excluded edge).
constexpr platform::Rect grownRect(const ScreenRect& r, int left, int top, int right, int bottom) {
  return platform::Rect{r.left - left, r.top - top, r.right + right, r.bottom + bottom};
}
// The graph area with room above it for the captions drawn on its top edge: all that a view draws but the
// right and bottom lines of its outline, which fall one pixel beyond the area.
constexpr platform::Rect graphInsideOutlineRect(const ScreenRect& area) {
  return grownRect(area, 0, 10, 1, 1);
}
// The same with the outline's right and bottom lines: what a repaint of the view invalidates, and so all that
// the view's painter may draw on.
inline platform::Rect graphRepaintRect(const FrameLayout& frame) {
  return grownRect(frame.graphAreaRect(), 0, 10, 2, 2);
}
// An etalon cell with its frames, which lie up to two pixels outside it and whose right and bottom lines fall
// one pixel further: what a repaint of the cell invalidates, and so all that the cell's painter may draw on.
constexpr platform::Rect etalonCellRepaintRect(const ScreenRect& cell) {
  return grownRect(cell, 1, 1, 3, 3);
}

}  // namespace app
