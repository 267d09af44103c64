/*
 * Checks presses on the three value lists: series length, noise level and lost data. Each press
 * stores the picked index and its requested value. It then posts CM_PROCESS_NEXT,
 * CM_APPLY_VALUE_LISTS, IDM_SELECT_PULSES or CM_REDRAW_RESERVED_SUBSETS, depending on the required
 * etalons, the task and the view. The tests check the stored settings, the view mode and which
 * list frame or button column was repainted since the press.
 */
#include "app/views/frame/value_lists_mouse.h"

#include <gtest/gtest.h>

#include "tests/support/click_run.h"

namespace {

using app::CM_APPLY_VALUE_LISTS;
using app::CM_PROCESS_NEXT;
using testing_support::ClickScene;

class ValueListsMouse : public testing_support::ClickRun {
 protected:
  // Presses the top-left corner of item i and returns the posted messages.
  std::vector<int> pressItem(const std::array<app::ScreenRect, 3>& items, int i) {
    return press(items[static_cast<std::size_t>(i)].left, items[static_cast<std::size_t>(i)].top);
  }
  app::FrameLayout& frame() { return shell().frame; }
};

// Item 0 stores index 1, one above the item, as noise item 2 stores 3 below.
TEST_F(ValueListsMouse, SeriesLengthSetsThePulseCountsAndMarksTheListOnlyWhenThePickChanges) {
  show(ClickScene{app::VIEW_ETALONS, app::TASK_JOINT_DETECTION, 1, 20, 0});
  shell().settings.lists.seriesLengthIndex = 3;
  EXPECT_EQ(pressItem(frame().seriesLengthItemRect, 0), only(CM_PROCESS_NEXT));
  const app::Settings& s = shell().settings;
  EXPECT_EQ(s.lists.seriesLengthIndex, 1);
  EXPECT_EQ(s.series.requestedSeriesLength, 200u);
  EXPECT_EQ(s.pulses.minPulses, 1);  // (200 + 20 - 1) / 181
  EXPECT_EQ(s.pulses.maxPulses, 5);  // (200 - 20 + 40) / 40
  EXPECT_EQ(s.pulses.requestedPulses, 3);
  EXPECT_TRUE(repaintedSincePress(frame().frames.seriesLengthFrameRect));
  EXPECT_TRUE(buttonColumnRepainted());  // from the etalon grid to the results
  EXPECT_EQ(s.view.viewMode, app::VIEW_RESULTS);
  EXPECT_EQ(shell().document.lpSeriesHeader->dwSeriesSize, 200u);  // made and processed at once

  // The same item again still posts CM_PROCESS_NEXT but repaints neither the frame nor the button
  // column, the pick being unchanged.
  EXPECT_EQ(pressItem(frame().seriesLengthItemRect, 0), only(CM_PROCESS_NEXT));
  EXPECT_FALSE(repaintedSincePress(frame().frames.seriesLengthFrameRect));
  EXPECT_FALSE(buttonColumnRepainted());  // the results stay
}

// With no required etalons the press posts CM_APPLY_VALUE_LISTS, and the series header pointer,
// its size and the view stay as they were.
TEST_F(ValueListsMouse, WithoutRequiredEtalonsOnlyThePickIsTaken) {
  show(ClickScene{app::VIEW_ETALONS, app::TASK_JOINT_DETECTION, 2, 0, 0});
  const app::Settings before = shell().settings;
  const engine::SeriesHeader* series = shell().document.lpSeriesHeader;
  const std::uint32_t length = series->dwSeriesSize;
  EXPECT_EQ(pressItem(frame().noiseLevelItemRect, 2), only(CM_APPLY_VALUE_LISTS));
  EXPECT_EQ(pressItem(frame().lostDataItemRect, 2), only(CM_APPLY_VALUE_LISTS));
  const app::Settings& s = shell().settings;
  EXPECT_EQ(s.lists.noiseLevelIndex, 3);
  EXPECT_EQ(s.lists.lostDataIndex, 3);
  // The picks become the requested values and the whole window repaints; nothing is made or applied.
  EXPECT_EQ(s.series.requestedNoiseLevel, 50);
  EXPECT_EQ(s.series.requestedLostDataLevel, 50);
  EXPECT_EQ(s.series.noiseLevel, before.series.noiseLevel);
  EXPECT_EQ(s.series.lostDataLevel, before.series.lostDataLevel);
  // Exactly one invalidation follows the presses, and it covers the whole window.
  ASSERT_EQ(host->invalidations().size(), 1u);
  EXPECT_TRUE(host->invalidations()[0].whole);
  EXPECT_EQ(shell().document.lpSeriesHeader, series);
  EXPECT_EQ(series->dwSeriesSize, length);
  EXPECT_EQ(s.view.viewMode, app::VIEW_ETALONS);
}

// Index 2 is preset so that item 2 changes it to 3 and repaints the lost-data frame. The view is
// already the results, so the button column is not repainted.
TEST_F(ValueListsMouse, LostData50SavesHalfTheEnergyForCreationAndProcessing) {
  show(ClickScene{app::VIEW_RESULTS, app::TASK_JOINT_DETECTION, 2, 20, 0});
  shell().settings.lists.lostDataIndex = 2;
  EXPECT_EQ(pressItem(frame().lostDataItemRect, 2), only(CM_PROCESS_NEXT));
  const app::Settings& s = shell().settings;
  EXPECT_EQ(s.lists.lostDataIndex, 3);
  EXPECT_EQ(s.series.requestedLostDataLevel, 50);
  EXPECT_EQ(s.series.requestedSavedEnergyCreate, 50);
  EXPECT_EQ(s.series.requestedSavedEnergyProcess, 50);
  EXPECT_TRUE(repaintedSincePress(frame().frames.lostDataFrameRect));
  EXPECT_FALSE(buttonColumnRepainted());
}

// Unlike series length, a noise pick leaves the pulse counts alone: item 1 gives 35.
TEST_F(ValueListsMouse, NoiseLevelTakesTheValueAndLeavesThePulseCounts) {
  show(ClickScene{app::VIEW_ETALONS, app::TASK_JOINT_DETECTION, 1, 20, 0});
  const app::PulseCounts before = shell().settings.pulses;
  EXPECT_EQ(pressItem(frame().noiseLevelItemRect, 1), only(CM_PROCESS_NEXT));
  EXPECT_EQ(shell().settings.series.requestedNoiseLevel, 35);
  EXPECT_EQ(shell().settings.pulses.requestedPulses, before.requestedPulses);
  EXPECT_EQ(shell().settings.pulses.minPulses, before.minPulses);
}

// Tuple detection without a tuple posts IDM_SELECT_PULSES, yet item 1 still stores 600.
TEST_F(ValueListsMouse, ATupleSeriesWithoutTupleShowsTheSubsetPanel) {
  show(ClickScene{app::VIEW_RESULTS, app::TASK_TUPLE_DETECTION, 36, 20, 0});
  EXPECT_EQ(pressItem(frame().seriesLengthItemRect, 1), only(resources::IDM_SELECT_PULSES));
  EXPECT_EQ(shell().settings.view.viewMode, app::VIEW_SUBSETS);
  EXPECT_EQ(shell().settings.series.requestedSeriesLength, 600u);  // taken before the guard
}

// The press stores the composed tuple of 3 and moves to the results, repainting the button column.
TEST_F(ValueListsMouse, InTheSubsetPanelAPickStoresTheComposedTuple) {
  show(ClickScene{app::VIEW_SUBSETS, app::TASK_TUPLE_DETECTION, 36, 20, 3});
  EXPECT_EQ(pressItem(frame().noiseLevelItemRect, 0), only(CM_PROCESS_NEXT));
  EXPECT_EQ(shell().document.lpSeriesHeader->wSelectedSubsetSize, 3);
  EXPECT_EQ(shell().settings.view.viewMode, app::VIEW_RESULTS);
  EXPECT_TRUE(buttonColumnRepainted());
}

// Only the reserved-subsets redraw is posted, and the subset panel stays.
TEST_F(ValueListsMouse, TupleRecognitionWithoutReservedSubsetsRefusesThePick) {
  show(ClickScene{app::VIEW_SUBSETS, app::TASK_TUPLE_RECOGNITION, 40, 20, 2});
  EXPECT_EQ(pressItem(frame().noiseLevelItemRect, 0), only(app::CM_REDRAW_RESERVED_SUBSETS));
  EXPECT_EQ(shell().settings.view.viewMode, app::VIEW_SUBSETS);
}

}  // namespace
