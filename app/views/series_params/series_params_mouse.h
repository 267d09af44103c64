// The mouse in the series-parameter panel (view 10): picking the pulse count, dragging the a+ and b- levels
// and the Tmin and Tmax lines, the hover cursors with the mouse capture, and the panel's " OK " and
// " Cancel ". Also the menu command that opens the panel.
#pragma once

#include "app/model/shell.h"
#include "platform/window.h"

namespace app {

// The panel's own tests of a button press in view 10, in their order: " Cancel ", " OK ", the pulse-count
// areas, the a+ and b- levels, the Tmin and Tmax lines. Returns whether one of them took the click; without
// a panel record none does.
bool onLButtonDownSeriesParams(Shell& shell, platform::Window& window, int x, int y);

// A move in view 10: the dragged level or line follows the pointer; with nothing dragged, the hover flags,
// the size cursors and the mouse capture follow the draggable elements under the pointer.
void onMouseMoveSeriesParams(Shell& shell, platform::Window& window, int x, int y);

// A release in view 10 ends the drag in progress at the pointer.
void onLButtonUpSeriesParams(Shell& shell, platform::Window& window, int x, int y);

// What every way out of view 10 must do before the view changes: ends any drag, clears the hover flags,
// and, while a hover cursor is shown, restores the cursor it replaced and releases the mouse capture (a
// capture left behind would keep the pointer for this window alone).
void leaveSeriesParams(Shell& shell, platform::Window& window);
// The panel's Tmin edit out of sight, as its Cancel puts it, unless the panel's OK or Cancel already moved
// it: only view 10 shows it.
void hideTminEdit(Shell& shell);

// " View series parameters...": switches to view 10, builds or refreshes the panel record from the current
// series, and has the graph area repainted in full.
void viewSeriesParameters(Shell& shell, platform::Window& window);

}  // namespace app
