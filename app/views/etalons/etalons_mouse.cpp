/*
 * Hit-tests and handles clicks on the etalon grid. The hit test returns the cell index i. The
 * click edits the required flags, recounts the required etalons, makes etalon i + 1 current and
 * asks the window to redraw the cells.
 */
#include "app/views/etalons/etalons_mouse.h"

#include <algorithm>

#include "app/model/click_steps.h"
#include "app/model/command_ids.h"

namespace app {

std::int32_t hitEtalonCell(const Shell& shell, std::int32_t x, std::int32_t y) {
  return firstHit(shell.frame.grid.etalonCellRect, x, y);
}

void clickEtalonCell(Shell& shell, platform::Window& window, std::int32_t i) {
  std::array<std::uint16_t, etalonsCount>& flags = shell.document.required.requiredFlags;
  const auto cell = static_cast<std::size_t>(i);
  if (shell.settings.task.taskType == TASK_DETECTION) {
    // When the clicked etalon is already required, the clear and re-set are skipped, so its flag
    // stays 1.
    if (flags[cell] != 1) {
      std::fill(flags.begin(), flags.end(), 0);
      flags[cell] = 1;
    }
    shell.frame.redrawButtonColumn = 1;
    clearListFlags(shell.frame);
  } else {
    flags[cell] = flags[cell] == 1 ? 0 : 1;
  }
  shell.settings.view.viewMode = VIEW_ETALONS;
  shell.document.required.requiredCount = rebuildRequired(shell);
  // Keeping the old number lets the snapshot comparison in shown_parts skip both the old and the
  // new current cell, since the redraw command covers them.
  shell.settings.view.previousEtalonNumber = shell.settings.series.etalonNumber;
  shell.settings.series.etalonNumber = i + 1;
  window.sendCommand(CM_REDRAW_ETALON_CELLS);
}

}  // namespace app
