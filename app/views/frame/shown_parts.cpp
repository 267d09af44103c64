/*
 * Takes snapshots of the state that decides parts of the picture and invalidates whatever differs
 * between two snapshots. shownParts gathers the graph painter code, the button-slot pictures,
 * whether the lost-data list is shown, each list's picked index and applied value, and
 * GraphInputs. GraphInputs copies settings, the required etalons and the pattern tuples, and
 * digests the tuples of the series record. repaintChangedParts compares the before and after
 * snapshots. It invalidates the whole window when the painter changed; otherwise it invalidates
 * the graph area or single etalon cells, the button column, and either the value-list column or
 * the frames of lists whose marks moved.
 */
#include "app/views/frame/shown_parts.h"

#include <algorithm>

#include "app/layout/frame_layout.h"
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
  // The code is mode * 4 + kind with kind below 4, so no two mode and kind pairs collide;
  // statistics in the results view and plain results therefore count as different painters.
  if (mode == VIEW_RESULTS && s.view.resultsView == RESULTS_STATISTICS) kind = kStatistics;
  if (mode == VIEW_RESULTS && s.view.resultsView != RESULTS_STATISTICS && !processingResultsShown(s.task))
    kind = kResultsEmpty;
  // kTuplePanel shares the value 1 with kResultsEmpty, but they belong to different modes, so the
  // mode term keeps them apart.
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
  // Views outside these four report three blank slots.
  if (!viewHasButtons(s.view.viewMode)) return slots;
  std::size_t restart = 0;
  if (taskHasSelectAll(s.task.taskType)) {
    slots[0] = selectAllPictureShown(shell.document.required) == 1 ? SlotPicture::kSelectAll
                                                                   : SlotPicture::kUnselectAll;
    // With Select All in slot 0, Restart moves up to slot 1; for example, a task with Select All
    // in the results view gives {Select All or Unselect All, Restart, Blank}.
    restart = 1;
  }
  if (s.view.viewMode == VIEW_RESULTS) slots[restart] = SlotPicture::kRestart;
  return slots;
}

// The slots of both layouts: the column moves up by a slot when the Select All slot comes.
platform::Rect buttonColumnBoth(const Shell& shell, platform::Window& window) {
  // The column is laid out afresh from the current client rectangle and task, while
  // shell.frame.buttons still holds the last paint's layout; joining both rectangles covers the
  // old pictures as well as the new ones.
  const ButtonColumnLayout now =
      layoutButtonColumn(window.clientRect(), shell.settings.task.taskType, shell.frame.buttons);
  return platform::boundingUnion(grownRect(shell.frame.buttons.buttonColumnRect, 0, 0, 1, 1),
                                 grownRect(now.buttonColumnRect, 0, 0, 1, 1));
}

// From the top of the window down to the lost-data list's frame line, whose caption stands above its frame.
platform::Rect valueListColumn(const Shell& shell, platform::Window& window) {
  const FrameLayout& f = shell.frame;
  const platform::Rect client = window.clientRect();
  // The frames are laid out for SERIES_FIXED_CUTOFFS, whose layout includes the lost-data list, so
  // the rectangle reaches that frame whether the list is appearing or disappearing.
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
    // This runs only when the list's presence is unchanged, so skipping it when absent after the
    // change means it was absent before too.
    if (i == 2 && !after.lostDataList) continue;
    // A mark counts as moved when either the picked index or the applied value changes, since
    // together they decide the dot's place and colour.
    if (before.marks[i] != after.marks[i]) window.invalidate(grownRect(*frames[i], 0, 0, 0, 0), true);
  }
}

// A digest of the tuples a series record holds, in the 64-bit FNV-1a manner.
class Digest {
 public:
  template <class T>
  void add(T value) {
    for (std::size_t i = 0; i < sizeof(T); ++i) {
      // Each byte of the value, lowest first, is xored in and then multiplied by the FNV prime;
      // only the low sizeof(T) bytes of the widened value are used.
      hash_ ^= static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i));
      hash_ *= 0x100000001B3ULL;
    }
  }
  template <class T>
  void addAll(const T* values, std::size_t count) {
    // Hashing the count first keeps, for example, one list of two values apart from two lists of
    // one value each; with null values, only the count is added.
    add(count);
    if (values != nullptr) std::for_each(values, values + count, [this](T v) { add(v); });
  }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xCBF29CE484222325ULL;
};

std::uint64_t seriesTuplesDigest(const engine::SeriesHeader* series) {
  Digest d;
  if (series == nullptr) return d.value();
  d.add(series->wSubsetEmployment);
  d.add(series->wSubsetInitPosition);
  d.add(series->wRecognizedSubset);
  // The size is capped by the allocation, so the reads stay within the buffers the record
  // declares.
  d.addAll(series->lpSelectedSubset, std::min(series->wSelectedSubsetSize, series->wMaxPulsesAlloc));
  const std::uint16_t rows = std::min(series->wSubsetsQuantity, series->wMaxSubsets);
  d.add(rows);
  for (std::uint16_t i = 0;
       series->selectedSubsetSize != nullptr && series->selectedSubsetList != nullptr && i < rows; ++i) {
    const std::int16_t size = series->selectedSubsetSize[i];
    d.addAll(series->selectedSubsetList[i],
             static_cast<std::size_t>(std::clamp<std::int32_t>(size, 0, series->wMaxSubsetSize)));
  }
  return d.value();
}

GraphInputs graphInputs(const Shell& shell) {
  GraphInputs in;
  const Settings& s = shell.settings;
  in.drawing = s.drawing;
  in.statistics = s.statistics;
  in.patternTuple = s.patternTuple;
  const RequiredEtalons& r = shell.document.required;
  in.requiredCount = r.requiredCount;
  in.requiredFlags = r.requiredFlags;
  if (r.requiredList != nullptr) {
    // Only the used entries are copied, limited by count, capacity and array size; the rest stay
    // 0, so snapshots with equal used entries compare equal.
    const std::size_t used = std::min<std::size_t>({r.requiredCount, r.requiredCapacity, in.required.size()});
    std::copy_n(r.requiredList, used, in.required.begin());
  }
  const PatternTuples& t = shell.document.patternTuples;
  in.currentReservedSubset = t.currentReservedSubset;
  in.selectedSubsetCount = t.selectedSubsetCount;
  if (t.selectedSubset != nullptr) {
    // A negative count clamps to 0 and copies nothing.
    std::copy_n(t.selectedSubset, std::clamp(t.selectedSubsetCount, 0, t.subsetCapacity),
                in.selectedSubset.begin());
  }
  in.reservedSubsetsCount = t.reservedSubsetsCount;
  if (t.selectedSubsetArray != nullptr && t.selectedSubsetArraySize != nullptr) {
    const std::int32_t rows = std::clamp(t.reservedSubsetsCount, 0, t.reservedSubsetsCapacity);
    // Rows beyond defaultReservedSubsets are not recorded, so changes there cause no repaint.
    for (std::int32_t i = 0; i < rows && i < defaultReservedSubsets; ++i) {
      const std::int32_t size = std::clamp(t.selectedSubsetArraySize[i], 0, t.subsetCapacity);
      // The unclamped size goes into element 0, so a size change outside the copied range still
      // makes the snapshots differ.
      in.reserved[static_cast<std::size_t>(i)][0] = t.selectedSubsetArraySize[i];
      std::copy_n(t.selectedSubsetArray[i], size, in.reserved[static_cast<std::size_t>(i)].begin() + 1);
    }
  }
  in.seriesTuples = seriesTuplesDigest(shell.document.lpSeriesHeader);
  return in;
}

// A click on an etalon cell repaints that cell and the previous current one's; detection's click also drops
// every other required etalon, whose cells would keep their frames.
void repaintChangedCells(const GraphInputs& before, const GraphInputs& after, const Shell& shell,
                         platform::Window& window) {
  const Settings& s = shell.settings;
  // Only changed flags in the etalon grid are handled here; any other view or an unchanged flag
  // set repaints nothing.
  if (s.view.viewMode != VIEW_ETALONS || before.requiredFlags == after.requiredFlags) return;
  for (std::size_t i = 0; i < after.requiredFlags.size(); ++i) {
    const auto number = static_cast<std::int32_t>(i + 1);
    // The current and previous current cells are skipped because the click's own redraw command
    // repaints them.
    if (before.requiredFlags[i] == after.requiredFlags[i] || number == s.series.etalonNumber ||
        number == s.view.previousEtalonNumber)
      continue;
    window.invalidate(etalonCellRepaintRect(shell.frame.grid.etalonCellRect[i]), true);
  }
}

}  // namespace

bool processingResultsShown(const TaskSettings& task) {
  // Every task other than series processing shows its results.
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
  parts.graph = graphInputs(shell);
  return parts;
}

void repaintChangedParts(const ShownParts& before, const ShownParts& after, const Shell& shell,
                         platform::Window& window, bool byMenuCommand) {
  // Nothing happens before the first paint, after the whole window was invalidated, or when
  // nothing changed.
  if (shell.frame.painted != 1 || shell.frame.wholeInvalidated || before == after) return;
  if (before.view != after.view) {
    window.invalidateAll(true);
    return;
  }
  // A menu command gets the whole graph area repainted, while a click only gets the etalon cells
  // its own redraw leaves out.
  if (byMenuCommand && before.graph != after.graph) window.invalidate(graphRepaintRect(shell.frame), true);
  if (!byMenuCommand) repaintChangedCells(before.graph, after.graph, shell, window);
  if (before.slots != after.slots) window.invalidate(buttonColumnBoth(shell, window), true);
  if (before.lostDataList != after.lostDataList) {
    window.invalidate(valueListColumn(shell, window), true);
    // The value-list column spans every list frame, so the marks need no separate check.
    return;
  }
  repaintChangedMarks(before, after, shell.frame, window);
}

}  // namespace app
