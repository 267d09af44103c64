/*
 * Drives mouse presses on the subset-selection panel and checks both the commands each press
 * returns and the subset state it leaves behind. Each test builds a scene with show(), presses
 * inside rectangles the panel stored during its last paint, and reads the selected entries and
 * their marks through the fixture helpers. Cells of required etalons append entries, row boxes
 * mark them, and the button row deletes, cancels, stores or reserves subsets. In tuple recognition
 * the reserved-subset frames pick the current reserved subset. The last number of a ClickScene
 * sets how many entries the subset starts with, counting 1, 2, 3 and so on.
 */
#include "app/views/subsets/subsets_mouse.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/click_run.h"

namespace {

using app::CM_PROCESS_NEXT;
using app::CM_REDRAW_RESERVED_SUBSETS;
using app::CM_REDRAW_SUBSET_ROW;
using testing_support::ClickScene;

class SubsetsMouse : public testing_support::ClickRun {
 protected:
  app::SubsetPanel& panel() { return shell().subsetPanel; }
  app::PatternTuples& tuples() { return shell().document.patternTuples; }
  // Presses the right-bottom corner, so every hit expected through this helper also shows that the
  // far edges count as inside the rectangle.
  std::vector<int> pressAt(const app::ScreenRect& r) { return press(r.right, r.bottom); }
  // At the top-left corner: at 800 x 600 " Clear All " ends inside " Cancel ", which is tested first.
  std::vector<int> pressButton(std::int32_t button) {
    const app::ScreenRect& r = panel().ButtonsWhileSelectedSubsetRect[button];
    return press(r.left, r.top);
  }
  // Reads only the first selectedSubsetCount values, so anything left in the array past the count
  // is ignored.
  std::vector<std::int32_t> entries() {
    return {tuples().selectedSubset, tuples().selectedSubset + tuples().selectedSubsetCount};
  }
  // The marks are read over the entry count of the tuples, not over a length the panel keeps, so
  // marks at places without an entry are never compared.
  std::vector<std::int32_t> marks() {
    return {panel().selectedSubsetMarks, panel().selectedSubsetMarks + tuples().selectedSubsetCount};
  }
};

TEST_F(SubsetsMouse, CellsAppendTheRequiredEtalonsInListOrder) {
  show(ClickScene{app::VIEW_SUBSETS, app::TASK_TUPLE_DETECTION, 36, 8, 0});
  // Cell 2 then yields entry 7, and cell 0 still yields its list value 1, giving {7, 1} in press
  // order.
  shell().document.required.requiredList[2] = 7;  // the list order decides, not the cell's etalon number
  EXPECT_EQ(pressAt(panel().subsetEtalonRect[2]), only(CM_REDRAW_SUBSET_ROW));
  EXPECT_EQ(pressAt(panel().subsetEtalonRect[0]), only(CM_REDRAW_SUBSET_ROW));
  EXPECT_EQ(entries(), (std::vector<std::int32_t>{7, 1}));
  // Only the cells of the 8 required etalons react.
  EXPECT_EQ(pressAt(panel().subsetEtalonRect[8]), only(app::CM_NOTHING));
  EXPECT_EQ(tuples().selectedSubsetCount, 2);
}

TEST_F(SubsetsMouse, AFullSubsetTakesACellOnlyInPlaceOfAMarkedEntry) {
  show(ClickScene{app::VIEW_SUBSETS, app::TASK_TUPLE_DETECTION, 36, 20, 10});
  // With ten entries and none marked, the press is refused and the subset stays 1 to 10.
  pressAt(panel().subsetEtalonRect[14]);
  EXPECT_EQ(entries(), (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  // Marking place 2 (entry 3) lets cell 14 replace it. The entry 3 is dropped, 15 is appended at
  // the end, and every mark is cleared.
  panel().selectedSubsetMarks[2] = 1;
  pressAt(panel().subsetEtalonRect[14]);
  EXPECT_EQ(entries(), (std::vector<std::int32_t>{1, 2, 4, 5, 6, 7, 8, 9, 10, 15}));
  EXPECT_EQ(marks(), std::vector<std::int32_t>(10, 0));
}

TEST_F(SubsetsMouse, TheRowMarksTheEntryHitAlone) {
  show(ClickScene{app::VIEW_SUBSETS, app::TASK_TUPLE_DETECTION, 36, 20, 3});
  // The earlier mark at place 0 must be dropped when place 1 is pressed, since only the entry hit
  // stays marked.
  panel().selectedSubsetMarks[0] = 1;
  EXPECT_EQ(pressAt(panel().possibleSubsetRect[1]), only(CM_REDRAW_SUBSET_ROW));
  EXPECT_EQ(marks(), (std::vector<std::int32_t>{0, 1, 0}));
  // The box of a place without an entry is the row only.
  EXPECT_EQ(pressAt(panel().possibleSubsetRect[5]), only(CM_REDRAW_SUBSET_ROW));
  EXPECT_EQ(marks(), (std::vector<std::int32_t>{0, 0, 0}));
}

TEST_F(SubsetsMouse, DeleteRemovesTheMarkedEntriesAndDeleteAllEveryOne) {
  show(ClickScene{app::VIEW_SUBSETS, app::TASK_TUPLE_DETECTION, 36, 20, 5});
  // Places 1 and 3 of {1, 2, 3, 4, 5} are entries 2 and 4, so Delete leaves {1, 3, 5}.
  panel().selectedSubsetMarks[1] = 1;
  panel().selectedSubsetMarks[3] = 1;
  EXPECT_EQ(pressButton(app::SUBSETBTN_DELETE), only(CM_REDRAW_SUBSET_ROW));
  EXPECT_EQ(entries(), (std::vector<std::int32_t>{1, 3, 5}));
  EXPECT_EQ(pressButton(app::SUBSETBTN_DELETE_ALL), only(CM_REDRAW_SUBSET_ROW));
  EXPECT_EQ(tuples().selectedSubsetCount, 0);
  // Delete All also zeroes the first slot, not just the count, and the view stays on the subset
  // panel.
  EXPECT_EQ(tuples().selectedSubset[0], 0);
  EXPECT_EQ(shell().settings.view.viewMode, app::VIEW_SUBSETS);
}

TEST_F(SubsetsMouse, CancelEmptiesTheSubsetAndTheProcessingAsksForANewOne) {
  show(ClickScene{app::VIEW_SUBSETS, app::TASK_TUPLE_DETECTION, 36, 20, 2});
  // Set beforehand so the test can see that Cancel clears the flag.
  shell().frame.redrawNoiseLevelList = 1;
  // Without a tuple the processing sends the window back to the subset panel instead of making a series.
  EXPECT_EQ(pressButton(app::SUBSETBTN_CANCEL),
            (std::vector<int>{CM_PROCESS_NEXT, resources::IDM_SELECT_PULSES}));
  EXPECT_EQ(tuples().selectedSubsetCount, 0);
  EXPECT_EQ(tuples().selectedSubset[0], 0);
  EXPECT_EQ(shell().settings.view.viewMode, app::VIEW_SUBSETS);
  EXPECT_EQ(shell().frame.redrawNoiseLevelList, 0);
}

TEST_F(SubsetsMouse, OkStoresTheSelectedSubsetAsThePatternTuple) {
  show(ClickScene{app::VIEW_SUBSETS, app::TASK_TUPLE_DETECTION, 36, 20, 0});
  // An empty subset stores nothing: the press only redraws the reserved subsets and the view does
  // not change.
  EXPECT_EQ(pressButton(app::SUBSETBTN_OK), only(CM_REDRAW_RESERVED_SUBSETS));  // nothing to store
  EXPECT_EQ(shell().settings.view.viewMode, app::VIEW_SUBSETS);
  pressAt(panel().subsetEtalonRect[3]);
  pressAt(panel().subsetEtalonRect[1]);
  // Set before OK, yet the lost-data frame is expected to stay unpainted after the press.
  shell().frame.redrawLostDataList = 1;
  EXPECT_EQ(pressButton(app::SUBSETBTN_OK), only(CM_PROCESS_NEXT));
  const engine::SeriesHeader& series = *shell().document.lpSeriesHeader;
  ASSERT_EQ(series.wSelectedSubsetSize, 2);
  // Cells 3 and 1 give entries 4 and 2, stored in press order.
  EXPECT_EQ(series.lpSelectedSubset[0], 4);
  EXPECT_EQ(series.lpSelectedSubset[1], 2);
  EXPECT_EQ(series.wSubsetEmployment, shell().settings.patternTuple.subsetEmployment);
  EXPECT_EQ(shell().settings.view.viewMode, app::VIEW_RESULTS);
  EXPECT_TRUE(buttonColumnRepainted());
  EXPECT_FALSE(repaintedSincePress(shell().frame.frames.lostDataFrameRect));
}

TEST_F(SubsetsMouse, AcceptReservesTheSubsetsAndOkStoresThemWithTheCurrentOne) {
  show(ClickScene{app::VIEW_SUBSETS, app::TASK_TUPLE_RECOGNITION, 40, 20, 0});
  EXPECT_EQ(pressButton(app::SUBSETBTN_OK), only(CM_REDRAW_RESERVED_SUBSETS));  // none reserved
  pressAt(panel().subsetEtalonRect[2]);
  pressAt(panel().subsetEtalonRect[4]);
  EXPECT_EQ(pressButton(app::SUBSETBTN_ACCEPT), only(CM_REDRAW_RESERVED_SUBSETS));
  EXPECT_EQ(tuples().reservedSubsetsCount, 1);
  // Reserved subsets are numbered from 1, so the first one accepted becomes number 1.
  EXPECT_EQ(tuples().currentReservedSubset, 1);
  EXPECT_EQ(panel().ifSubsetAccepted, 1);
  repaint();  // marks the accepted subset whole: the next cell starts a new one
  pressAt(panel().subsetEtalonRect[6]);
  pressButton(app::SUBSETBTN_ACCEPT);
  EXPECT_EQ(tuples().reservedSubsetsCount, 2);
  // Slot 1 holds the second reserved subset. It has the single entry 7 from cell 6, not the
  // earlier 3 and 5.
  EXPECT_EQ(tuples().selectedSubsetArraySize[1], 1);
  EXPECT_EQ(tuples().selectedSubsetArray[1][0], 7);
  repaint();
  // Frame index 0 picks reserved subset 1, so OK stores {3, 5} as the current subset alongside
  // both reserved ones.
  EXPECT_EQ(pressAt(panel().possibleSubsetArrayRect[0][10]), only(CM_REDRAW_RESERVED_SUBSETS));
  EXPECT_EQ(tuples().currentReservedSubset, 1);

  EXPECT_EQ(pressButton(app::SUBSETBTN_OK), only(CM_PROCESS_NEXT));
  const engine::SeriesHeader& series = *shell().document.lpSeriesHeader;
  EXPECT_EQ(series.wSubsetsQuantity, 2);
  ASSERT_EQ(series.wSelectedSubsetSize, 2);
  EXPECT_EQ(series.lpSelectedSubset[0], 3);
  EXPECT_EQ(series.lpSelectedSubset[1], 5);
  EXPECT_EQ(shell().settings.view.viewMode, app::VIEW_RESULTS);
}

TEST_F(SubsetsMouse, ClearAllEmptiesTheReservedSubsetsAndKeepsTheCurrentNumber) {
  show(ClickScene{app::VIEW_SUBSETS, app::TASK_TUPLE_RECOGNITION, 40, 20, 1});
  pressButton(app::SUBSETBTN_ACCEPT);
  pressButton(app::SUBSETBTN_ACCEPT);
  EXPECT_EQ(pressButton(app::SUBSETBTN_CLEAR_ALL), only(CM_REDRAW_RESERVED_SUBSETS));
  EXPECT_EQ(tuples().reservedSubsetsCount, 0);
  // The current number survives the clear even though no reserved subset is left.
  EXPECT_EQ(tuples().currentReservedSubset, 2);
  EXPECT_EQ(panel().ifSubsetAccepted, 1);
}

TEST_F(SubsetsMouse, ReservedFramesHitOnlyWhereTheLastPaintDrewThem) {
  show(ClickScene{app::VIEW_SUBSETS, app::TASK_TUPLE_RECOGNITION, 40, 20, 1});
  pressButton(app::SUBSETBTN_ACCEPT);
  pressButton(app::SUBSETBTN_ACCEPT);
  repaint();
  const app::ScreenRect frame = panel().possibleSubsetArrayRect[1][10];
  // Frames of slots without a reserved subset do not count.
  EXPECT_EQ(pressAt(panel().possibleSubsetArrayRect[2][10]), only(app::CM_NOTHING));
  EXPECT_EQ(press(frame.left, frame.top), only(CM_REDRAW_RESERVED_SUBSETS));
  // Frame index 1 makes subset 2 current, following the same index plus one rule.
  EXPECT_EQ(tuples().currentReservedSubset, 2);
  // The panel of tuple detection draws no frames: their old rectangles hit nothing.
  shell().settings.task.taskType = app::TASK_TUPLE_DETECTION;
  repaint();
  // Reset so that any hit on the stale frame would show up as a change back to 2.
  tuples().currentReservedSubset = 0;
  EXPECT_EQ(press(frame.left, frame.top), only(app::CM_NOTHING));
  EXPECT_EQ(tuples().currentReservedSubset, 0);
}

TEST_F(SubsetsMouse, AcceptAndClearAllAreButtonsOnlyOfTheSixButtonPanel) {
  show(ClickScene{app::VIEW_SUBSETS, app::TASK_TUPLE_DETECTION, 36, 20, 1});
  ASSERT_EQ(panel().subsetButtonsCount, 4);
  // An old " Accept " rectangle where the four-button row has none of its own.
  panel().ButtonsWhileSelectedSubsetRect[app::SUBSETBTN_ACCEPT] = app::ScreenRect{540, 249, 600, 272};
  EXPECT_EQ(press(540, 249), only(app::CM_NOTHING));
  EXPECT_EQ(tuples().reservedSubsetsCount, 0);
  panel().subsetButtonsCount = 6;
  // Once the panel counts six buttons, the same rectangle is tested and Accept reserves a subset.
  EXPECT_EQ(press(540, 249), only(CM_REDRAW_RESERVED_SUBSETS));
  EXPECT_EQ(tuples().reservedSubsetsCount, 1);
}

// Nothing is on the screen before the first paint, and every stored rectangle is still zero.
TEST_F(SubsetsMouse, BeforeTheFirstPaintNothingIsHit) {
  start();
  ASSERT_TRUE(host->create());
  shell().settings.view.viewMode = app::VIEW_SUBSETS;
  // Before the first paint every stored rectangle is zero, yet a press at the origin must still
  // hit nothing and leave the view unchanged.
  EXPECT_EQ(press(0, 0), only(app::CM_NOTHING));
  EXPECT_EQ(shell().settings.view.viewMode, app::VIEW_SUBSETS);
  ASSERT_TRUE(host->paint());
  // After painting, the origin still lies outside every control, while the first cell's corner
  // hits.
  EXPECT_EQ(press(0, 0), only(app::CM_NOTHING));
  const app::ScreenRect& cell = panel().subsetEtalonRect[0];
  EXPECT_EQ(press(cell.left, cell.top), only(CM_REDRAW_SUBSET_ROW));
}

}  // namespace
