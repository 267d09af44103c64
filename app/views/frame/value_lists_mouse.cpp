#include "app/views/frame/value_lists_mouse.h"

#include "app/model/click_steps.h"
#include "app/model/command_ids.h"
#include "app/settings/value_picks.h"

namespace app {
namespace {

// The picked index first; without required etalons the click ends with the picks taken and a repaint.
// Otherwise the list is redrawn only when the pick moved.
bool takeIndexOnly(Shell& shell, platform::Window& window, std::int32_t& index, std::int32_t& redrawList,
                   std::int32_t i) {
  const std::int32_t previous = index;
  index = i + 1;
  if (shell.document.required.requiredCount == 0) {
    window.sendCommand(CM_APPLY_VALUE_LISTS);
    return true;
  }
  redrawList = previous != i + 1 ? 1 : 0;
  return false;
}

// The new series is made from the view of the results; the button column changes only when the view does.
void processNewSeries(Shell& shell, platform::Window& window) {
  shell.frame.redrawButtonColumn = shell.settings.view.viewMode == VIEW_RESULTS ? 0 : 1;
  shell.settings.view.viewMode = VIEW_RESULTS;
  window.sendCommand(CM_PROCESS_NEXT);
}

// The series length and the noise level go through the tuple guard and store the composed tuple when
// picked in the subset panel.
void processUnlessStopped(Shell& shell, platform::Window& window) {
  if (tupleGuardStops(shell, window)) return;
  if (!storePatternTuple(shell, window)) return;
  processNewSeries(shell, window);
}

}  // namespace

std::int32_t hitSeriesLengthItem(const Shell& shell, std::int32_t x, std::int32_t y) {
  return firstHit(shell.frame.seriesLengthItemRect, x, y);
}

std::int32_t hitNoiseLevelItem(const Shell& shell, std::int32_t x, std::int32_t y) {
  return firstHit(shell.frame.noiseLevelItemRect, x, y);
}

std::int32_t hitLostDataItem(const Shell& shell, std::int32_t x, std::int32_t y) {
  if (!seriesTypeHasLostData(shell.settings.task.seriesType)) return kMissed;
  return firstHit(shell.frame.lostDataItemRect, x, y);
}

void clickSeriesLengthItem(Shell& shell, platform::Window& window, std::int32_t i) {
  ValueListIndexes& lists = shell.settings.lists;
  if (takeIndexOnly(shell, window, lists.seriesLengthIndex, shell.frame.redrawSeriesLengthList, i)) return;
  takeSeriesLengthPick(lists, shell.settings.series);
  takePulseLimitsAndMiddle(shell.settings.series, shell.settings.pulses);
  processUnlessStopped(shell, window);
}

void clickNoiseLevelItem(Shell& shell, platform::Window& window, std::int32_t i) {
  ValueListIndexes& lists = shell.settings.lists;
  if (takeIndexOnly(shell, window, lists.noiseLevelIndex, shell.frame.redrawNoiseLevelList, i)) return;
  takeNoiseLevelPick(lists, shell.settings.series);
  processUnlessStopped(shell, window);
}

void clickLostDataItem(Shell& shell, platform::Window& window, std::int32_t i) {
  ValueListIndexes& lists = shell.settings.lists;
  if (takeIndexOnly(shell, window, lists.lostDataIndex, shell.frame.redrawLostDataList, i)) return;
  takeLostDataPick(lists, shell.settings.series);
  // The cut-pulse series types have no pattern tuples: no guard.
  processNewSeries(shell, window);
}

}  // namespace app
