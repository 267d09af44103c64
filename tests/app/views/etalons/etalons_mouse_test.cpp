/*
 * Drives clicks in the etalon grid through the whole shell and checks the required-etalon state
 * they leave. Each test shows a ClickScene, presses a screen point and compares the posted
 * messages with only(...). It then reads requiredFlags, requiredCount, requiredList and the view
 * settings. Detection makes the pressed etalon the single required one, while the other tasks
 * toggle it. The Next and Select All slots are pressed at their 800 x 600 coordinates.
 */
#include "app/views/etalons/etalons_mouse.h"

#include <gtest/gtest.h>

#include "platform/allocation.h"
#include "tests/support/click_run.h"

namespace {

using testing_support::ClickScene;

class EtalonsMouse : public testing_support::ClickRun {
 protected:
  // Etalons are numbered from 1, so etalon 3 reads requiredFlags[2].
  std::uint16_t flag(int etalon) { return shell().document.required.requiredFlags[etalon - 1]; }
  // Presses the cell's top-left corner, which lies inside the cell, and requires the cell redraw
  // as the only message.
  void pressCell(int etalon) {
    const app::ScreenRect& cell = shell().frame.grid.etalonCellRect[etalon - 1];
    EXPECT_EQ(press(cell.left, cell.top), only(app::CM_REDRAW_ETALON_CELLS));
  }
};

// Pressing cell 3 with etalon 1 current moves both the single flag and the current etalon to 3,
// and keeps 1 as the previous one.
TEST_F(EtalonsMouse, DetectionKeepsOneRequiredEtalonAndMakesItCurrent) {
  show(ClickScene{app::VIEW_ETALONS, app::TASK_DETECTION, 1, 1, 0});
  shell().settings.series.etalonNumber = 1;
  shell().frame.redrawSeriesLengthList = 1;
  pressCell(3);
  EXPECT_EQ(flag(1), 0);
  EXPECT_EQ(flag(3), 1);
  EXPECT_EQ(shell().document.required.requiredCount, 1);
  EXPECT_EQ(shell().document.required.requiredList[0], 3);
  EXPECT_EQ(shell().settings.series.etalonNumber, 3);
  EXPECT_EQ(shell().settings.view.previousEtalonNumber, 1);
  EXPECT_EQ(shell().frame.redrawButtonColumn, 1);
  EXPECT_EQ(shell().frame.redrawSeriesLengthList, 0);

  // The required etalon again: still the only one, and still current.
  pressCell(3);
  EXPECT_EQ(flag(3), 1);
  EXPECT_EQ(shell().document.required.requiredCount, 1);
  EXPECT_EQ(shell().settings.view.previousEtalonNumber, 3);
}

// The toggled etalon is appended at the end of the list, so the count goes from 2 to 3 and back.
TEST_F(EtalonsMouse, OtherTasksToggleTheEtalon) {
  show(ClickScene{app::VIEW_ETALONS, app::TASK_JOINT_DETECTION, 1, 2, 0});
  shell().frame.redrawNoiseLevelList = 1;
  pressCell(5);
  EXPECT_EQ(shell().document.required.requiredCount, 3);
  EXPECT_EQ(shell().document.required.requiredList[2], 5);
  EXPECT_EQ(shell().frame.redrawButtonColumn, 0);
  EXPECT_EQ(shell().frame.redrawNoiseLevelList, 1);
  pressCell(5);
  EXPECT_EQ(flag(5), 0);
  EXPECT_EQ(shell().document.required.requiredCount, 2);
  // A flag that is neither 0 nor 1 counts as not required and becomes 1.
  shell().document.required.requiredFlags[6] = 7;
  pressCell(7);
  EXPECT_EQ(flag(7), 1);
}

// (646, 516) is the Next slot; pressing it with all flags set does not recount the required
// etalons.
TEST_F(EtalonsMouse, NextOfATupleSeriesLeavesTheRequiredCount) {
  show(ClickScene{app::VIEW_ETALONS, app::TASK_JOINT_DETECTION, app::SERIES_FIXED_TUPLES, 4, 0});
  shell().document.required.requiredFlags.fill(1);
  EXPECT_EQ(press(646, 516), only(resources::IDM_SELECT_PULSES));
  EXPECT_EQ(shell().document.required.requiredCount, 4);
  EXPECT_EQ(shell().settings.view.viewMode, app::VIEW_SUBSETS);
}

// (646, 474) is the Select All slot; its action follows selectAllShown, and the flags still change
// while the count stays 0.
TEST_F(EtalonsMouse, WithoutARequiredListNothingIsWrittenAndNothingCounts) {
  show(ClickScene{app::VIEW_ETALONS, app::TASK_JOINT_DETECTION, 1, 20, 0});
  platform::releaseAndClear(shell().document.required.requiredList);
  pressCell(2);
  EXPECT_EQ(shell().document.required.requiredCount, 0);
  EXPECT_EQ(press(646, 474), only(app::CM_REDRAW_SELECTION));  // Unselect All: 19 required
  shell().frame.selectAllShown = 1;
  EXPECT_EQ(press(646, 474), only(app::CM_REDRAW_SELECTION));  // Select All
  EXPECT_EQ(shell().document.required.requiredCount, 0);
  EXPECT_EQ(flag(20), 1);
}

}  // namespace
