// Clicks on the cells of the etalon grid (view 5).
#pragma once

#include "app/model/click_target.h"

namespace app {

// The cell of etalon i + 1.
std::int32_t hitEtalonCell(const Shell& shell, std::int32_t x, std::int32_t y);

// Detection works on one etalon at a time: the clicked etalon becomes the only required one. The other tasks
// toggle it. Either way it becomes the current etalon.
void clickEtalonCell(Shell& shell, platform::Window& window, std::int32_t i);

inline constexpr ClickTarget etalonCellTest{"etalon cell", hitEtalonCell, clickEtalonCell};

}  // namespace app
