// Layout of the statistics view: the alphabet box it shares with the results view, and the graph placed
// against it, as pure functions of the graph area, the line height, the required count and the number of
// noise levels.
#pragma once

#include <cstdint>

#include "app/layout/graph_layout.h"
#include "app/layout/screen_rect.h"

namespace app {

struct StatisticsLayout {
  AlphabetLayout alphabet;
  std::int32_t axisFontHeight = 0;  // f
  std::int32_t graphRoom = 0;       // a
  std::int32_t widthLimit = 0;      // w
  std::int32_t gridUnit = 0;        // u
  std::int32_t gy = 0;              // grid row step
  std::int32_t gh = 0;              // graph height
  std::int32_t gx = 0;              // step per noise level
  std::int32_t gw = 0;              // graph width
  std::int32_t x0 = 0;              // graph left
  std::int32_t y0 = 0;              // graph top
};

// The graph needs two noise levels to divide its width among; with fewer it gets one step and no width.
StatisticsLayout layoutStatistics(const ScreenRect& area, std::int32_t lineHeight,
                                  std::uint16_t requiredCount, std::uint16_t noiseLevels,
                                  const GraphLayout& per = graphLayoutTable[0]);

// Cell height of the formula font: a 25th of the area, at least two pixels above a text line.
std::int32_t formulaFontHeight(std::int32_t areaHeight, std::int32_t lineHeight);

}  // namespace app
