#include "app/views/frame/shown_parts.h"

#include "app/pipeline/repaint_commands.h"
#include "app/views/frame/button_column.h"

namespace app {
namespace {

// Sub-kinds of the views whose painter depends on more than the view mode.
constexpr std::int32_t kResultsEmpty = 1;
constexpr std::int32_t kStatistics = 2;
constexpr std::int32_t kTuplePanel = 1;

std::int32_t shownView(const Settings& s) {
  const std::int32_t mode = s.view.viewMode;
  std::int32_t kind = 0;
  if (mode == VIEW_RESULTS && s.view.resultsView == RESULTS_STATISTICS) kind = kStatistics;
  if (mode == VIEW_RESULTS && s.view.resultsView != RESULTS_STATISTICS && !processingResultsShown(s.task))
    kind = kResultsEmpty;
  if (mode == VIEW_SUBSETS && s.task.taskType == TASK_TUPLE_RECOGNITION) kind = kTuplePanel;
  return mode * 4 + kind;
}

bool viewHasButtons(std::int32_t mode) {
  return mode == VIEW_ETALONS || mode == VIEW_RESULTS || mode == VIEW_SUBSETS || mode == VIEW_SERIES_PARAMS;
}

// The slots above Next from the bottom up: Select All (when the task has it), then Restart (drawn in the
// results view only); the slot above them is always empty.
std::array<SlotPicture, 3> shownSlots(const Shell& shell) {
  std::array<SlotPicture, 3> slots{};
  const Settings& s = shell.settings;
  if (!viewHasButtons(s.view.viewMode)) return slots;
  std::size_t restart = 0;
  if (taskHasSelectAll(s.task.taskType)) {
    slots[0] = selectAllPictureShown(shell.document.required) == 1 ? SlotPicture::kSelectAll
                                                                   : SlotPicture::kUnselectAll;
    restart = 1;
  }
  if (s.view.viewMode == VIEW_RESULTS) slots[restart] = SlotPicture::kRestart;
  return slots;
}

// The slots of both layouts: the column moves up by a slot when the Select All slot comes.
platform::Rect buttonColumnBoth(const Shell& shell, platform::Window& window) {
  const ButtonColumnLayout now =
      layoutButtonColumn(window.clientRect(), shell.settings.task.taskType, shell.frame.buttons);
  return platform::boundingUnion(grownRect(shell.frame.buttons.buttonColumnRect, 0, 0, 1, 1),
                                 grownRect(now.buttonColumnRect, 0, 0, 1, 1));
}

// From the top of the window down to the lost-data list's frame line, whose caption stands above its frame.
platform::Rect valueListColumn(const Shell& shell, platform::Window& window) {
  const FrameLayout& f = shell.frame;
  const platform::Rect client = window.clientRect();
  const ValueListFrames withLostData =
      layoutValueListFrames(client, f.graphAreaRect(), f.lineHeight, SERIES_FIXED_CUTOFFS, f.frames);
  return platform::Rect{f.graphAreaRect().right + 1, client.top, client.right,
                        withLostData.lostDataFrameRect.bottom + 2};
}

void repaintChangedMarks(const ShownParts& before, const ShownParts& after, const FrameLayout& f,
                         platform::Window& window) {
  const std::array<const ScreenRect*, 3> frames{&f.frames.seriesLengthFrameRect,
                                                &f.frames.noiseLevelFrameRect, &f.frames.lostDataFrameRect};
  for (std::size_t i = 0; i < frames.size(); ++i) {
    if (i == 2 && !after.lostDataList) continue;
    if (before.marks[i] != after.marks[i]) window.invalidate(grownRect(*frames[i], 0, 0, 0, 0), true);
  }
}

}  // namespace

bool processingResultsShown(const TaskSettings& task) {
  if (task.taskType != TASK_SERIES_PROCESSING) return true;
  return task.seriesType == SERIES_FIXED_WHOLE || task.seriesType == SERIES_FIXED_CUTOFFS ||
         task.seriesType == SERIES_UNFIXED_WHOLE || task.seriesType == SERIES_UNFIXED_CUTOFFS;
}

ShownParts shownParts(const Shell& shell) {
  const Settings& s = shell.settings;
  ShownParts parts;
  parts.view = shownView(s);
  parts.slots = shownSlots(shell);
  parts.lostDataList = seriesTypeHasLostData(s.task.seriesType);
  parts.marks = {ListMark{s.lists.seriesLengthIndex, static_cast<std::int32_t>(s.series.seriesLength)},
                 ListMark{s.lists.noiseLevelIndex, s.series.noiseLevel},
                 ListMark{s.lists.lostDataIndex, s.series.lostDataLevel}};
  return parts;
}

void repaintChangedParts(const ShownParts& before, const ShownParts& after, const Shell& shell,
                         platform::Window& window) {
  if (shell.frame.painted != 1 || shell.frame.wholeInvalidated || before == after) return;
  if (before.view != after.view) {
    window.invalidateAll(true);
    return;
  }
  if (before.slots != after.slots) window.invalidate(buttonColumnBoth(shell, window), true);
  if (before.lostDataList != after.lostDataList) {
    window.invalidate(valueListColumn(shell, window), true);
    return;
  }
  repaintChangedMarks(before, after, shell.frame, window);
}

}  // namespace app
