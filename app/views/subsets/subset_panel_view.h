// The painters of the subset-selection panel (view 9): the grid of the required etalons, the row of the
// selected subset, the caption buttons and, for tuple recognition, the reserved subsets.
#pragma once

#include <cstdint>

#include "app/drawing/paint_context.h"
#include "app/layout/screen_rect.h"
#include "app/model/subset_panel.h"
#include "engine/series_header.h"

namespace platform {
class Window;
}

namespace app {

// What the panel shows: the required etalons and the document's pattern tuples, drawn from the series'
// etalon list, inside the graph area.
struct SubsetPanelContent {
  ScreenRect graphArea;
  std::uint16_t requiredCount = 0;
  const std::uint16_t* requiredList = nullptr;
  const engine::SeriesHeader* series = nullptr;
  const PatternTuples& tuples;
};

// Both paint inside the graph area and store the panel's rectangles and marks in the panel; the window owns
// the message box of a failed allocation. Without a series record the grid is sized for the whole etalon
// table and the thumbnails are left out; an etalon number outside the series' etalon list gives an empty box.
void drawSubsetSelection(platform::Window* window, PaintContext& paint, const SubsetPanelContent& content,
                         SubsetPanel& panel);
void drawTuplesSubsetSelection(platform::Window* window, PaintContext& paint,
                               const SubsetPanelContent& content, SubsetPanel& panel);

}  // namespace app
