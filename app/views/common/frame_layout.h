// What the last paint stored of the frame around every view: the text metrics of the window font, the
// button column, the graph area with the etalon grid, the value lists with their item rectangles, and the
// redraw flags that the repaint commands consume. Nothing is laid out outside a paint, so these always
// describe the last one.
#pragma once

#include <array>
#include <cstdint>

#include "app/views/common/main_layout.h"
#include "app/views/common/screen_rect.h"
#include "platform/font.h"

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

}  // namespace app
