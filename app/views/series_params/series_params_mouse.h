// The mouse in the series-parameter panel (view 10): its own buttons, pulse-count areas, levels and lines,
// tested before the elements it shares with the other views, and the drags and hover cursors of its levels
// and lines.
#pragma once

#include <cstdint>

#include "app/shell/shell.h"
#include "platform/window.h"

namespace app {

// A press in view 10. Returns true when one of the panel's own elements took it (it has then sent its
// command, if any); false lets the shared elements of the view be tested.
bool seriesParamsLButtonDown(Shell& shell, platform::Window& window, std::int32_t x, std::int32_t y);
// A move and a release in view 10: the drag in progress, or the hover cursors.
void seriesParamsMouseMove(Shell& shell, platform::Window& window, std::int32_t x, std::int32_t y);
void seriesParamsLButtonUp(Shell& shell, platform::Window& window, std::int32_t x, std::int32_t y);

}  // namespace app
