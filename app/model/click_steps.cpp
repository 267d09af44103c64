/*
 * Shared click steps that work on one Shell, its settings and its document. The required list is
 * rewritten from the flags; the tuple guard and storePatternTuple decide whether a click goes on,
 * sending a command to the window when it stops; storeTaskTuples picks the reserved-subset or
 * selected-subset form of the pattern tuple and hands it to the series header. The last helpers
 * edit the selected subset and its panel marks in place.
 */
#include "app/model/click_steps.h"

#include <algorithm>

#include "app/model/command_ids.h"
#include "engine/series_header.h"
#include "resources/main_menu.h"

namespace app {

std::uint16_t rebuildRequired(Shell& shell) {
  // Returns the count without storing it, unlike rebuildRequiredList, which writes it into
  // requiredCount.
  return writeRequiredList(shell.document.required);
}

bool tupleGuardStops(Shell& shell, platform::Window& window) {
  // Any non-tuple series, or a tuple series with at least one selected entry, lets the click go
  // on; otherwise the view is switched before the command is sent.
  if (!isTupleSeries(shell.settings.task.seriesType) || shell.document.patternTuples.selectedSubsetCount != 0)
    return false;
  shell.settings.view.viewMode = VIEW_SUBSETS;
  window.sendCommand(resources::IDM_SELECT_PULSES);
  return true;
}

void storeReservedSubsets(Shell& shell, platform::Window& window) {
  const PatternTuples& tuples = shell.document.patternTuples;
  const PatternTupleSettings& tuple = shell.settings.patternTuple;
  engine::addSomeSelectedSubsetToSeriesHeader(
      &window, tuples.selectedSubsetArraySize, tuples.selectedSubsetArray, tuples.reservedSubsetsCount,
      tuples.reservedSubsetsCapacity, tuples.subsetCapacity, tuples.currentReservedSubset,
      tuple.subsetEmployment, tuple.subsetInitPosition, shell.document.lpSeriesHeader);
}

void storeTaskTuples(Shell& shell, platform::Window& window) {
  // Tuple recognition stores the reserved subsets; every other task stores the selected subset
  // with its count narrowed to 16 bits.
  if (shell.settings.task.taskType == TASK_TUPLE_RECOGNITION) {
    storeReservedSubsets(shell, window);
    return;
  }
  const PatternTuples& tuples = shell.document.patternTuples;
  const PatternTupleSettings& tuple = shell.settings.patternTuple;
  engine::addSelectedSubsetToSeriesHeader(
      &window, tuples.selectedSubset, static_cast<std::uint16_t>(tuples.selectedSubsetCount),
      tuple.subsetEmployment, tuple.subsetInitPosition, shell.document.lpSeriesHeader);
}

bool storePatternTuple(Shell& shell, platform::Window& window) {
  if (shell.settings.view.viewMode != VIEW_SUBSETS) return true;
  const PatternTuples& tuples = shell.document.patternTuples;
  const bool recognition = shell.settings.task.taskType == TASK_TUPLE_RECOGNITION;
  // Recognition counts reserved subsets, other tasks selected entries: recognition with 0 reserved
  // and 5 selected still stops here.
  if ((recognition ? tuples.reservedSubsetsCount : tuples.selectedSubsetCount) < 1) {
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

void deleteMarkedEntries(PatternTuples& tuples, SubsetPanel& panel) {
  if (tuples.selectedSubset == nullptr) return;
  std::int32_t* const marks = panel.selectedSubsetMarks;
  // Walking from the last entry down keeps the indices still to visit valid while later entries
  // shift left: entries a,b,c with marks 0,1,1 lose c first, then b, leaving a.
  for (std::int32_t i = tuples.selectedSubsetCount - 1; i >= 0; --i) {
    if (marks[i] == 0) continue;
    std::copy(tuples.selectedSubset + i + 1, tuples.selectedSubset + tuples.selectedSubsetCount,
              tuples.selectedSubset + i);
    // The marks shift with the entries so each mark stays beside its entry.
    std::copy(marks + i + 1, marks + tuples.selectedSubsetCount, marks + i);
    --tuples.selectedSubsetCount;
    // The freed tail slot is zeroed in both arrays.
    tuples.selectedSubset[tuples.selectedSubsetCount] = 0;
    marks[tuples.selectedSubsetCount] = 0;
  }
}

void clearSelectedSubset(PatternTuples& tuples) {
  // Clearing 2 * subsetCapacity entries covers the selected subset and the marks that share its
  // block.
  if (tuples.selectedSubset != nullptr) std::fill_n(tuples.selectedSubset, 2 * tuples.subsetCapacity, 0);
  tuples.selectedSubsetCount = 0;
}

}  // namespace app
