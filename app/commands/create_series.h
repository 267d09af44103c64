// " Create series... ": a series of the user's own making, from the series-parameters dialog and the
// series-structure dialog, committed only when both were accepted.
#pragma once

#include "app/model/shell.h"
#include "platform/window.h"

namespace app {

// CM_SERIES_PARAMETERS: makes sure an etalon is required and current, then opens the series-parameters
// dialog, which leaves its numbers in the pending copies.
void seriesParameters(Shell& shell, platform::Window& window);

// The menu item: both dialogs, the commit of the pending copies and the series made from the typed sequence.
void createSeries(Shell& shell, platform::Window& window);

}  // namespace app
