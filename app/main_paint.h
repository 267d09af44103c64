// The paint of the main window: the whole layout from the client rectangle and the font, the view of the
// current view mode with its bitmap buttons, and the value lists.
#pragma once

#include "platform/device_context.h"
#include "platform/window.h"

namespace app {

// The paint handler: begins and ends the paint itself and stores every rectangle it lays out.
int onPaint(platform::Window& window);

}  // namespace app
