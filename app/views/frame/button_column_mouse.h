// Clicks on the bitmap buttons of the button column, as the views share them.
#pragma once

#include "app/model/click_target.h"

namespace app {

std::int32_t hitNextButton(const Shell& shell, std::int32_t x, std::int32_t y);
std::int32_t hitExitButton(const Shell& shell, std::int32_t x, std::int32_t y);
std::int32_t hitRestartButton(const Shell& shell, std::int32_t x, std::int32_t y);
// The Select All slot exists only for the tasks that have it; the picture the last paint showed decides
// which of its two rectangles is tested (element 1 Select All, 0 Unselect All).
std::int32_t hitSelectAllButton(const Shell& shell, std::int32_t x, std::int32_t y);

// From the etalon grid Next processes the required etalons, or stays when there are none.
void clickNextFromEtalons(Shell& shell, platform::Window& window, std::int32_t i);
// From the other views Next makes and processes a new series, storing the composed tuple in the subset panel.
void clickNextToResults(Shell& shell, platform::Window& window, std::int32_t i);
void clickExit(Shell& shell, platform::Window& window, std::int32_t i);
// A tuple series goes back to the subset panel, any other to the etalon grid.
void clickRestart(Shell& shell, platform::Window& window, std::int32_t i);
// Select All requires every etalon, Unselect All none; both show the etalon grid.
void clickSelectAllInEtalons(Shell& shell, platform::Window& window, std::int32_t i);
// The same from another view, whose switch to the grid changes the button column too.
void clickSelectAllElsewhere(Shell& shell, platform::Window& window, std::int32_t i);

inline constexpr ClickTarget nextFromEtalonsTest{"Next", hitNextButton, clickNextFromEtalons};
inline constexpr ClickTarget nextToResultsTest{"Next", hitNextButton, clickNextToResults};
inline constexpr ClickTarget exitTest{"Exit", hitExitButton, clickExit};
inline constexpr ClickTarget restartTest{"Restart", hitRestartButton, clickRestart};
inline constexpr ClickTarget selectAllInEtalonsTest{"Select All", hitSelectAllButton,
                                                    clickSelectAllInEtalons};
inline constexpr ClickTarget selectAllElsewhereTest{"Select All", hitSelectAllButton,
                                                    clickSelectAllElsewhere};

}  // namespace app
