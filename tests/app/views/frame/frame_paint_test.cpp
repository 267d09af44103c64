/*
 * Checks the frame layout that a paint leaves in shell().frame and the pixels it draws. These
 * cover the button slots in the right column, the graph area, the etalon grid, the value-list
 * frames and items, the button pictures and the dots of the lists. Each test calls startAndPaint,
 * changes settings, repaints and then reads shell().frame or pixels through at(). The pictures and
 * dots depend on the task, the view, the required flags and whether a picked value is applied.
 */
#include <gtest/gtest.h>

#include "tests/support/message_recorder.h"
#include "tests/support/shell_run.h"

namespace {

using app::ScreenRect;
using platform::Color;

class FramePaint : public testing_support::ShellRun {};

// At 800 x 600 each button is 144 x 32 (646..789, 558..589 inclusive). The slots step up by 42
// from Exit at 558: Next at 516, Select All at 474 and Restart at 432.
TEST_F(FramePaint, LayoutOf800x600WithJointDetection) {
  startAndPaint();
  shell().settings.task.taskType = 4;
  shell().settings.task.seriesType = 2;
  shell().settings.view.viewMode = app::VIEW_ETALONS;
  repaint();
  const app::FrameLayout& l = shell().frame;
  EXPECT_EQ(l.lineHeight, 12);
  EXPECT_EQ(l.charWidth, 6);
  EXPECT_EQ(l.buttons.exitButtonRect, (ScreenRect{646, 558, 789, 589}));
  EXPECT_EQ(l.buttons.nextButtonRect, (ScreenRect{646, 516, 789, 547}));
  EXPECT_EQ(l.buttons.selectAllButtonRect, (ScreenRect{646, 474, 789, 505}));
  EXPECT_EQ(l.buttons.restartButtonRect, (ScreenRect{646, 432, 789, 463}));
  EXPECT_EQ(l.buttons.buttonColumnRect, (ScreenRect{646, 390, 789, 505}));
  EXPECT_EQ(l.graphAreaRect(), (ScreenRect{10, 10, 634, 587}));
  EXPECT_EQ(l.grid.cellWidth, 113);
  EXPECT_EQ(l.grid.cellHeight, 132);
  // The last cell spans 512..624 by 446..577: 113 by 132 inclusive, the cell size above.
  EXPECT_EQ(l.grid.etalonCellRect[19], (ScreenRect{512, 446, 624, 577}));
  EXPECT_EQ(l.frames.seriesLengthFrameRect, (ScreenRect{644, 10, 790, 82}));
  EXPECT_EQ(l.frames.noiseLevelFrameRect, (ScreenRect{644, 94, 790, 166}));
  EXPECT_EQ(l.frames.lostDataFrameRect, (ScreenRect{644, 178, 790, 250}));
  EXPECT_EQ(l.seriesLengthItemRect[0], (ScreenRect{654, 28, 781, 45}));
  EXPECT_EQ(l.seriesLengthItemRect[1], (ScreenRect{654, 46, 781, 63}));
  EXPECT_EQ(l.seriesLengthItemRect[2], (ScreenRect{654, 64, 781, 81}));
  // The pictures: Next, Exit and, with every etalon required, Unselect All; no Restart outside view 6.
  EXPECT_EQ(l.selectAllShown, 0);
  const platform::Surface unselect = *resources::buttonPicture(resources::IDB_BITMAP4);
  const platform::Surface next = *resources::buttonPicture(resources::IDB_BITMAP1);
  const platform::Surface exit = *resources::buttonPicture(resources::ButtonExit);
  // Every pixel of the three 144 x 32 pictures is compared with its slot, and ASSERT_EQ ends the
  // test at the first mismatch.
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 144; ++x) {
      ASSERT_EQ(at(646 + x, 474 + y), unselect.pixel(x, y));
      ASSERT_EQ(at(646 + x, 516 + y), next.pixel(x, y));
      ASSERT_EQ(at(646 + x, 558 + y), exit.pixel(x, y));
    }
  }
  EXPECT_EQ(at(700, 440), platform::kWhite);
}

// Task 4 picks the Select All picture only while at most half of the 20 etalons are required: 10
// gives selectAllShown 1 and 11 gives 0. Row 16 of the picture is compared across all 144 columns.
TEST_F(FramePaint, SelectAllPictureWhileAtMostHalfAreRequired) {
  startAndPaint();
  app::Settings& s = shell().settings;
  s.task.taskType = 4;
  s.view.viewMode = app::VIEW_ETALONS;
  const platform::Surface select = *resources::buttonPicture(resources::IDB_BITMAP5);
  for (int required : {10, 11}) {
    shell().document.required.requiredFlags.fill(0);
    for (int i = 0; i < required; ++i) shell().document.required.requiredFlags[i] = 1;
    repaint();
    EXPECT_EQ(shell().frame.selectAllShown, required == 10 ? 1 : 0);
    bool same = true;
    for (int x = 0; x < 144; ++x) same = same && at(646 + x, 474 + 16) == select.pixel(x, 16);
    EXPECT_EQ(same, required == 10) << required;
  }
}

// Next sits 154 from the right edge and 84 from the bottom in both sizes: 1024 - 154 = 870 and 700
// - 84 = 616, as 646 and 516 at 800 x 600.
TEST_F(FramePaint, Layout1024x700WithTupleRecognition) {
  startAndPaint({1024, 700});
  const app::FrameLayout& l = shell().frame;
  EXPECT_EQ(l.buttons.nextButtonRect, (ScreenRect{870, 616, 1013, 647}));
  EXPECT_EQ(l.buttons.restartButtonRect, (ScreenRect{870, 574, 1013, 605}));
  EXPECT_EQ(l.buttons.buttonColumnRect, (ScreenRect{870, 532, 1013, 605}));
  EXPECT_EQ(l.buttons.selectAllButtonRect, ScreenRect{});  // never placed for task 40
  // Restart is not drawn in view 9: its slot stays white.
  EXPECT_EQ(at(870 + 10, 574 + 16), platform::kWhite);
}

TEST_F(FramePaint, ValueListDotsShowWhetherThePickIsApplied) {
  startAndPaint();
  const app::FrameLayout& l = shell().frame;
  // The dot is read six pixels in from the item's top-left corner.
  const auto dot = [&](const ScreenRect& item) { return at(item.left + 6, item.top + 6); };
  const Color grey = platform::rgb(163, 163, 163);
  EXPECT_EQ(dot(l.seriesLengthItemRect[2]), platform::kBlack);  // 1200 picked and applied
  EXPECT_EQ(dot(l.seriesLengthItemRect[0]), platform::kWhite);
  EXPECT_EQ(dot(l.noiseLevelItemRect[0]), platform::kBlack);
  EXPECT_EQ(dot(l.noiseLevelItemRect[1]), platform::kWhite);
  // Two lists only for series type 40: the lost-data rectangles are not placed.
  EXPECT_EQ(l.frames.lostDataFrameRect, ScreenRect{});
  EXPECT_EQ(l.lostDataItemRect[0], ScreenRect{});

  // 1200 stays picked but 1000 is set, so the dot turns grey.
  shell().settings.series.seriesLength = 1000;
  repaint();
  EXPECT_EQ(dot(l.seriesLengthItemRect[2]), grey);
  // The first noise item's dot stays black whether noiseLevelIndex is 0 or 4, so that dot does not
  // follow the index alone.
  for (int picked : {0, 4}) {
    shell().settings.lists.noiseLevelIndex = picked;
    repaint();
    EXPECT_EQ(dot(l.noiseLevelItemRect[0]), platform::kBlack) << picked;
  }
}

// Each small size is painted directly in three views; the cells shrink below 100 pixels, but their
// graph never grows larger than the cell.
TEST_F(FramePaint, TooSmallWindowPaintsWithoutNegativeSizes) {
  startAndPaint();
  for (const platform::Size size :
       {platform::Size{180, 90}, platform::Size{40, 30}, platform::Size{300, 200}}) {
    for (std::int32_t view : {app::VIEW_ETALONS, app::VIEW_SUBSETS, app::VIEW_RESULTS}) {
      shell().settings.view.viewMode = view;
      host->resize(size);
      host->paint();
      const app::FrameLayout& l = shell().frame;
      EXPECT_LE(l.grid.cellGraphWidth, l.grid.cellWidth);
      EXPECT_LE(l.grid.cellGraphHeight, l.grid.cellHeight);
      EXPECT_LT(l.grid.cellWidth, 100);
    }
  }
}

}  // namespace
