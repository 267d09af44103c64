// The items of the " File" menu that open no dialog.
#pragma once

#include "app/model/shell.h"
#include "platform/window.h"

namespace app {

// " Select set of pulses": the subset-selection view.
void selectSetOfPulses(Shell& shell, platform::Window& window);
// " Exit": closes the window, which ends the program.
void exitProgram(Shell& shell, platform::Window& window);
// " Else One" / " Create Series...": nothing.
void elseCreateSeries(Shell& shell, platform::Window& window);

// " Save image as...": the window's picture into the BMP or PCX file the user names.
void saveImage(Shell& shell, platform::Window& window);

}  // namespace app
