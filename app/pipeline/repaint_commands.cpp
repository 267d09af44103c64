/*
 * Turns the repaint commands into window invalidations of rectangles that the last paint stored in
 * the frame layout and the subset panel. The list and button-column helpers invalidate only when
 * their redraw flag is set, then clear it, so each flag asks for one repaint. redrawStatistics
 * sets the column's flag first to force that repaint.
 */
#include "app/pipeline/repaint_commands.h"

namespace app {
namespace {

void invalidateEtalonCell(const FrameLayout& frame, std::int32_t etalonNumber, platform::Window& window) {
  // The cell of etalon n is stored at index n - 1; numbers outside 1..etalonsCount, 0 included,
  // invalidate nothing.
  if (etalonNumber < 1 || etalonNumber > etalonsCount) return;
  window.invalidate(etalonCellRepaintRect(frame.grid.etalonCellRect[etalonNumber - 1]), true);
}

// The button column's frame lines end one pixel beyond its stored right and bottom.
void invalidateFlaggedButtonColumn(FrameLayout& frame, platform::Window& window) {
  if (frame.redrawButtonColumn != 1) return;
  // Grown by one pixel at the right and bottom to take in the frame lines.
  window.invalidate(grownRect(frame.buttons.buttonColumnRect, 0, 0, 1, 1), true);
  frame.redrawButtonColumn = 0;
}

void invalidateFlaggedList(std::int32_t& flag, const ScreenRect& listFrame, platform::Window& window) {
  if (flag == 0) return;
  // Zero growth: the list frame as it was stored.
  window.invalidate(grownRect(listFrame, 0, 0, 0, 0), true);
  flag = 0;
}

// The three value lists, each only when its flag asks for it.
void invalidateFlaggedLists(FrameLayout& frame, platform::Window& window) {
  invalidateFlaggedList(frame.redrawSeriesLengthList, frame.frames.seriesLengthFrameRect, window);
  invalidateFlaggedList(frame.redrawNoiseLevelList, frame.frames.noiseLevelFrameRect, window);
  invalidateFlaggedList(frame.redrawLostDataList, frame.frames.lostDataFrameRect, window);
}

}  // namespace

void redrawResults(const Settings& settings, FrameLayout& frame, platform::Window& window) {
  // Erases the old picture only when typeMoreDetails is 0.
  window.invalidate(graphRepaintRect(frame), settings.view.typeMoreDetails == 0);
  invalidateFlaggedLists(frame, window);
  invalidateFlaggedButtonColumn(frame, window);
}

void redrawEtalonCells(const Settings& settings, const FrameLayout& frame, platform::Window& window) {
  invalidateEtalonCell(frame, settings.series.etalonNumber, window);
  if (settings.task.taskType == TASK_DETECTION) {
    invalidateEtalonCell(frame, settings.view.previousEtalonNumber, window);
  } else {
    window.invalidate(grownRect(frame.buttons.selectAllButtonRect, 0, 0, 0, 0), true);
  }
}

void redrawSelection(const Settings& settings, FrameLayout& frame, platform::Window& window) {
  window.invalidate(graphRepaintRect(frame), true);
  if (settings.task.taskType != TASK_DETECTION) {
    window.invalidate(grownRect(frame.buttons.selectAllButtonRect, 0, 0, 0, 0), true);
  }
  invalidateFlaggedButtonColumn(frame, window);
}

void redrawSubsetRow(const SubsetPanel& panel, platform::Window& window) {
  window.invalidate(grownRect(panel.selectedSubsetRowRect, 0, 0, 0, 0), true);
}

void redrawReservedSubsets(const SubsetPanel& panel, const PatternTuples& tuples, platform::Window& window) {
  // Before set-up the table is null and subsetCapacity is 0. Each frame is the rectangle at index
  // subsetCapacity of its row, just past its member boxes.
  if (panel.possibleSubsetArrayRect != nullptr && tuples.subsetCapacity > 0) {
    for (std::int32_t i = 0; i < tuples.reservedSubsetsCapacity; ++i) {
      window.invalidate(grownRect(panel.possibleSubsetArrayRect[i][tuples.subsetCapacity], 0, 0, 0, 0), true);
    }
  }
  redrawSubsetRow(panel, window);
}

void redrawStatistics(FrameLayout& frame, platform::Window& window) {
  window.invalidate(graphRepaintRect(frame), true);
  // Set so that the helper invalidates the column whatever its flag was, and then clears it.
  frame.redrawButtonColumn = 1;
  invalidateFlaggedButtonColumn(frame, window);
  invalidateFlaggedLists(frame, window);
}

void redrawGraph(const FrameLayout& frame, platform::Window& window, bool erase) {
  window.invalidate(graphRepaintRect(frame), erase);
}

}  // namespace app
