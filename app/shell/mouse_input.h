// The mouse and the keyboard of the main window: a press finds what the last paint drew under the pointer,
// in each view's fixed order, and sends the command of the element hit; moves and releases serve the drags
// of the series-parameter panel; no key acts.
#pragma once

#include <cstdint>
#include <span>

#include "app/model/click_target.h"

namespace app {

// The elements a press in the view mode tests, in order; the first hit decides. In the series-parameter
// view the panel's own elements come first (app/views/series_params/series_params_mouse.h).
std::span<const ClickTarget> clickOrder(std::int32_t viewMode);

// x and y are client coordinates. A press that hits nothing sends CM_NOTHING.
void onLButtonDown(Shell& shell, platform::Window& window, std::int32_t x, std::int32_t y);
void onMouseMove(Shell& shell, platform::Window& window, std::int32_t x, std::int32_t y);
void onLButtonUp(Shell& shell, platform::Window& window, std::int32_t x, std::int32_t y);
void onKeyDown(Shell& shell, platform::Window& window, int key);

}  // namespace app
