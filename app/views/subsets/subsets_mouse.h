// Clicks in the subset-selection panel (view 9): the grid of the required etalons, the row of the selected
// subset, the caption buttons and the frames of the reserved subsets. Without the panel's arrays none of
// them is tested.
#pragma once

#include "app/model/click_target.h"

namespace app {

// Cell i of the grid; only the cells that show a required etalon.
std::int32_t hitSubsetCell(const Shell& shell, std::int32_t x, std::int32_t y);
// The entry whose box is hit, or subsetCapacity for the row outside every entry's box.
std::int32_t hitSubsetRow(const Shell& shell, std::int32_t x, std::int32_t y);
// A button by its SUBSETBTN_ position; " Accept " and " Clear All " only where the last paint drew them.
std::int32_t hitSubsetButton(const Shell& shell, std::int32_t x, std::int32_t y);
// Frame i of a stored reserved subset, only where the last paint of the panel drew it.
std::int32_t hitReservedFrame(const Shell& shell, std::int32_t x, std::int32_t y);

// The marked entries make room for the clicked etalon, appended while the subset has room.
void clickSubsetCell(Shell& shell, platform::Window& window, std::int32_t i);
// Marks the entry whose box is hit, and no other; elsewhere in the row every mark is cleared.
void clickSubsetRow(Shell& shell, platform::Window& window, std::int32_t i);
void clickSubsetButton(Shell& shell, platform::Window& window, std::int32_t i);
// The reserved subset becomes the current one.
void clickReservedFrame(Shell& shell, platform::Window& window, std::int32_t i);

inline constexpr ClickTarget subsetCellTest{"subset cell", hitSubsetCell, clickSubsetCell};
inline constexpr ClickTarget subsetRowTest{"subset row", hitSubsetRow, clickSubsetRow};
inline constexpr ClickTarget subsetButtonTest{"subset button", hitSubsetButton, clickSubsetButton};
inline constexpr ClickTarget reservedFrameTest{"reserved subset", hitReservedFrame, clickReservedFrame};

}  // namespace app
