/*
 * Turns the per-mille values of a GraphLayout into pixels for the alphabet box and the results
 * view's three graphs. layoutResults builds on layoutAlphabet's margins and area size.
 * alphabetSymbolBox reads the finished AlphabetLayout to place entry k.
 */
#include "app/layout/graph_layout.h"

namespace app {

AlphabetLayout layoutAlphabet(const ScreenRect& area, std::int32_t lineHeight, std::uint16_t requiredCount,
                              const GraphLayout& per) {
  AlphabetLayout a;
  a.lineHeight = lineHeight;
  a.areaWidth = area.right - area.left + 1;
  a.areaHeight = area.bottom - area.top + 1;
  // marginX truncates, while marginY and halfMarginY round to the nearest pixel. For an area 1000
  // by 800 with the table's values, marginX = 12 * 1000 / 1000 = 12, marginY = (12000 + 500) /
  // 1000 = 12 and halfMarginY = (12000 + 1000) / 2000 = 6.
  a.marginX = per.wMarginX * a.areaWidth / 1000;
  a.marginY = (a.areaHeight * per.wMarginY + 500) / 1000;
  a.halfMarginY = (a.areaHeight * per.wMarginY + 1000) / 2000;
  a.lineGap = lineHeight + lineHeight / 4 - 3;
  a.symbolWidth = per.wSymbolWidth * a.areaWidth / 1000;
  // (2 + 2n) / 4 equals (n + 1) / 2, the rows of two columns rounded up: 5 required etalons give 3
  // rows, and 0 give 0.
  a.alphabetRows = (2 + 2 * static_cast<std::int32_t>(requiredCount)) / 4;
  a.alphabetWidth = 2 * (a.symbolWidth + 2 * a.marginX) + a.marginX / 2;
  // Places the box so that its right edge lies marginX pixels inside the area's right edge.
  a.alphabetLeft = area.right - a.alphabetWidth - a.marginX + 1;
  a.alphabetTop = area.top + a.marginY + lineHeight / 2;
  a.alphabetSpace = area.bottom - a.alphabetTop - a.lineGap;
  const std::int32_t rowStep = a.halfMarginY + lineHeight;
  // First sizes the symbols so that eight rows, each with a half margin and a text line, fill the
  // space between the two vertical margins.
  a.symbolHeight = (a.alphabetSpace - 2 * a.marginY) / 8 - rowStep;
  a.alphabetHeight = a.alphabetRows * (a.symbolHeight + rowStep) + 2 * a.marginY;
  // Without rows there is nothing to shrink (and no row count to divide by).
  if (a.alphabetRows > 0 && a.alphabetHeight > a.alphabetSpace) {
    a.symbolHeight = (a.alphabetSpace - 2 * a.marginY) / a.alphabetRows - rowStep;
    a.alphabetHeight = a.alphabetSpace;
  }
  return a;
}

ScreenRect alphabetSymbolBox(const AlphabetLayout& a, std::int32_t k) {
  // Entries 0 to alphabetRows - 1 fill the first column top to bottom before the second starts.
  // With no rows, every entry stays in column 0.
  const std::int32_t column = a.alphabetRows > 0 ? k / a.alphabetRows : 0;
  const std::int32_t row = a.alphabetRows > 0 ? k % a.alphabetRows : k;
  const std::int32_t bx = a.alphabetLeft + a.marginX + column * (a.symbolWidth + 2 * a.marginX);
  const std::int32_t by = a.alphabetTop + a.marginY + row * (a.symbolHeight + a.halfMarginY + a.lineHeight);
  return ScreenRect{bx, by, bx + a.symbolWidth, by + a.symbolHeight};
}

ScreenRect ResultsLayout::graphRect(int graph) const {
  // Any graph number other than 1 or 2 gets the third graph's top.
  const std::int32_t top = graph == 1 ? graphTop1 : graph == 2 ? graphTop2 : graphTop3;
  return ScreenRect{graphLeft, top, graphLeft + graphWidth, top + graphHeight};
}

ResultsLayout layoutResults(const ScreenRect& area, std::int32_t lineHeight, std::uint16_t requiredCount,
                            bool specialGraphSize, const GraphLayout& per) {
  ResultsLayout r;
  r.alphabet = layoutAlphabet(area, lineHeight, requiredCount, per);
  const AlphabetLayout& a = r.alphabet;
  // The special size ignores the area. Otherwise the width scales with the area, and the height
  // with the area less the 18 text lines.
  r.graphWidth = specialGraphSize ? kSpecialGraphWidth : per.wGraphWidth * a.areaWidth / 1000;
  r.graphHeight =
      specialGraphSize ? kSpecialGraphHeight : (a.areaHeight - 18 * lineHeight) * per.wGraphHeight / 1000;
  // An even height puts the value 0 exactly on the mid line.
  if (r.graphHeight % 2 != 0) r.graphHeight += 1;
  // An area lower than the texts need leaves no room: no graph rather than one of negative height.
  if (r.graphHeight < 0 || r.graphWidth < 0) r.graphHeight = 0;
  // The graphs are stacked one text line apart, below four text lines at the top of the area.
  r.graphLeft = area.left + a.marginX;
  r.graphTop1 = area.top + 4 * lineHeight + 1;
  r.graphTop2 = r.graphTop1 + r.graphHeight + lineHeight;
  r.graphTop3 = r.graphTop2 + r.graphHeight + lineHeight;
  r.textTop = r.graphTop3 + r.graphHeight + lineHeight + lineHeight / 2;
  return r;
}

}  // namespace app
