// The bitmap buttons of the button column: Next and Exit in every view, Restart in the results view, and the
// Select All slot for the tasks that have it.
#pragma once

#include <cstdint>

#include "app/layout/main_layout.h"
#include "app/model/shell.h"
#include "platform/device_context.h"

namespace app {

// Select All while at most half of the etalons are required, else Unselect All: 1 or 0, as selectAllShown
// records it.
std::int32_t selectAllPictureShown(const RequiredEtalons& required);

struct ButtonColumnContent {
  bool withRestart = false;
  bool withSelectAll = false;
  std::int32_t selectAllShown = 0;  // which picture the Select All slot shows
};

// Copies the pictures into their rectangles; a picture that was never loaded leaves its slot alone.
void drawButtonColumn(platform::DeviceContext& dc, const MainWindow& pictures,
                      const ButtonColumnLayout& buttons, const ButtonColumnContent& content);

}  // namespace app
