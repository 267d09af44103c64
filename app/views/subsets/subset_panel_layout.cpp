/*
 * Computes the panel's rectangles in three dependent steps: the etalon grid and the
 * selected-subset row, then the caption buttons under that row, then the reserved-subset frames
 * under the buttons and clear of the title. Each later step reads the gaps, inner edges and cell
 * sizes of the grid layout, so the grid must be computed first and passed on unchanged. Gaps scale
 * with the graph area, and the row and the buttons take their widths and edges from the grid.
 * Nothing here draws; the results are plain values for the painter to draw and store.
 */
#include "app/views/subsets/subset_panel_layout.h"

#include <algorithm>

namespace app {

SubsetGridLayout layoutSubsetGrid(const ScreenRect& graphArea, std::int32_t lineHeight,
                                  std::int32_t cellCount, std::int32_t rowBoxCount) {
  SubsetGridLayout g;
  const std::int32_t width = graphArea.width();
  const std::int32_t height = graphArea.height();
  // Gaps scale with the area: a 1700 by 1310 area gives gx = 10 and gy = 10, and an area narrower
  // than 170 pixels gets no horizontal gap.
  g.gx = width / 170;
  g.gy = height / 131;
  g.innerLeft = graphArea.left + g.gx;
  g.innerRight = graphArea.right - g.gx;
  g.innerWidth = g.innerRight - g.innerLeft + 1;
  g.gridTop = graphArea.top + g.gy;
  g.gridHeight = (height - 3 * g.gy) / 4;
  g.gridBottom = g.gridTop + g.gridHeight;
  // Ten cells per row, rounded up: 25 cells give 3 rows, and a count of 0 still gives one row,
  // since -1 / 10 truncates to 0.
  g.rows = (cellCount - 1) / 10 + 1;
  // Ten columns share the inner width with eleven gaps: an inner width of 1680 with gx = 10 gives
  // cells (1680 - 110) / 10 = 157 wide.
  g.cellWidth = (g.innerWidth - 11 * g.gx) / 10;
  g.cellHeight = (g.gridHeight - (g.rows + 1) * g.gy) / g.rows;

  // Rows and cell sizes follow the requested count, but at most etalonsCount cells get rectangles.
  g.cellCount = std::clamp<std::int32_t>(cellCount, 0, etalonsCount);
  for (std::int32_t k = 0; k < g.cellCount; ++k) {
    const std::int32_t left = g.innerLeft + g.gx + (k % 10) * (g.cellWidth + g.gx);
    const std::int32_t top = g.gridTop + g.gy + (k / 10) * (g.cellHeight + g.gy);
    g.cells[static_cast<std::size_t>(k)] = ScreenRect{left, top, left + g.cellWidth, top + g.cellHeight};
  }

  // A text line is left between the grid and the row, and the row boxes use the grid's cell width
  // and column step, so each box lines up under a grid column.
  const std::int32_t rowTop = g.gridBottom + g.gy + lineHeight;
  g.rowRect = ScreenRect{g.innerLeft, rowTop, g.innerRight, rowTop + g.cellHeight + 2 * g.gy};
  g.rowBoxCount = std::clamp<std::int32_t>(rowBoxCount, 0, kSubsetCapacity);
  for (std::int32_t i = 0; i < g.rowBoxCount; ++i) {
    const std::int32_t left = g.innerLeft + g.gx + i * (g.cellWidth + g.gx);
    const std::int32_t top = rowTop + g.gy;
    g.rowBoxes[static_cast<std::size_t>(i)] = ScreenRect{left, top, left + g.cellWidth, top + g.cellHeight};
  }
  return g;
}

ScreenRect subsetThumbnailBox(const ScreenRect& box, std::int32_t gx, std::int32_t gy,
                              std::int32_t lineHeight) {
  return ScreenRect{box.left + gx, box.top, box.right - 2 * gx, box.bottom - 2 * gy - lineHeight};
}

SubsetButtonsLayout layoutSubsetButtons(const SubsetGridLayout& grid, std::int32_t widestCaption,
                                        std::int32_t lineHeight, std::int32_t charWidth, std::int32_t count,
                                        bool tupleLayout) {
  SubsetButtonsLayout b;
  b.width = widestCaption + 4 * charWidth;
  b.height = 2 * lineHeight - 1;
  b.top = grid.rowRect.bottom + lineHeight / 2;
  const auto at = [&](std::int32_t left) {
    return ScreenRect{left, b.top, left + b.width, b.top + b.height};
  };
  const std::int32_t step = b.width + 2 * charWidth;
  const std::int32_t placed = std::clamp<std::int32_t>(count, 0, static_cast<std::int32_t>(b.buttons.size()));
  std::int32_t x = grid.innerLeft;
  for (std::int32_t i = 0; i < placed; ++i) {
    // Cancel and OK do not advance x, so the buttons after them close up behind Delete.
    if (tupleLayout && (i == SUBSETBTN_CANCEL || i == SUBSETBTN_OK)) continue;
    b.buttons[static_cast<std::size_t>(i)] = at(x);
    x += step;
  }
  if (tupleLayout) {
    // Cancel's right edge falls 2 * charWidth before OK's left edge, and OK ends at the inner
    // right; each is set only when count reaches its index.
    if (placed > SUBSETBTN_CANCEL)
      b.buttons[SUBSETBTN_CANCEL] = at(grid.innerRight - 2 * (b.width + charWidth));
    if (placed > SUBSETBTN_OK) b.buttons[SUBSETBTN_OK] = at(grid.innerRight - b.width);
  }
  return b;
}

namespace {

// The top of the reserved-subsets area: half a line under the buttons.
std::int32_t reservedAreaTop(const SubsetButtonsLayout& buttons, std::int32_t lineHeight) {
  return buttons.top + buttons.height + lineHeight / 2;
}

}  // namespace

ScreenRect layoutReservedTitle(const SubsetGridLayout& grid, const SubsetButtonsLayout& buttons,
                               platform::Size title, std::int32_t lineHeight, std::int32_t charWidth) {
  const std::int32_t left = buttons.buttons[SUBSETBTN_CLEAR_ALL].right + 2 * charWidth;
  const std::int32_t room = buttons.buttons[SUBSETBTN_CANCEL].left - 2 * charWidth - left;
  // In the button row the title is centred vertically: a 31-pixel row with 16-pixel lines puts it
  // (31 - 16) / 2 = 7 pixels under the row's top; the rectangle is inclusive, hence the - 1 on its
  // far edges.
  if (title.width <= room) {
    const std::int32_t top = buttons.top + (buttons.height - lineHeight) / 2;
    return ScreenRect{left, top, left + title.width - 1, top + title.height - 1};
  }
  // Between the grid and the selected-subset row the title would label that row: in a narrow window it
  // stands over the frames instead, which make room for it.
  const std::int32_t top = reservedAreaTop(buttons, lineHeight);
  return ScreenRect{grid.innerLeft, top, grid.innerLeft + title.width - 1, top + title.height - 1};
}

ReservedSubsetsLayout layoutReservedSubsets(const ScreenRect& graphArea, const SubsetGridLayout& grid,
                                            const SubsetButtonsLayout& buttons, std::int32_t lineHeight,
                                            std::int32_t capacity, const ScreenRect& title) {
  ReservedSubsetsLayout r;
  r.areaTop = reservedAreaTop(buttons, lineHeight);
  // A title straddling the area's top pushes the frames under it; a title in the button row ends
  // above areaTop and leaves it.
  if (title.top <= r.areaTop && title.bottom >= r.areaTop) r.areaTop = title.bottom + 1;
  r.areaHeight = graphArea.bottom - (r.areaTop + grid.gy);
  // The first column takes the odd frame: a capacity of 5 gives 3 frames on the left and 2 on the
  // right.
  r.perColumn = (capacity + 1) / 2;
  r.columnWidth = (grid.innerWidth - grid.gx) / 2;
  // A capacity of 0 gives perColumn 0, and the guard keeps the frame height at 0 rather than
  // dividing by it.
  r.frameHeight = r.perColumn > 0 ? (r.areaHeight - (r.perColumn - 1) * grid.gy) / r.perColumn : 0;
  r.memberWidth = (r.columnWidth - 2 * kSubsetCapacity + 1) / kSubsetCapacity;
  // The split into columns follows the full capacity, while frames past defaultReservedSubsets get
  // no rectangle.
  const std::int32_t frames = std::clamp<std::int32_t>(capacity, 0, defaultReservedSubsets);
  for (std::int32_t i = 0; i < frames; ++i) {
    const bool secondColumn = i >= r.perColumn;
    const std::int32_t x = secondColumn ? grid.innerLeft + r.columnWidth + grid.gx : grid.innerLeft;
    const std::int32_t y = r.areaTop + (secondColumn ? i - r.perColumn : i) * (r.frameHeight + grid.gy);
    r.frames[static_cast<std::size_t>(i)] = ScreenRect{x, y, x + r.columnWidth + 1, y + r.frameHeight + 1};
    for (std::int32_t j = 0; j < kSubsetCapacity; ++j) {
      // Each member box is memberWidth - 3 pixels wide with 5 pixels to the next; its top rises gy
      // / 2 - 1 above the frame's top, and the painter clips what crosses the frame's lines.
      r.members[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] =
          ScreenRect{x + 2 + j * (r.memberWidth + 2), y + 1 - grid.gy / 2,
                     x - 3 + (j + 1) * (r.memberWidth + 2), y + r.frameHeight - 1 - grid.gy - lineHeight};
    }
  }
  return r;
}

}  // namespace app
