/*
 * File-menu handlers that act at once: the subset view with its graph redrawn, a close request
 * sent to the window, an empty handler, and a snapshot of the window's picture.
 */
#include "app/commands/file_items.h"

#include "app/pipeline/repaint_commands.h"
#include "snapshot/snapshot.h"

namespace app {

void selectSetOfPulses(Shell& shell, platform::Window& window) {
  shell.settings.view.viewMode = VIEW_SUBSETS;
  redrawGraph(shell.frame, window, true);
}

void exitProgram(Shell& /*shell*/, platform::Window& window) {
  window.send(platform::Message::close());
}

void elseCreateSeries(Shell& /*shell*/, platform::Window& /*window*/) {}

void saveImage(Shell& /*shell*/, platform::Window& window) {
  snapshot::MakeSnapshot(window);
}

}  // namespace app
