/*
 * Hit-tests the pattern-tuple rows and acts on a hit. hitPatternTuple searches the rectangles that
 * the last paint placed and returns an index or kMissed, and clickPatternTuple takes that index.
 */
#include "app/views/results/results_mouse.h"

#include <algorithm>
#include <span>

#include "app/model/click_steps.h"
#include "app/model/command_ids.h"

namespace app {

std::int32_t hitPatternTuple(const Shell& shell, std::int32_t x, std::int32_t y) {
  const Settings& s = shell.settings;
  const SubsetPanel& panel = shell.subsetPanel;
  const PatternTuples& tuples = shell.document.patternTuples;
  if (s.view.viewMode != VIEW_RESULTS || !isTupleSeries(s.task.seriesType) ||
      s.task.taskType != TASK_TUPLE_RECOGNITION || panel.tupleSubsetRect == nullptr)
    return kMissed;
  // Only rectangles within all three counts are searched: reserved 5, placed 3 and capacity 4 give
  // 3, and a negative count gives 0.
  const std::int32_t placed = std::clamp(std::min(tuples.reservedSubsetsCount, panel.tupleSubsetRectsPlaced),
                                         0, tuples.reservedSubsetsCapacity);
  return firstHit(std::span(panel.tupleSubsetRect, static_cast<std::size_t>(placed)), x, y);
}

void clickPatternTuple(Shell& shell, platform::Window& window, std::int32_t i) {
  // currentReservedSubset is 1-based, so index 0 becomes 1.
  shell.document.patternTuples.currentReservedSubset = i + 1;
  storeReservedSubsets(shell, window);
  window.sendCommand(CM_PROCESS_NEXT);
}

}  // namespace app
