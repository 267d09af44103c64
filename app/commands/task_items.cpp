/*
 * Handles the items of the task and series-type menus. chooseTask stores the chosen task, moves
 * the group's check mark, derives the effective task from the task and the series type, narrows
 * the required etalons to the current one for detection, and switches the results view for series
 * processing. chooseSeriesType stores the type, moves its check mark and, for items whose table
 * entry asks for it, zeroes the lost data and sets every copy of both saved energies to the
 * matching value.
 */
#include "app/commands/task_items.h"

#include "app/commands/menu_checks.h"
#include "app/model/command_ids.h"

namespace app {
namespace {

// Detection works on one etalon at a time: the current one.
void requireOnlyCurrentEtalon(std::int32_t etalonNumber, RequiredEtalons& required) {
  // All flags are cleared first so that no earlier choice stays required; an etalon number outside
  // 1..etalonsCount leaves no etalon flagged.
  required.requiredFlags.fill(0);
  if (etalonNumber >= 1 && etalonNumber <= etalonsCount) required.requiredFlags[etalonNumber - 1] = 1;
  rebuildRequiredList(required);
}

// Whole pulses lose no data: the lost-data level becomes 0 and every copy of both saved energies 100.
void resetLostData(Settings& s) {
  SeriesParameters& p = s.series;
  s.lists.lostDataIndex = 1;
  p.requestedLostDataLevel = 0;
  p.lostDataLevel = 0;
  // Computed once from the level just set to 0 and written into the requested, pending and current
  // copies of both energies, so no copy keeps an older value.
  const std::uint16_t saved = savedEnergyFor(p.lostDataLevel);
  p.requestedSavedEnergyCreate = p.pendingSavedEnergyCreate = p.savedEnergyCreate = saved;
  p.requestedSavedEnergyProcess = p.pendingSavedEnergyProcess = p.savedEnergyProcess = saved;
}

}  // namespace

void chooseTask(Shell& shell, platform::Window& window, const TaskItem& item) {
  TaskSettings& t = shell.settings.task;
  t.selectedTask = item.selectedTask;
  setCheckGroup(window, resources::taskMenuGroup(), item.id);
  // The effective task depends on the series type as well, so it is derived again on every task
  // item.
  t.taskType = effectiveTask(t.selectedTask, t.seriesType);
  if (t.taskType == TASK_DETECTION)
    requireOnlyCurrentEtalon(shell.settings.series.etalonNumber, shell.document.required);
  if (t.selectedTask == TASK_SERIES_PROCESSING) {
    shell.settings.view.resultsView = RESULTS_PROCESSING;
    window.sendCommand(CM_NOTHING);
  }
}

void chooseSeriesType(Shell& shell, platform::Window& window, const SeriesTypeItem& item) {
  shell.settings.task.seriesType = item.seriesType;
  setCheckGroup(window, resources::seriesTypeMenuGroup(), item.id);
  if (item.lostDataReset) resetLostData(shell.settings);
}

}  // namespace app
