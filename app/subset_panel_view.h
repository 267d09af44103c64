// The painters of the subset-selection panel (view 9): the grid of the required etalons, the row of the
// selected subset, the caption buttons and, for tuple recognition, the reserved subsets.
#pragma once

#include <cstdint>

#include "engine/series_header.h"
#include "platform/device_context.h"

namespace platform {
class Window;
}

namespace app {

// Both paint inside the stored graph area and store the panel's rectangles. Without a series record the grid
// is sized for the whole etalon table and the thumbnails are left out; an etalon number outside the series'
// etalon list gives an empty box.
void drawSubsetSelection(platform::Window* window, platform::DeviceContext& dc, std::uint16_t requiredCount,
                         const std::uint16_t* requiredList, const engine::SeriesHeader* series);
void drawTuplesSubsetSelection(platform::Window* window, platform::DeviceContext& dc,
                               std::uint16_t requiredCount, const std::uint16_t* requiredList,
                               const engine::SeriesHeader* series);

// The etalon with the 1-based number in the series' etalon list, or none.
const engine::PulseHeader* seriesEtalon(const engine::SeriesHeader* series, std::int32_t number);

}  // namespace app
