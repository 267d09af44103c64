#include <gtest/gtest.h>

#include "tests/support/message_recorder.h"
#include "tests/support/shell_run.h"

namespace {

using app::ScreenRect;
using platform::Color;

class SubsetView : public testing_support::ShellRun {};

TEST_F(SubsetView, SubsetPanelIsTheStartUpViewWithItsGeometry) {
  startAndPaint();
  const app::SubsetPanel& panel = shell().subsetPanel;
  const app::PatternTuples& tuples = shell().document.patternTuples;
  ASSERT_EQ(tuples.subsetCapacity, 10);
  EXPECT_EQ(panel.subsetButtonsCount, 6);
  EXPECT_EQ(panel.subsetEtalonRect[0], (ScreenRect{16, 18, 74, 82}));
  EXPECT_EQ(panel.subsetEtalonRect[11], (ScreenRect{77, 86, 135, 150}));
  EXPECT_EQ(panel.selectedSubsetRowRect, (ScreenRect{13, 171, 631, 243}));
  EXPECT_EQ(panel.possibleSubsetRect[9], (ScreenRect{565, 175, 623, 239}));
  // Widest caption " Delete All ": 12 characters of 6 pixels; BW = 72 + 24.
  EXPECT_EQ(panel.ButtonsWhileSelectedSubsetRect[app::SUBSETBTN_DELETE_ALL], (ScreenRect{13, 249, 109, 272}));
  EXPECT_EQ(panel.ButtonsWhileSelectedSubsetRect[app::SUBSETBTN_DELETE], (ScreenRect{121, 249, 217, 272}));
  EXPECT_EQ(panel.ButtonsWhileSelectedSubsetRect[app::SUBSETBTN_ACCEPT], (ScreenRect{229, 249, 325, 272}));
  EXPECT_EQ(panel.ButtonsWhileSelectedSubsetRect[app::SUBSETBTN_CLEAR_ALL], (ScreenRect{337, 249, 433, 272}));
  EXPECT_EQ(panel.ButtonsWhileSelectedSubsetRect[app::SUBSETBTN_CANCEL], (ScreenRect{427, 249, 523, 272}));
  EXPECT_EQ(panel.ButtonsWhileSelectedSubsetRect[app::SUBSETBTN_OK], (ScreenRect{535, 249, 631, 272}));
  // The frames start under the title " reserved subsets 10 " (rows 278 to 290), which the button row has no
  // room for.
  EXPECT_EQ(panel.possibleSubsetArrayRect[0][10], (ScreenRect{13, 291, 322, 347}));
  EXPECT_EQ(panel.possibleSubsetArrayRect[9][10], (ScreenRect{324, 527, 633, 583}));
  EXPECT_EQ(panel.possibleSubsetArrayRect[0][0], (ScreenRect{15, 290, 40, 329}));
  // The panel ground, a button body and a white grid.
  const Color ground = platform::rgb(235, 240, 225);
  EXPECT_EQ(at(400, 200 - 40), ground);
  EXPECT_EQ(at(20, 260), ground);
  EXPECT_EQ(at(14, 15), platform::kWhite);
  EXPECT_EQ(at(10, 400), platform::kBlack);  // the outline of the graph area
}

TEST_F(SubsetView, PanelButtonsLeaveTheCaptionsOfTheValueListsOpaque) {
  startAndPaint();
  // The caption " series length: " starts with a blank at (649, 4): in opaque mode its cell blanks the
  // frame's top line at y = 10; in transparent mode the line would show through.
  EXPECT_EQ(at(650, 10), platform::kWhite);
  EXPECT_EQ(at(645, 10), platform::kBlack);
}

TEST_F(SubsetView, SubsetPanelWithoutSeriesOrWithBadEtalonNumbersDrawsEmptyBoxes) {
  startAndPaint();
  app::Document& doc = shell().document;
  const app::SubsetPanel& panel = shell().subsetPanel;
  const auto inkInside = [&](const ScreenRect& r) {
    int ink = 0;
    for (int y = r.top + 1; y < r.bottom; ++y) {
      for (int x = r.left + 1; x < r.right; ++x) ink += at(x, y) != platform::kWhite ? 1 : 0;
    }
    return ink;
  };
  ASSERT_GT(inkInside(panel.subsetEtalonRect[2]), 0);  // a thumbnail
  std::uint16_t* list = shell().document.required.requiredList;
  list[0] = 0;
  list[1] = 25;
  repaint();
  EXPECT_EQ(inkInside(panel.subsetEtalonRect[0]), 0);
  EXPECT_EQ(inkInside(panel.subsetEtalonRect[1]), 0);
  EXPECT_GT(inkInside(panel.subsetEtalonRect[2]), 0);

  engine::freeSeriesHeader(host, doc.lpSeriesHeader);
  doc.lpSeriesHeader = nullptr;
  repaint();
  EXPECT_EQ(panel.subsetEtalonRect[19], (ScreenRect{565, 86, 623, 150}));  // sized for the whole table
  EXPECT_EQ(inkInside(panel.subsetEtalonRect[2]), 0);
  EXPECT_EQ(at(16, 50), platform::kBlack);  // the cells are still outlined
}

TEST_F(SubsetView, FailedPanelSetUpIsReportedAndRetriedAtTheNextPaint) {
  start();
  ASSERT_TRUE(host->create());
  host->expectMessageBox();
  {
    testing_support::AllocationFailure failure(3);  // selectedSubsetArraySize
    host->paint();
  }
  ASSERT_EQ(host->messageBoxes().size(), 1u);
  EXPECT_EQ(host->messageBoxes()[0].text, "Нет памяти для selectedSubsetArraySize!");
  EXPECT_EQ(host->messageBoxCaption(0), "<none>");
  EXPECT_EQ(shell().document.patternTuples.subsetCapacity, 0);
  // The buttons and the value lists are painted all the same.
  EXPECT_NE(at(646 + 20, 516 + 16), platform::kWhite);
  EXPECT_EQ(at(644, 40), platform::kBlack);
  repaint();
  EXPECT_EQ(shell().document.patternTuples.subsetCapacity, 10);
  EXPECT_EQ(host->messageBoxes().size(), 1u);
}

TEST_F(SubsetView, ButtonRectanglesThatCannotBeMadeLeaveThePanelUndrawn) {
  start();
  ASSERT_TRUE(host->create());
  host->expectMessageBox();
  {
    testing_support::AllocationFailure failure(8);  // after the seven arrays of the set-up
    host->paint();
  }
  ASSERT_EQ(host->messageBoxes().size(), 1u);
  EXPECT_EQ(host->messageBoxes()[0].text, "Нет памяти для ButtonsWhileSelectedSubsetRect!");
  EXPECT_EQ(at(400, 160), platform::kWhite);  // no panel ground
  repaint();
  EXPECT_EQ(at(400, 160), platform::rgb(235, 240, 225));
}

}  // namespace

namespace {

class ReservedTitle : public testing_support::ShellRun {
 protected:
  // Pixels of that colour inside the rectangle.
  int pixelsOf(platform::Color colour, const ScreenRect& r) {
    int count = 0;
    for (int y = r.top; y <= r.bottom; ++y) {
      for (int x = r.left; x <= r.right; ++x) count += at(x, y) == colour ? 1 : 0;
    }
    return count;
  }
  // At 800 x 600: the band between the grid (bottom 155) and the selected-subset row (top 171), and the
  // title's cell on the top of the reserved area, under the buttons (bottom 272).
  static constexpr ScreenRect kBandAboveRow{13, 156, 631, 170};
  static constexpr ScreenRect kTitleCell{13, 278, 138, 290};
};

TEST_F(ReservedTitle, StandsOverTheReservedFramesWhereTheButtonRowHasNoRoom) {
  startAndPaint();
  ASSERT_EQ(shell().subsetPanel.selectedSubsetRowRect.top, 171);
  EXPECT_EQ(pixelsOf(platform::kBlack, kBandAboveRow), 0);
  EXPECT_GT(pixelsOf(platform::kBlack, kTitleCell), 0);
  // No frame line crosses it; its first letter 'r' after the leading blank starts at 13 + 6.
  EXPECT_EQ(pixelsOf(platform::rgb(215, 220, 205), kTitleCell), 0);
  EXPECT_GT(pixelsOf(platform::kBlack, ScreenRect{19, 278, 24, 290}), 0);

  // The panel of tuple detection has no reserved subsets and no title.
  shell().settings.task.taskType = app::TASK_TUPLE_DETECTION;
  repaint();
  EXPECT_EQ(pixelsOf(platform::kBlack, kTitleCell), 0);
}

}  // namespace
