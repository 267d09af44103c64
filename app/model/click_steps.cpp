#include "app/model/click_steps.h"

#include <algorithm>

#include "app/model/command_ids.h"
#include "engine/series_header.h"
#include "resources/main_menu.h"

namespace app {

std::uint16_t rebuildRequired(Shell& shell) {
  return writeRequiredList(shell.document.required);
}

bool tupleGuardStops(Shell& shell, platform::Window& window) {
  if (!isTupleSeries(shell.settings.task.seriesType) || shell.subsetPanel.selectedSubsetCount != 0)
    return false;
  shell.settings.view.viewMode = VIEW_SUBSETS;
  window.sendCommand(resources::IDM_SELECT_PULSES);
  return true;
}

void storeReservedSubsets(Shell& shell, platform::Window& window) {
  const SubsetPanel& panel = shell.subsetPanel;
  const PatternTupleSettings& tuple = shell.settings.patternTuple;
  engine::addSomeSelectedSubsetToSeriesHeader(
      &window, panel.selectedSubsetArraySize, panel.selectedSubsetArray, panel.reservedSubsetsCount,
      panel.reservedSubsetsCapacity, panel.subsetCapacity, panel.currentReservedSubset,
      tuple.subsetEmployment, tuple.subsetInitPosition, shell.document.lpSeriesHeader);
}

void storeTaskTuples(Shell& shell, platform::Window& window) {
  if (shell.settings.task.taskType == TASK_TUPLE_RECOGNITION) {
    storeReservedSubsets(shell, window);
    return;
  }
  const SubsetPanel& panel = shell.subsetPanel;
  const PatternTupleSettings& tuple = shell.settings.patternTuple;
  engine::addSelectedSubsetToSeriesHeader(
      &window, panel.selectedSubset, static_cast<std::uint16_t>(panel.selectedSubsetCount),
      tuple.subsetEmployment, tuple.subsetInitPosition, shell.document.lpSeriesHeader);
}

bool storePatternTuple(Shell& shell, platform::Window& window) {
  if (shell.settings.view.viewMode != VIEW_SUBSETS) return true;
  const SubsetPanel& panel = shell.subsetPanel;
  const bool recognition = shell.settings.task.taskType == TASK_TUPLE_RECOGNITION;
  if ((recognition ? panel.reservedSubsetsCount : panel.selectedSubsetCount) < 1) {
    window.sendCommand(CM_REDRAW_RESERVED_SUBSETS);
    return false;
  }
  storeTaskTuples(shell, window);
  return true;
}

void clearListFlags(FrameLayout& frame) {
  frame.redrawSeriesLengthList = 0;
  frame.redrawNoiseLevelList = 0;
  frame.redrawLostDataList = 0;
}

void deleteMarkedEntries(SubsetPanel& panel) {
  if (panel.selectedSubset == nullptr) return;
  for (std::int32_t i = panel.selectedSubsetCount - 1; i >= 0; --i) {
    if (panel.selectedSubsetMarks[i] == 0) continue;
    std::copy(panel.selectedSubset + i + 1, panel.selectedSubset + panel.selectedSubsetCount,
              panel.selectedSubset + i);
    std::copy(panel.selectedSubsetMarks + i + 1, panel.selectedSubsetMarks + panel.selectedSubsetCount,
              panel.selectedSubsetMarks + i);
    --panel.selectedSubsetCount;
    panel.selectedSubset[panel.selectedSubsetCount] = 0;
    panel.selectedSubsetMarks[panel.selectedSubsetCount] = 0;
  }
}

void clearSelectedSubset(SubsetPanel& panel) {
  if (panel.selectedSubset != nullptr) std::fill_n(panel.selectedSubset, 2 * panel.subsetCapacity, 0);
  panel.selectedSubsetCount = 0;
}

}  // namespace app
