// Clicks on the items of the three value lists, tested after every view's own elements.
#pragma once

#include "app/model/click_target.h"

namespace app {

std::int32_t hitSeriesLengthItem(const Shell& shell, std::int32_t x, std::int32_t y);
std::int32_t hitNoiseLevelItem(const Shell& shell, std::int32_t x, std::int32_t y);
// Only the cut-pulse series types show the lost-data list; otherwise its rectangles are those of an old
// paint and hit nothing.
std::int32_t hitLostDataItem(const Shell& shell, std::int32_t x, std::int32_t y);

// A picked item makes and processes a new series at once; with no etalon required it only takes the pick.
void clickSeriesLengthItem(Shell& shell, platform::Window& window, std::int32_t i);
void clickNoiseLevelItem(Shell& shell, platform::Window& window, std::int32_t i);
void clickLostDataItem(Shell& shell, platform::Window& window, std::int32_t i);

inline constexpr ClickTarget seriesLengthTest{"series length", hitSeriesLengthItem, clickSeriesLengthItem};
inline constexpr ClickTarget noiseLevelTest{"noise level", hitNoiseLevelItem, clickNoiseLevelItem};
inline constexpr ClickTarget lostDataTest{"lost data", hitLostDataItem, clickLostDataItem};

}  // namespace app
