/*
 * Checks the main window's layout functions on fixed client sizes. The button column is placed
 * first, the exit button's left edge then bounds the etalon grid, and the grid's graph area
 * positions the value-list frames. Some functions take an earlier layout for rectangles they may
 * not place, and the tests check that such rectangles come back exactly as passed in. They also
 * check that windows too small for the grid give empty cells, never negative sizes.
 */
#include "app/layout/main_layout.h"

#include <gtest/gtest.h>

namespace {

using app::ScreenRect;

TEST(MainLayout, Window800x600WithJointDetection) {
  const platform::Rect client{0, 0, 800, 600};
  const auto buttons = app::layoutButtonColumn(client, 4, {});
  EXPECT_EQ(buttons.exitButtonRect, (ScreenRect{646, 558, 789, 589}));
  EXPECT_EQ(buttons.nextButtonRect, (ScreenRect{646, 516, 789, 547}));
  EXPECT_EQ(buttons.selectAllButtonRect, (ScreenRect{646, 474, 789, 505}));
  EXPECT_EQ(buttons.unselectAllButtonRect, buttons.selectAllButtonRect);
  EXPECT_EQ(buttons.restartButtonRect, (ScreenRect{646, 432, 789, 463}));
  EXPECT_EQ(buttons.buttonColumnRect, (ScreenRect{646, 390, 789, 505}));

  // Cells step by their size plus a 10-pixel gap inside the area inset by 10. Five columns give 5
  // * 113 + 4 * 10 = 605, the run from x 20 to 624, so cell 19's left is 20 + 4 * 123 = 512 and
  // each row steps 132 + 10 = 142.
  const auto grid = app::layoutEtalonGrid(client, buttons.exitButtonRect.left, 20);
  EXPECT_EQ(grid.cellWidth, 113);
  EXPECT_EQ(grid.cellHeight, 132);
  EXPECT_EQ(grid.cellGraphWidth, 103);
  EXPECT_EQ(grid.cellGraphHeight, 122);
  EXPECT_EQ(grid.graphAreaRect, (ScreenRect{10, 10, 634, 587}));
  EXPECT_EQ(grid.etalonCellRect[0], (ScreenRect{20, 20, 132, 151}));
  EXPECT_EQ(grid.etalonCellRect[1], (ScreenRect{143, 20, 255, 151}));
  EXPECT_EQ(grid.etalonCellRect[5], (ScreenRect{20, 162, 132, 293}));
  EXPECT_EQ(grid.etalonCellRect[19], (ScreenRect{512, 446, 624, 577}));

  // Frames are 72 pixels high and stack 84 apart from y 10, a little left of the exit button's
  // column; the lost-data frame is placed only for series types 2 and 8.
  const auto twoLists = app::layoutValueListFrames(client, grid.graphAreaRect, 12, 40, {});
  EXPECT_EQ(twoLists.seriesLengthFrameRect, (ScreenRect{644, 10, 790, 82}));
  EXPECT_EQ(twoLists.noiseLevelFrameRect, (ScreenRect{644, 94, 790, 166}));
  EXPECT_EQ(twoLists.lostDataFrameRect, ScreenRect{});  // not placed: keeps its last value
  for (std::uint16_t type : {2, 8}) {
    const auto three = app::layoutValueListFrames(client, grid.graphAreaRect, 12, type, {});
    EXPECT_EQ(three.lostDataFrameRect, (ScreenRect{644, 178, 790, 250})) << type;
  }
}

TEST(MainLayout, Window1024x700WithTupleRecognitionHasNoSelectAllSlot) {
  // Task 40 places no select-all slot, so both select rectangles must come back unchanged from the
  // layout passed in.
  app::ButtonColumnLayout previous;
  previous.selectAllButtonRect = ScreenRect{1, 2, 3, 4};
  previous.unselectAllButtonRect = ScreenRect{5, 6, 7, 8};
  const auto buttons = app::layoutButtonColumn(platform::Rect{0, 0, 1024, 700}, 40, previous);
  EXPECT_EQ(buttons.nextButtonRect, (ScreenRect{870, 616, 1013, 647}));
  EXPECT_EQ(buttons.restartButtonRect, (ScreenRect{870, 574, 1013, 605}));
  EXPECT_EQ(buttons.buttonColumnRect, (ScreenRect{870, 532, 1013, 605}));
  EXPECT_EQ(buttons.selectAllButtonRect, previous.selectAllButtonRect);
  EXPECT_EQ(buttons.unselectAllButtonRect, previous.unselectAllButtonRect);
}

TEST(MainLayout, TooSmallWindowGivesEmptyCellsNeverNegativeOnes) {
  for (const platform::Rect client :
       {platform::Rect{0, 0, 200, 60}, platform::Rect{0, 0, 0, 0}, platform::Rect{0, 0, 230, 400}}) {
    const auto buttons = app::layoutButtonColumn(client, 4, {});
    const auto grid = app::layoutEtalonGrid(client, buttons.exitButtonRect.left, 20);
    EXPECT_EQ(grid.cellWidth, 0);
    EXPECT_EQ(grid.cellGraphWidth, 0);
    EXPECT_LE(grid.cellGraphHeight, grid.cellHeight);
    // The cells do not overlap and lie in order, each of the stored size.
    EXPECT_EQ(grid.etalonCellRect[1].left - grid.etalonCellRect[0].left, 10);
    EXPECT_EQ(grid.etalonCellRect[0].width(), 0);
  }
  // A height that leaves room for cells of 1 pixel but not for their drawing space.
  const auto grid = app::layoutEtalonGrid(platform::Rect{0, 0, 800, 74}, 646, 20);
  EXPECT_EQ(grid.cellHeight, 1);
  EXPECT_EQ(grid.cellGraphHeight, 0);
}

TEST(MainLayout, GridShapeFollowsTheEtalonCount) {
  // 6 etalons: 2 rows of 3 columns.
  const auto grid = app::layoutEtalonGrid(platform::Rect{0, 0, 800, 600}, 646, 6);
  // Three columns: 3 * 195 + 2 * 10 = 605, the same run of width as with 20 etalons.
  EXPECT_EQ(grid.cellWidth, 195);
  EXPECT_EQ(grid.cellHeight, 275);
  EXPECT_EQ(grid.etalonCellRect[3].left, grid.etalonCellRect[0].left);
  // Entries past the etalon count stay empty.
  EXPECT_EQ(grid.etalonCellRect[7], ScreenRect{});
}

}  // namespace
