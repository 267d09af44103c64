// Geometry of the subset-selection panel inside the graph area, as pure functions of the area, the text
// metrics and the sizes the panel shows.
#pragma once

#include <array>
#include <cstdint>

#include "app/layout/screen_rect.h"
#include "app/model/subset_panel.h"
#include "app/settings/settings.h"
#include "platform/geometry.h"

namespace app {

struct SubsetGridLayout {
  std::int32_t gx = 0;  // horizontal gap
  std::int32_t gy = 0;  // vertical gap
  std::int32_t innerLeft = 0;
  std::int32_t innerRight = 0;
  std::int32_t innerWidth = 0;
  std::int32_t gridTop = 0;
  std::int32_t gridHeight = 0;
  std::int32_t gridBottom = 0;
  std::int32_t rows = 0;
  std::int32_t cellWidth = 0;
  std::int32_t cellHeight = 0;
  std::int32_t cellCount = 0;  // cells placed, at most etalonsCount
  std::array<ScreenRect, etalonsCount> cells{};
  ScreenRect rowRect;  // the selected-subset row
  std::int32_t rowBoxCount = 0;
  std::array<ScreenRect, kSubsetCapacity> rowBoxes{};
};

// cellCount is the capacity of the series' etalon list (it sizes the grid), rowBoxCount the boxes of the row.
SubsetGridLayout layoutSubsetGrid(const ScreenRect& graphArea, std::int32_t lineHeight,
                                  std::int32_t cellCount, std::int32_t rowBoxCount);

// The thumbnail box inside a cell or row box, shortened for the label the thumbnail draws above its plot.
ScreenRect subsetThumbnailBox(const ScreenRect& box, std::int32_t gx, std::int32_t gy,
                              std::int32_t lineHeight);

struct SubsetButtonsLayout {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t top = 0;
  std::array<ScreenRect, 6> buttons{};
};

// Buttons in caption order from the inner left, 2 * charWidth apart. With tupleLayout " Cancel " and " OK "
// stand at the inner right and " Accept " and " Clear All " follow " Delete ".
SubsetButtonsLayout layoutSubsetButtons(const SubsetGridLayout& grid, std::int32_t widestCaption,
                                        std::int32_t lineHeight, std::int32_t charWidth, std::int32_t count,
                                        bool tupleLayout);

// The text cell of the title " reserved subsets %d " of the given extent, where it labels the reserved
// subsets: in the button row between " Clear All " and " Cancel ", 2 * charWidth from each, where the row has
// room for it; otherwise at the inner left on the top of the reserved-subsets area, the frames then starting
// under it (layoutReservedSubsets).
ScreenRect layoutReservedTitle(const SubsetGridLayout& grid, const SubsetButtonsLayout& buttons,
                               platform::Size title, std::int32_t lineHeight, std::int32_t charWidth);

struct ReservedSubsetsLayout {
  std::int32_t areaTop = 0;  // the top of the first frame of each column
  std::int32_t areaHeight = 0;
  std::int32_t perColumn = 0;
  std::int32_t columnWidth = 0;
  std::int32_t frameHeight = 0;
  std::int32_t memberWidth = 0;
  std::array<ScreenRect, defaultReservedSubsets> frames{};
  std::array<std::array<ScreenRect, kSubsetCapacity>, defaultReservedSubsets> members{};
};

// The frames of the reserved subsets (at most defaultReservedSubsets of them) in two columns below the
// buttons. A title that stands on the top of their area takes its rows, and the frames start under it; a
// title elsewhere, or kNoRect, leaves them at the area's top.
ReservedSubsetsLayout layoutReservedSubsets(const ScreenRect& graphArea, const SubsetGridLayout& grid,
                                            const SubsetButtonsLayout& buttons, std::int32_t lineHeight,
                                            std::int32_t capacity, const ScreenRect& title);

}  // namespace app
