// The paint of the main window: the whole frame layout from the client rectangle and the font, the view of
// the current view mode with its bitmap buttons, and the value lists.
#pragma once

#include "app/model/shell.h"
#include "platform/window.h"

namespace app {

// The paint handler: begins and ends the paint itself and stores every rectangle it lays out in the shell.
int onPaint(Shell& shell, platform::Window& window);

}  // namespace app
