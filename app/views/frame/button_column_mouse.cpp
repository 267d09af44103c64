/*
 * Hit tests and click handlers for the button column, which the header pairs into ClickTarget
 * entries. A hit test returns an index or kMissed, and that index reaches the click handler as i.
 * Each handler adjusts the view mode, the required etalons or the button-column redraw flag, then
 * sends a single command to the window, which carries out the processing or redraw.
 */
#include "app/views/frame/button_column_mouse.h"

#include <algorithm>

#include "app/model/click_steps.h"
#include "app/model/command_ids.h"
#include "resources/main_menu.h"

namespace app {

std::int32_t hitNextButton(const Shell& shell, std::int32_t x, std::int32_t y) {
  return hitOne(shell.frame.buttons.nextButtonRect, x, y);
}

std::int32_t hitExitButton(const Shell& shell, std::int32_t x, std::int32_t y) {
  return hitOne(shell.frame.buttons.exitButtonRect, x, y);
}

std::int32_t hitRestartButton(const Shell& shell, std::int32_t x, std::int32_t y) {
  return hitOne(shell.frame.buttons.restartButtonRect, x, y);
}

std::int32_t hitSelectAllButton(const Shell& shell, std::int32_t x, std::int32_t y) {
  if (!taskHasSelectAll(shell.settings.task.taskType)) return kMissed;
  const ButtonColumnLayout& b = shell.frame.buttons;
  // The hit returns 1 or 0, matching the picture the last paint showed, so the click acts on what
  // the user saw.
  if (shell.frame.selectAllShown == 1) return b.selectAllButtonRect.contains(x, y) ? 1 : kMissed;
  return b.unselectAllButtonRect.contains(x, y) ? 0 : kMissed;
}

void clickNextFromEtalons(Shell& shell, platform::Window& window, std::int32_t /*i*/) {
  // The rebuild runs before the tuple guard, but its count is stored only when the guard lets the
  // click through.
  const std::uint16_t n = rebuildRequired(shell);
  if (tupleGuardStops(shell, window)) return;
  shell.document.required.requiredCount = n;
  // With no required etalon, the view mode is left unchanged and only CM_NOTHING is sent.
  if (n == 0) {
    window.sendCommand(CM_NOTHING);
    return;
  }
  // Leaving the grid changes the buttons, so the column is flagged for redraw and the list flags
  // are cleared before the results view is set.
  shell.frame.redrawButtonColumn = 1;
  clearListFlags(shell.frame);
  shell.settings.view.viewMode = VIEW_RESULTS;
  window.sendCommand(CM_PROCESS_NEXT);
}

void clickNextToResults(Shell& shell, platform::Window& window, std::int32_t /*i*/) {
  if (tupleGuardStops(shell, window)) return;
  // When the tuple cannot be stored, the click stops before the view mode changes.
  if (!storePatternTuple(shell, window)) return;
  shell.settings.view.viewMode = VIEW_RESULTS;
  clearListFlags(shell.frame);
  shell.frame.redrawButtonColumn = 1;
  window.sendCommand(CM_PROCESS_NEXT);
}

void clickExit(Shell& /*shell*/, platform::Window& window, std::int32_t /*i*/) {
  window.sendCommand(CM_EXIT);
}

void clickRestart(Shell& shell, platform::Window& window, std::int32_t /*i*/) {
  if (isTupleSeries(shell.settings.task.seriesType)) {
    shell.settings.view.viewMode = VIEW_SUBSETS;
    window.sendCommand(resources::IDM_SELECT_PULSES);
    return;
  }
  shell.settings.view.viewMode = VIEW_ETALONS;
  shell.frame.redrawButtonColumn = 1;
  window.sendCommand(CM_REDRAW_SELECTION);
}

void clickSelectAllInEtalons(Shell& shell, platform::Window& window, std::int32_t i) {
  RequiredEtalons& required = shell.document.required;
  // Every etalon required is the list 1, 2, ..., etalonsCount, which the rebuild writes from the flags; a
  // list that could not be made stays unwritten and counts no etalon.
  std::fill(required.requiredFlags.begin(), required.requiredFlags.end(), i == 1 ? 1 : 0);
  // Unselect All sets the count to 0 without a rebuild, while Select All relies on the rebuild to
  // write the full list and count it.
  required.requiredCount = i == 1 ? rebuildRequired(shell) : 0;
  shell.settings.view.viewMode = VIEW_ETALONS;
  window.sendCommand(CM_REDRAW_SELECTION);
}

void clickSelectAllElsewhere(Shell& shell, platform::Window& window, std::int32_t i) {
  // The flag is set before the shared handler runs, so the column is redrawn with the grid's
  // buttons.
  shell.frame.redrawButtonColumn = 1;
  clickSelectAllInEtalons(shell, window, i);
}

}  // namespace app
