#include "app/views/series_params/series_params_mouse.h"

namespace app {

// The panel has no elements of its own yet: a press goes on to the shared elements, and moves and releases
// have nothing to drag or hover over.
bool seriesParamsLButtonDown(Shell& /*shell*/, platform::Window& /*window*/, std::int32_t /*x*/,
                             std::int32_t /*y*/) {
  return false;
}

void seriesParamsMouseMove(Shell& /*shell*/, platform::Window& /*window*/, std::int32_t /*x*/,
                           std::int32_t /*y*/) {}

void seriesParamsLButtonUp(Shell& /*shell*/, platform::Window& /*window*/, std::int32_t /*x*/,
                           std::int32_t /*y*/) {}

}  // namespace app
