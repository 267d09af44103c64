#include "app/views/subsets/subsets_mouse.h"

#include <algorithm>
#include <array>
#include <span>

#include "app/model/click_steps.h"
#include "app/model/command_ids.h"

namespace app {
namespace {

// The panel's tests need every array of the panel, the button rectangles included.
bool panelReady(const SubsetPanel& panel) {
  return panel.subsetCapacity == kSubsetCapacity && panel.ButtonsWhileSelectedSubsetRect != nullptr;
}

void clearMarks(SubsetPanel& panel) {
  std::fill_n(panel.selectedSubsetMarks, panel.subsetCapacity, 0);
}

void deleteAll(Shell& shell, platform::Window& window) {
  clearSelectedSubset(shell.subsetPanel);
  window.sendCommand(CM_REDRAW_SUBSET_ROW);
}

void deleteMarked(Shell& shell, platform::Window& window) {
  deleteMarkedEntries(shell.subsetPanel);
  window.sendCommand(CM_REDRAW_SUBSET_ROW);
}

void cancelSelection(Shell& shell, platform::Window& window) {
  clearSelectedSubset(shell.subsetPanel);
  shell.settings.view.viewMode = VIEW_RESULTS;
  clearListFlags(shell.frame);
  window.sendCommand(CM_PROCESS_NEXT);
}

void acceptSelection(Shell& shell, platform::Window& window) {
  if (!storePatternTuple(shell, window)) return;
  shell.frame.redrawButtonColumn = 1;
  shell.settings.view.viewMode = VIEW_RESULTS;
  shell.frame.redrawLostDataList = 0;
  window.sendCommand(CM_PROCESS_NEXT);
}

void reserveSelection(Shell& shell, platform::Window& window) {
  SubsetPanel& panel = shell.subsetPanel;
  panel.ifSubsetAccepted = 1;
  panel.reservedSubsetsCount = addReservedSubset(&window, panel.selectedSubset, panel.selectedSubsetCount,
                                                 panel.selectedSubsetArraySize, panel.selectedSubsetArray,
                                                 panel.reservedSubsetsCount, panel.reservedSubsetsCapacity);
  panel.currentReservedSubset = panel.reservedSubsetsCount;
  window.sendCommand(CM_REDRAW_RESERVED_SUBSETS);
}

void clearReserved(Shell& shell, platform::Window& window) {
  shell.subsetPanel.ifSubsetAccepted = 1;
  shell.subsetPanel.reservedSubsetsCount = 0;
  window.sendCommand(CM_REDRAW_RESERVED_SUBSETS);
}

// The buttons in caption order.
constexpr std::array<void (*)(Shell&, platform::Window&), 6> subsetButtonActions{
    deleteAll, deleteMarked, cancelSelection, acceptSelection, reserveSelection, clearReserved};

}  // namespace

std::int32_t hitSubsetCell(const Shell& shell, std::int32_t x, std::int32_t y) {
  const SubsetPanel& panel = shell.subsetPanel;
  const RequiredEtalons& required = shell.document.required;
  if (!panelReady(panel) || required.requiredList == nullptr) return kMissed;
  const std::size_t shown = std::min<std::size_t>(required.requiredCount, panel.subsetEtalonRect.size());
  return firstHit(std::span(panel.subsetEtalonRect).first(shown), x, y);
}

std::int32_t hitSubsetRow(const Shell& shell, std::int32_t x, std::int32_t y) {
  const SubsetPanel& panel = shell.subsetPanel;
  if (!panelReady(panel) || !panel.selectedSubsetRowRect.contains(x, y)) return kMissed;
  const std::int32_t box = firstHit(
      std::span(panel.possibleSubsetRect, static_cast<std::size_t>(panel.selectedSubsetCount)), x, y);
  return box != kMissed ? box : panel.subsetCapacity;
}

std::int32_t hitSubsetButton(const Shell& shell, std::int32_t x, std::int32_t y) {
  const SubsetPanel& panel = shell.subsetPanel;
  if (!panelReady(panel)) return kMissed;
  const std::size_t buttons = panel.subsetButtonsCount > 4 ? 6 : 4;
  return firstHit(std::span(panel.ButtonsWhileSelectedSubsetRect, buttons), x, y);
}

std::int32_t hitReservedFrame(const Shell& shell, std::int32_t x, std::int32_t y) {
  const SubsetPanel& panel = shell.subsetPanel;
  if (!panelReady(panel)) return kMissed;
  const std::int32_t frames = std::min(panel.reservedSubsetsCount, panel.reservedFramesDrawn);
  for (std::int32_t i = 0; i < frames; ++i) {
    if (panel.possibleSubsetArrayRect[i][panel.subsetCapacity].contains(x, y)) return i;
  }
  return kMissed;
}

void clickSubsetCell(Shell& shell, platform::Window& window, std::int32_t i) {
  SubsetPanel& panel = shell.subsetPanel;
  deleteMarkedEntries(panel);
  if (panel.selectedSubsetCount < panel.subsetCapacity) {
    panel.selectedSubset[panel.selectedSubsetCount] = shell.document.required.requiredList[i];
    panel.selectedSubsetMarks[panel.selectedSubsetCount] = 0;
    ++panel.selectedSubsetCount;
  }
  window.sendCommand(CM_REDRAW_SUBSET_ROW);
}

void clickSubsetRow(Shell& shell, platform::Window& window, std::int32_t i) {
  SubsetPanel& panel = shell.subsetPanel;
  clearMarks(panel);
  if (i < panel.selectedSubsetCount) panel.selectedSubsetMarks[i] = 1;
  window.sendCommand(CM_REDRAW_SUBSET_ROW);
}

void clickSubsetButton(Shell& shell, platform::Window& window, std::int32_t i) {
  subsetButtonActions[static_cast<std::size_t>(i)](shell, window);
}

void clickReservedFrame(Shell& shell, platform::Window& window, std::int32_t i) {
  shell.subsetPanel.currentReservedSubset = i + 1;
  window.sendCommand(CM_REDRAW_RESERVED_SUBSETS);
}

}  // namespace app
