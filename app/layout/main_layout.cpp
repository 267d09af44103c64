/*
 * Places the main window's button column, the etalon grid and the value-list frames in pixels from
 * the client rectangle. layoutButtonColumn must run before layoutEtalonGrid, which needs the Exit
 * button's left edge. layoutEtalonGrid must run before layoutValueListFrames, which starts right
 * of the graph area. Rectangles that a task or series type does not use are carried over from the
 * previous layout.
 */
#include "app/layout/main_layout.h"

#include <algorithm>

namespace app {
namespace {

constexpr std::int32_t kButtonStep = 42;  // from the top of one slot to the top of the slot above
constexpr std::int32_t kGap = 10;

ScreenRect buttonAt(std::int32_t left, std::int32_t top) {
  return ScreenRect{left, top, left + kButtonWidth - 1, top + kButtonHeight - 1};
}

// Smallest k with k * (k + 1) >= count: the grid has k + 1 columns and k rows.
std::int32_t gridRows(std::uint16_t count) {
  // For example, count 10: k = 1 gives 2 and k = 2 gives 6, both below 10, and k = 3 gives 12, so
  // 3 rows of 4 columns. A count of 0 still yields 1 row.
  std::int32_t k = 1;
  while (k * (k + 1) < count) ++k;
  return k;
}

std::uint16_t cellSize(std::int32_t available, std::int32_t cells) {
  // There is a gap before each cell and one after the last, so cells + 1 gaps in all. For example,
  // 400 pixels and 4 cells give (400 - 50) / 4 = 87.
  const std::int32_t size = (available - (cells + 1) * kGap) / cells;
  return static_cast<std::uint16_t>(std::max(size, 0));
}

}  // namespace

ButtonColumnLayout layoutButtonColumn(const platform::Rect& client, std::uint16_t taskType,
                                      const ButtonColumnLayout& previous) {
  ButtonColumnLayout layout = previous;
  // The column starts 154 pixels left of the client's right edge: the 144-pixel buttons plus a
  // 10-pixel gap.
  const std::int32_t left = client.right - 154;
  // The bottom slot's top is 42 above the client bottom, which leaves 10 pixels below the 32-pixel
  // Exit button.
  layout.exitButtonRect = buttonAt(left, client.bottom - kButtonStep);
  layout.nextButtonRect = buttonAt(left, layout.exitButtonRect.top - kButtonStep);
  std::int32_t y = layout.nextButtonRect.top - kButtonStep;
  // Records the bottom of the lowest variable slot before y moves up past Select All and Restart.
  const std::int32_t y2 = y + kButtonHeight - 1;
  if (taskHasSelectAll(taskType)) {
    layout.selectAllButtonRect = buttonAt(left, y);
    // Both buttons share one slot; drawSelectAllButton decides which picture fills it.
    layout.unselectAllButtonRect = layout.selectAllButtonRect;
    y -= kButtonStep;
  }
  layout.restartButtonRect = buttonAt(left, y);
  y -= kButtonStep;
  // Spans from one step above Restart's top down to the slot above Next, so it covers Restart and,
  // when present, Select All.
  layout.buttonColumnRect = ScreenRect{layout.restartButtonRect.left, y, layout.restartButtonRect.right, y2};
  return layout;
}

EtalonGridLayout layoutEtalonGrid(const platform::Rect& client, std::int32_t exitLeft, std::uint16_t count) {
  EtalonGridLayout layout;
  ScreenRect& area = layout.graphAreaRect;
  area.left = client.left + kGap;
  area.top = client.top + kGap;
  // The area stops kGap pixels left of the Exit button column and kGap pixels above the client
  // bottom.
  const std::int32_t availableWidth = exitLeft - kGap - area.left + 1;
  const std::int32_t availableHeight = client.bottom - kGap - area.top + 1;
  const std::int32_t rows = gridRows(count);
  const std::int32_t columns = rows + 1;
  layout.cellWidth = cellSize(availableWidth, columns);
  layout.cellHeight = cellSize(availableHeight, rows);
  layout.cellGraphWidth = static_cast<std::uint16_t>(std::max(layout.cellWidth - kGap, 0));
  layout.cellGraphHeight = static_cast<std::uint16_t>(std::max(layout.cellHeight - kGap, 0));
  // The right and bottom edges are recomputed from the cells, so the pixels left over by
  // cellSize's rounding fall outside the area.
  area.right = area.left + layout.cellWidth * columns + (columns + 1) * kGap - 1;
  area.bottom = area.top + layout.cellHeight * rows + (rows + 1) * kGap - 1;

  std::int32_t x = area.left + kGap;
  std::int32_t y = area.top + kGap;
  // Never writes past the array: cells beyond its size are not placed.
  const std::size_t placed = std::min<std::size_t>(count, layout.etalonCellRect.size());
  for (std::size_t i = 0; i < placed; ++i) {
    layout.etalonCellRect[i] = ScreenRect{x, y, x + layout.cellWidth - 1, y + layout.cellHeight - 1};
    x += layout.cellWidth + kGap;
    // After every `columns` cells, starts the next row at the left.
    if ((i + 1) % static_cast<std::size_t>(columns) == 0) {
      x = area.left + kGap;
      y += layout.cellHeight + kGap;
    }
  }
  return layout;
}

ValueListFrames layoutValueListFrames(const platform::Rect& client, const ScreenRect& graphArea,
                                      std::int32_t lineHeight, std::uint16_t seriesType,
                                      const ValueListFrames& previous) {
  ValueListFrames frames = previous;
  // The frames fill the space from kGap right of the graph area to kGap before the client's right
  // edge. Each is six text lines tall, and they are one line apart.
  const std::int32_t left = graphArea.right + kGap;
  const std::int32_t right = client.right - kGap;
  const std::int32_t height = 6 * lineHeight;
  frames.seriesLengthFrameRect = ScreenRect{left, graphArea.top, right, graphArea.top + height};
  const std::int32_t noiseTop = frames.seriesLengthFrameRect.bottom + lineHeight;
  frames.noiseLevelFrameRect = ScreenRect{left, noiseTop, right, noiseTop + height};
  // The lost-data frame is placed only for series types with lost data; otherwise it keeps the
  // previous value.
  if (seriesTypeHasLostData(seriesType)) {
    const std::int32_t lostTop = frames.noiseLevelFrameRect.bottom + lineHeight;
    frames.lostDataFrameRect = ScreenRect{left, lostTop, right, lostTop + height};
  }
  return frames;
}

}  // namespace app
