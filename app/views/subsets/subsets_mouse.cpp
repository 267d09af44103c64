/*
 * Turns clicks on the subset panel into edits of the document's pattern tuples and the panel's
 * marks, then asks the window to repaint the changed part or to move on. Each hit test reads the
 * rectangles the last paint stored in the panel and returns an index or kMissed, and the matching
 * click handler takes that index, so a hit must come before its click. The tests return kMissed
 * until the panel has been painted with a full-size tuple list and its button rectangles exist.
 * Button indices run in caption order and pick an action from a table kept in that same order.
 */
#include "app/views/subsets/subsets_mouse.h"

#include <algorithm>
#include <array>
#include <span>

#include "app/model/click_steps.h"
#include "app/model/command_ids.h"

namespace app {
namespace {

// The panel's tests need every array of the panel, the button rectangles included.
bool panelReady(const Shell& shell) {
  // The button rectangles exist only after the first paint, and each reserved row's frame
  // rectangle sits at index subsetCapacity, which the painter fills only at kSubsetCapacity.
  return shell.document.patternTuples.subsetCapacity == kSubsetCapacity &&
         shell.subsetPanel.ButtonsWhileSelectedSubsetRect != nullptr;
}

void clearMarks(Shell& shell) {
  std::fill_n(shell.subsetPanel.selectedSubsetMarks, shell.document.patternTuples.subsetCapacity, 0);
}

void deleteAll(Shell& shell, platform::Window& window) {
  clearSelectedSubset(shell.document.patternTuples);
  window.sendCommand(CM_REDRAW_SUBSET_ROW);
}

void deleteMarked(Shell& shell, platform::Window& window) {
  deleteMarkedEntries(shell.document.patternTuples, shell.subsetPanel);
  window.sendCommand(CM_REDRAW_SUBSET_ROW);
}

void cancelSelection(Shell& shell, platform::Window& window) {
  clearSelectedSubset(shell.document.patternTuples);
  // Leaving the panel drops the selection and returns the view to the results before the next
  // processing step.
  shell.settings.view.viewMode = VIEW_RESULTS;
  clearListFlags(shell.frame);
  window.sendCommand(CM_PROCESS_NEXT);
}

void acceptSelection(Shell& shell, platform::Window& window) {
  // If the tuple cannot be stored, the view mode stays as it is and no command is sent.
  if (!storePatternTuple(shell, window)) return;
  shell.frame.redrawButtonColumn = 1;
  shell.settings.view.viewMode = VIEW_RESULTS;
  shell.frame.redrawLostDataList = 0;
  window.sendCommand(CM_PROCESS_NEXT);
}

void reserveSelection(Shell& shell, platform::Window& window) {
  PatternTuples& tuples = shell.document.patternTuples;
  // The flag makes the next tuple paint mark every entry of the selected row grey; that paint then
  // resets it.
  shell.subsetPanel.ifSubsetAccepted = 1;
  tuples.reservedSubsetsCount = addReservedSubset(
      &window, tuples.selectedSubset, tuples.selectedSubsetCount, tuples.selectedSubsetArraySize,
      tuples.selectedSubsetArray, tuples.reservedSubsetsCount, tuples.reservedSubsetsCapacity);
  // currentReservedSubset counts from 1, so the subset just added is the one the painter
  // highlights red.
  tuples.currentReservedSubset = tuples.reservedSubsetsCount;
  window.sendCommand(CM_REDRAW_RESERVED_SUBSETS);
}

void clearReserved(Shell& shell, platform::Window& window) {
  shell.subsetPanel.ifSubsetAccepted = 1;
  shell.document.patternTuples.reservedSubsetsCount = 0;
  window.sendCommand(CM_REDRAW_RESERVED_SUBSETS);
}

// The buttons in caption order.
constexpr std::array<void (*)(Shell&, platform::Window&), 6> subsetButtonActions{
    deleteAll, deleteMarked, cancelSelection, acceptSelection, reserveSelection, clearReserved};

}  // namespace

std::int32_t hitSubsetCell(const Shell& shell, std::int32_t x, std::int32_t y) {
  const SubsetPanel& panel = shell.subsetPanel;
  const RequiredEtalons& required = shell.document.required;
  if (!panelReady(shell) || required.requiredList == nullptr) return kMissed;
  const std::size_t shown = std::min<std::size_t>(required.requiredCount, panel.subsetEtalonRect.size());
  return firstHit(std::span(panel.subsetEtalonRect).first(shown), x, y);
}

std::int32_t hitSubsetRow(const Shell& shell, std::int32_t x, std::int32_t y) {
  const SubsetPanel& panel = shell.subsetPanel;
  const PatternTuples& tuples = shell.document.patternTuples;
  if (!panelReady(shell) || !panel.selectedSubsetRowRect.contains(x, y)) return kMissed;
  const std::int32_t box = firstHit(
      std::span(panel.possibleSubsetRect, static_cast<std::size_t>(tuples.selectedSubsetCount)), x, y);
  // A click inside the row but off every filled box returns subsetCapacity, which clickSubsetRow
  // takes as clearing all marks.
  return box != kMissed ? box : tuples.subsetCapacity;
}

std::int32_t hitSubsetButton(const Shell& shell, std::int32_t x, std::int32_t y) {
  const SubsetPanel& panel = shell.subsetPanel;
  if (!panelReady(shell)) return kMissed;
  // The plain panel has four buttons and the tuple panel six, so only the set painted last is
  // tested.
  const std::size_t buttons = panel.subsetButtonsCount > 4 ? 6 : 4;
  return firstHit(std::span(panel.ButtonsWhileSelectedSubsetRect, buttons), x, y);
}

std::int32_t hitReservedFrame(const Shell& shell, std::int32_t x, std::int32_t y) {
  const SubsetPanel& panel = shell.subsetPanel;
  const PatternTuples& tuples = shell.document.patternTuples;
  if (!panelReady(shell)) return kMissed;
  // Only stored subsets whose frames were drawn are tested, each by the rectangle stored after its
  // members.
  const std::int32_t frames = std::min(tuples.reservedSubsetsCount, panel.reservedFramesDrawn);
  for (std::int32_t i = 0; i < frames; ++i) {
    if (panel.possibleSubsetArrayRect[i][tuples.subsetCapacity].contains(x, y)) return i;
  }
  return kMissed;
}

void clickSubsetCell(Shell& shell, platform::Window& window, std::int32_t i) {
  PatternTuples& tuples = shell.document.patternTuples;
  // Marked entries go before the clicked etalon is appended, so a full row with marks makes room
  // for it, while a full row without marks only repaints.
  deleteMarkedEntries(tuples, shell.subsetPanel);
  if (tuples.selectedSubsetCount < tuples.subsetCapacity) {
    tuples.selectedSubset[tuples.selectedSubsetCount] = shell.document.required.requiredList[i];
    shell.subsetPanel.selectedSubsetMarks[tuples.selectedSubsetCount] = 0;
    ++tuples.selectedSubsetCount;
  }
  window.sendCommand(CM_REDRAW_SUBSET_ROW);
}

void clickSubsetRow(Shell& shell, platform::Window& window, std::int32_t i) {
  clearMarks(shell);
  // One entry is marked alone; an index at or past the count, as from a click between boxes,
  // leaves every mark cleared.
  if (i < shell.document.patternTuples.selectedSubsetCount) shell.subsetPanel.selectedSubsetMarks[i] = 1;
  window.sendCommand(CM_REDRAW_SUBSET_ROW);
}

void clickSubsetButton(Shell& shell, platform::Window& window, std::int32_t i) {
  // i must be an index returned by hitSubsetButton; the table's six actions cover at most six
  // buttons.
  subsetButtonActions[static_cast<std::size_t>(i)](shell, window);
}

void clickReservedFrame(Shell& shell, platform::Window& window, std::int32_t i) {
  // Stored from 1, so that 0 highlights no frame.
  shell.document.patternTuples.currentReservedSubset = i + 1;
  window.sendCommand(CM_REDRAW_RESERVED_SUBSETS);
}

}  // namespace app
