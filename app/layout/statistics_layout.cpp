/*
 * Places the statistics graph to the left of the shared alphabet box. The axis font height bounds
 * the room for the graph, which sets the grid unit, the row step and the height. The per-level
 * step is limited both by a share of the width and by the row step.
 */
#include "app/layout/statistics_layout.h"

#include <algorithm>

namespace app {
namespace {

constexpr std::int32_t evenAbove(std::int32_t v) {
  return v % 2 != 0 ? v + 1 : v;
}

// Fonts smaller than a text line are raised two pixels above it, so that the labels stay readable.
constexpr std::int32_t atLeastLine(std::int32_t height, std::int32_t lineHeight) {
  // With lineHeight 15, a height of 15 is below 16 and becomes 17, while 16 and above are kept.
  return height < lineHeight + 1 ? lineHeight + 2 : height;
}

}  // namespace

std::int32_t formulaFontHeight(std::int32_t areaHeight, std::int32_t lineHeight) {
  // Adding 12 before dividing by 25 rounds to the nearest pixel.
  return atLeastLine((areaHeight + 12) / 25, lineHeight);
}

StatisticsLayout layoutStatistics(const ScreenRect& area, std::int32_t lineHeight,
                                  std::uint16_t requiredCount, std::uint16_t noiseLevels,
                                  const GraphLayout& per) {
  StatisticsLayout s;
  s.alphabet = layoutAlphabet(area, lineHeight, requiredCount, per);
  const AlphabetLayout& a = s.alphabet;
  s.axisFontHeight = atLeastLine((a.areaHeight + 11) / 22, lineHeight);
  const std::int32_t f = s.axisFontHeight;
  // The room left after one and a half vertical margins and two axis-font lines.
  s.graphRoom = a.areaHeight - a.marginY - a.marginY / 2 - 2 * f;
  s.widthLimit = std::min((a.alphabetLeft - 2 * a.marginX) >> 1, 2 * s.graphRoom / 3);
  // The unit is a tenth of the room divided by four, rounded to the nearest pixel, so gh = 10 *
  // gy. For example, room 500 gives (50 + 2) >> 2 = 13, so gy 52 and gh 520.
  s.gridUnit = (s.graphRoom / 10 + 2) >> 2;
  s.gy = 4 * s.gridUnit;
  s.gh = 40 * s.gridUnit;
  const std::int32_t steps = std::max<std::int32_t>(noiseLevels - 1, 1);
  // The step is the smaller of the width's share per level and a fifth of the row step, each
  // rounded up to an even number. With gy 52 the second is (54 / 5) = 10.
  s.gx = std::min(evenAbove(s.widthLimit / steps), evenAbove((s.gy + 2) / 5));
  s.gw = std::max<std::int32_t>(noiseLevels - 1, 0) * s.gx;
  // Places the graph so that its right end lies 6 * marginX pixels left of the alphabet box, one
  // pixel closer.
  s.x0 = a.alphabetLeft - s.gw - 6 * a.marginX + 1;
  s.y0 = area.top + (std::max(lineHeight + 1, a.marginY) + f) / 2;
  return s;
}

}  // namespace app
