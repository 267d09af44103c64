// The items that open a settings dialog and apply what it leaves: the required etalons, the pattern-tuple
// settings and the drawing settings.
#pragma once

#include "app/model/shell.h"
#include "platform/window.h"

namespace app {

// " New pulses... ": the required-etalons dialog; entries that name no etalon take their position, and the
// flags are rebuilt from the list. Nothing is repainted or processed.
void newPulses(Shell& shell, platform::Window& window);
// " Subset settings ...": the pattern-tuple dialog, then, whatever the answer, the pattern tuples stored in
// the current series.
void subsetSettings(Shell& shell, platform::Window& window);
// " Drawing settings ...": the drawing dialog; the results show the settings at their next paint.
void drawingSettings(Shell& shell, platform::Window& window);

}  // namespace app
