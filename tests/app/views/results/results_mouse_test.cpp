/*
 * Checks that a click on the results view picks a pattern tuple. A click inside a rectangle placed
 * by the last paint makes that tuple the current one, copies its members into the series' selected
 * subset and asks for the next processing step. Clicks are ignored outside the placed rectangles,
 * under another task or on another series type. The helper fills two tuples and their rectangles
 * by hand, and each test then sets how many of them count as placed.
 */
#include "app/views/results/results_mouse.h"

#include <gtest/gtest.h>

#include "tests/support/click_run.h"

namespace {

using testing_support::ClickScene;

// The results painter places the pattern tuples; here they are placed by hand after the paint, as it would.
class ResultsMouse : public testing_support::ClickRun {
 protected:
  // Tuple 0 holds the single member 4, tuple 1 holds 6 and 2, and the current tuple starts at 1.
  // The rectangles touch: y 520 closes the first and y 521 opens the second.
  void showTwoTuples() {
    show(ClickScene{app::VIEW_RESULTS, app::TASK_TUPLE_RECOGNITION, 40, 20, 1});
    app::SubsetPanel& panel = shell().subsetPanel;
    app::PatternTuples& tuples = shell().document.patternTuples;
    tuples.selectedSubsetArray[0][0] = 4;
    tuples.selectedSubsetArraySize[0] = 1;
    tuples.selectedSubsetArray[1][0] = 6;
    tuples.selectedSubsetArray[1][1] = 2;
    tuples.selectedSubsetArraySize[1] = 2;
    tuples.reservedSubsetsCount = 2;
    tuples.currentReservedSubset = 1;
    panel.tupleSubsetRect[0] = app::ScreenRect{300, 500, 400, 520};
    panel.tupleSubsetRect[1] = app::ScreenRect{300, 521, 400, 541};
  }
};

TEST_F(ResultsMouse, APatternTupleBecomesTheCurrentOneAndMakesANewSeries) {
  showTwoTuples();
  shell().subsetPanel.tupleSubsetRectsPlaced = 2;
  // (400, 521) is the top right corner of the second rectangle, so edges count as inside. The
  // current tuple becomes 2, so the current index counts from 1.
  EXPECT_EQ(press(400, 521), only(app::CM_PROCESS_NEXT));
  EXPECT_EQ(shell().document.patternTuples.currentReservedSubset, 2);
  const engine::SeriesHeader& series = *shell().document.lpSeriesHeader;
  EXPECT_EQ(series.wSubsetsQuantity, 2);
  ASSERT_EQ(series.wSelectedSubsetSize, 2);
  EXPECT_EQ(series.lpSelectedSubset[0], 6);
  EXPECT_EQ(series.lpSelectedSubset[1], 2);
  // x 401 is one past the right edge, so the click misses.
  EXPECT_EQ(press(401, 521), only(app::CM_NOTHING));
}

TEST_F(ResultsMouse, TuplesHitOnlyWhereTheLastPaintPlacedThem) {
  showTwoTuples();
  shell().subsetPanel.tupleSubsetRectsPlaced = 0;  // as after a paint that placed none
  EXPECT_EQ(press(300, 500), only(app::CM_NOTHING));
  shell().subsetPanel.tupleSubsetRectsPlaced = 1;
  // With one rectangle placed, the second tuple's area is dead even though its rectangle is still
  // set.
  EXPECT_EQ(press(300, 530), only(app::CM_NOTHING));
  EXPECT_EQ(press(300, 500), only(app::CM_PROCESS_NEXT));
  EXPECT_EQ(shell().document.patternTuples.currentReservedSubset, 1);
  // The results paint places as many as its pattern-tuple panel drew; a paint of another view places none.
  repaint();
  EXPECT_TRUE(shell().results.drawn);
  EXPECT_EQ(shell().subsetPanel.tupleSubsetRectsPlaced, shell().results.last.tupleRowsStored);
  shell().settings.view.viewMode = app::VIEW_ETALONS;
  repaint();
  EXPECT_EQ(shell().subsetPanel.tupleSubsetRectsPlaced, 0);
}

TEST_F(ResultsMouse, TuplesAreClickTargetsOnlyOfTupleRecognition) {
  showTwoTuples();
  shell().subsetPanel.tupleSubsetRectsPlaced = 2;
  shell().settings.task.taskType = app::TASK_TUPLE_DETECTION;
  EXPECT_EQ(press(300, 500), only(app::CM_NOTHING));
  shell().settings.task.taskType = app::TASK_TUPLE_RECOGNITION;
  // Either a non-tuple task or this series type blocks the click, and the current tuple stays 1.
  shell().settings.task.seriesType = app::SERIES_FIXED_CUTOFFS;
  EXPECT_EQ(press(300, 500), only(app::CM_NOTHING));
  EXPECT_EQ(shell().document.patternTuples.currentReservedSubset, 1);
}

TEST_F(ResultsMouse, ATupleOverRestartComesFirst) {
  showTwoTuples();
  // The first tuple is laid over the restart button. The click picks the tuple instead of
  // restarting, and the view stays on results.
  shell().subsetPanel.tupleSubsetRect[0] = shell().frame.buttons.restartButtonRect;
  shell().subsetPanel.tupleSubsetRectsPlaced = 2;
  const app::ScreenRect& restart = shell().frame.buttons.restartButtonRect;
  EXPECT_EQ(press(restart.left, restart.top), only(app::CM_PROCESS_NEXT));
  EXPECT_EQ(shell().settings.view.viewMode, app::VIEW_RESULTS);
}

}  // namespace
