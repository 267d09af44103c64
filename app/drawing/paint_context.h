// What every painter of a paint is given: the paint's device context and the text metrics of the window
// font that the paint selected.
#pragma once

#include <cstdint>

#include "platform/device_context.h"

namespace app {

struct PaintContext {
  platform::DeviceContext& dc;
  std::int32_t lineHeight = 0;  // the step between text lines
  std::int32_t charWidth = 0;   // the average character width
};

}  // namespace app
