/*
 * Checks the pixel layout of the subset panel and the allocation, release and filling of its
 * arrays. The geometry tests pass a graph area through layoutSubsetGrid, layoutSubsetButtons,
 * layoutReservedTitle and layoutReservedSubsets in that order, each taking the results of the ones
 * before. They then compare the rectangles with values worked out for fixed font metrics. The
 * set-up tests drive initSubsetSelection, releaseSubsetPanel and addReservedSubset on a
 * SubsetPanel and PatternTuples pair. They count live allocations, so every release and every
 * failed set-up must leave nothing behind.
 */
#include "app/model/subset_panel.h"

#include <gtest/gtest.h>

#include "app/layout/main_layout.h"
#include "app/views/subsets/subset_panel_layout.h"
#include "tests/support/message_recorder.h"

namespace {

using app::ScreenRect;
using testing_support::AllocationFailure;
using testing_support::MessageRecorder;

TEST(SubsetPanelGeometry, GraphAreaOf800x600Window) {
  const ScreenRect area{10, 10, 634, 587};
  // The last two arguments are the list capacity and the number of row boxes, as the later test
  // with 10 and 5 shows.
  const auto g = app::layoutSubsetGrid(area, 12, 20, 10);
  EXPECT_EQ(g.gx, 3);
  EXPECT_EQ(g.gy, 4);
  // The inner area is the graph area narrowed by gx on each side: 10 + 3 = 13, 634 - 3 = 631, and
  // 631 - 13 + 1 = 619 pixels wide.
  EXPECT_EQ(g.innerLeft, 13);
  EXPECT_EQ(g.innerRight, 631);
  EXPECT_EQ(g.innerWidth, 619);
  EXPECT_EQ(g.gridTop, 14);
  EXPECT_EQ(g.gridBottom, 155);
  EXPECT_EQ(g.rows, 2);
  EXPECT_EQ(g.cellWidth, 58);
  EXPECT_EQ(g.cellHeight, 64);
  // Cells start gx and gy inside the inner area, at 13 + 3 = 16 and 14 + 4 = 18. A capacity of 20
  // on 2 rows gives 10 cells a row.
  EXPECT_EQ(g.cells[0], (ScreenRect{16, 18, 74, 82}));
  // Cell 11 is the second cell of the second row: its left is 16 + 58 + 3 = 77 and its top is 18 +
  // 64 + 4 = 86.
  EXPECT_EQ(g.cells[11], (ScreenRect{77, 86, 135, 150}));
  EXPECT_EQ(g.rowRect, (ScreenRect{13, 171, 631, 243}));
  EXPECT_EQ(g.rowBoxes[0], (ScreenRect{16, 175, 74, 239}));
  // Row boxes have the cell size and step by 58 + 3 = 61, so box 9 starts at 16 + 9 * 61 = 565.
  EXPECT_EQ(g.rowBoxes[9], (ScreenRect{565, 175, 623, 239}));
  // The thumbnail lies inside the first row box, narrower than it and ending above its bottom.
  EXPECT_EQ(app::subsetThumbnailBox(g.rowBoxes[0], g.gx, g.gy, 12), (ScreenRect{19, 175, 68, 219}));

  // The plain buttons sit 6 pixels under the row rectangle (243 + 6 = 249) and step by 84 + 12 =
  // 96.
  const auto plain = app::layoutSubsetButtons(g, 60, 12, 6, 4, false);
  EXPECT_EQ(plain.width, 84);
  EXPECT_EQ(plain.height, 23);
  EXPECT_EQ(plain.buttons[0], (ScreenRect{13, 249, 97, 272}));
  EXPECT_EQ(plain.buttons[1], (ScreenRect{109, 249, 193, 272}));
  EXPECT_EQ(plain.buttons[3], (ScreenRect{301, 249, 385, 272}));

  // With the tuple flag set, the first four buttons keep the plain positions. Cancel and OK move
  // to the right: OK ends at innerRight 631 and Cancel ends 12 pixels before OK.
  const auto tuple = app::layoutSubsetButtons(g, 60, 12, 6, 6, true);
  EXPECT_EQ(tuple.buttons[app::SUBSETBTN_DELETE_ALL], (ScreenRect{13, 249, 97, 272}));
  EXPECT_EQ(tuple.buttons[app::SUBSETBTN_DELETE], (ScreenRect{109, 249, 193, 272}));
  EXPECT_EQ(tuple.buttons[app::SUBSETBTN_ACCEPT], (ScreenRect{205, 249, 289, 272}));
  EXPECT_EQ(tuple.buttons[app::SUBSETBTN_CLEAR_ALL], (ScreenRect{301, 249, 385, 272}));
  EXPECT_EQ(tuple.buttons[app::SUBSETBTN_CANCEL], (ScreenRect{451, 249, 535, 272}));
  EXPECT_EQ(tuple.buttons[app::SUBSETBTN_OK], (ScreenRect{547, 249, 631, 272}));

  // kNoRect passes no title, so the reserved area starts 6 pixels under the buttons: 272 + 6 =
  // 278.
  const auto r = app::layoutReservedSubsets(area, g, tuple, 12, 10, app::kNoRect);
  EXPECT_EQ(r.areaTop, 278);
  EXPECT_EQ(r.areaHeight, 305);
  // Ten reserved subsets at five per column make two columns. Frames step by 57 + 4 = 61, so frame
  // 4 starts at 278 + 4 * 61 = 522.
  EXPECT_EQ(r.perColumn, 5);
  EXPECT_EQ(r.columnWidth, 308);
  EXPECT_EQ(r.frameHeight, 57);
  EXPECT_EQ(r.memberWidth, 28);
  EXPECT_EQ(r.frames[0], (ScreenRect{13, 278, 322, 336}));
  EXPECT_EQ(r.frames[4], (ScreenRect{13, 522, 322, 580}));
  EXPECT_EQ(r.frames[5], (ScreenRect{324, 278, 633, 336}));
  // Member boxes in a frame step by 30 pixels, so member 9 starts at 15 + 9 * 30 = 285.
  EXPECT_EQ(r.members[0][0], (ScreenRect{15, 277, 40, 318}));
  EXPECT_EQ(r.members[0][9], (ScreenRect{285, 277, 310, 318}));
}

// The tuple panel of a client area of that size, with the window font's metrics (line height 12, characters
// 6 pixels wide, widest caption " Delete All ") and the title " reserved subsets 10 " (126 x 13 pixels).
struct TuplePanelGeometry {
  app::SubsetGridLayout grid;
  app::SubsetButtonsLayout buttons;
  ScreenRect title;
  app::ReservedSubsetsLayout reserved;
};

// Builds the panel the way the program lays it out: the tuple-recognition button column fixes
// where the etalon grid's graph area ends. That area then feeds the subset grid, the buttons, the
// title and the reserved frames in turn. The 72 is the widest caption, 12 characters at 6 pixels
// each.
TuplePanelGeometry tuplePanelOf(int width, int height) {
  const platform::Rect client{0, 0, width, height};
  const auto column = app::layoutButtonColumn(client, app::TASK_TUPLE_RECOGNITION, {});
  const ScreenRect area =
      app::layoutEtalonGrid(client, column.exitButtonRect.left, app::etalonsCount).graphAreaRect;
  TuplePanelGeometry p;
  p.grid = app::layoutSubsetGrid(area, 12, 20, 10);
  p.buttons = app::layoutSubsetButtons(p.grid, 72, 12, 6, 6, true);
  p.title = app::layoutReservedTitle(p.grid, p.buttons, platform::Size{126, 13}, 12, 6);
  p.reserved = app::layoutReservedSubsets(area, p.grid, p.buttons, 12, 10, p.title);
  return p;
}

// The test is inclusive, so rectangles that share only an edge or a corner pixel still meet. The
// checks below therefore demand a clear gap.
bool meet(const ScreenRect& a, const ScreenRect& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

TEST(SubsetPanelGeometry, TheReservedTitleLabelsTheReservedFramesAtEverySize) {
  struct Case {
    int width, height;
    ScreenRect title, first, fifth, last;
  };
  const Case cases[] = {
      // " Clear All " ends at 433 and " Cancel " starts at 427: no room in the button row, so the title
      // stands on the top of the reserved area (278) and the frames start under it.
      {800, 600, {13, 278, 138, 290}, {13, 291, 322, 347}, {13, 527, 322, 583}, {324, 527, 633, 583}},
      // An 800 x 600 screen under the menu bar.
      {800, 581, {13, 272, 138, 284}, {13, 285, 322, 339}, {13, 513, 322, 567}, {324, 513, 633, 567}},
      // In the button row, 12 pixels after " Clear All ", centred on the buttons; the frames at the area top.
      {1024, 768, {447, 318, 572, 330}, {15, 342, 433, 420}, {15, 670, 433, 748}, {437, 670, 855, 748}},
      {1280, 1024, {448, 418, 573, 430}, {16, 442, 560, 549}, {16, 894, 560, 1001}, {565, 894, 1109, 1001}},
      {1920, 1080, {452, 440, 577, 452}, {20, 464, 878, 577}, {20, 944, 878, 1057}, {887, 944, 1745, 1057}},
  };
  for (const Case& c : cases) {
    // The window size is attached to any failure in this iteration.
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    const TuplePanelGeometry p = tuplePanelOf(c.width, c.height);
    EXPECT_EQ(p.title, c.title);
    EXPECT_EQ(p.reserved.frames[0], c.first);
    EXPECT_EQ(p.reserved.frames[4], c.fifth);
    EXPECT_EQ(p.reserved.frames[9], c.last);
    // Under the row of the tuple being composed, above the frames or beside them in the button row, and
    // under no frame.
    EXPECT_GT(p.title.top, p.grid.rowRect.bottom);
    EXPECT_LT(p.title.top, p.reserved.areaTop);
    // All ten frames are checked against the title, not only the three compared above.
    for (const ScreenRect& frame : p.reserved.frames) EXPECT_FALSE(meet(frame, p.title));
  }
}

TEST(SubsetPanelGeometry, GapsOfAMaximisedWindowAndShortSeries) {
  // A 1000 x 800 area widens the gaps to 5 and 6. With 5 row boxes, the sixth box stays an empty
  // rectangle.
  const auto g = app::layoutSubsetGrid(ScreenRect{10, 10, 1009, 809}, 12, 20, 5);
  EXPECT_EQ(g.gx, 5);
  EXPECT_EQ(g.gy, 6);
  EXPECT_EQ(g.rowBoxCount, 5);
  EXPECT_EQ(g.rowBoxes[5], ScreenRect{});
  // A list capacity of 10 gives one row of cells.
  EXPECT_EQ(app::layoutSubsetGrid(ScreenRect{10, 10, 1009, 809}, 12, 10, 10).rows, 1);
}

class SubsetPanelSetUp : public ::testing::Test {
 protected:
  void TearDown() override {
    // Release runs even after a failed or repeated set-up, and the allocation count must then
    // return to the baseline taken when the fixture was built.
    app::releaseSubsetPanel(panel, tuples);
    EXPECT_EQ(platform::liveAllocations(), live);
  }
  app::SubsetPanel panel;
  app::PatternTuples tuples;
  // The baseline is taken at construction, before the test body allocates anything.
  std::int64_t live = platform::liveAllocations();
};

TEST_F(SubsetPanelSetUp, MakesEveryArrayOnceWithRowsInOneBlock) {
  MessageRecorder messages;
  ASSERT_EQ(app::initSubsetSelection(nullptr, panel, tuples), 1);
  EXPECT_TRUE(messages.messages().empty());
  EXPECT_EQ(tuples.subsetCapacity, 10);
  EXPECT_EQ(tuples.reservedSubsetsCapacity, 10);
  // The marks share selectedSubset's block: its 20 zeroed entries are 10 selections followed by 10
  // marks.
  EXPECT_EQ(panel.selectedSubsetMarks, tuples.selectedSubset + 10);
  for (int i = 1; i < 10; ++i) {
    // The rows sit in one allocation of 11 entries each, so consecutive row pointers differ by 11.
    EXPECT_EQ(tuples.selectedSubsetArray[i] - tuples.selectedSubsetArray[i - 1], 11);
    EXPECT_EQ(panel.possibleSubsetArrayRect[i] - panel.possibleSubsetArrayRect[i - 1], 11);
  }
  // tupleSubsetRect continues the same block right after the last row.
  EXPECT_EQ(panel.tupleSubsetRect, panel.possibleSubsetArrayRect[9] + 11);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(tuples.selectedSubset[i], 0);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(tuples.selectedSubsetArraySize[i], 0);

  // Later calls find the arrays in place and allocate nothing.
  const auto calls = platform::allocationCalls();
  EXPECT_EQ(app::initSubsetSelection(nullptr, panel, tuples), 1);
  EXPECT_EQ(platform::allocationCalls(), calls);
}

TEST_F(SubsetPanelSetUp, EachFailedAllocationReportsReleasesAndRetriesLater) {
  // Entry k - 1 is the single message expected when the k-th allocation of a set-up fails. Some
  // names appear more than once.
  const char* expected[] = {
      "Нет памяти для possibleSubsetRect!",      "Нет памяти для selectedSubset!",
      "Нет памяти для selectedSubsetArraySize!", "Нет памяти для possibleSubsetArrayRect!",
      "Нет памяти для possibleSubsetRect!",      "Нет памяти для selectedSubset!",
      "Нет памяти для selectedSubset!",
  };
  // Each round starts from the empty state the previous failure left behind, so k counts from the
  // first allocation of a complete set-up.
  for (std::uint64_t k = 1; k <= 7; ++k) {
    MessageRecorder messages;
    {
      AllocationFailure failure(k);
      EXPECT_EQ(app::initSubsetSelection(nullptr, panel, tuples), 0) << k;
    }
    ASSERT_EQ(messages.texts().size(), 1u) << k;
    EXPECT_EQ(messages.texts()[0], expected[k - 1]) << k;
    // These reports carry no caption.
    EXPECT_EQ(messages.caption(0), "<none>");
    // Not ready, and nothing of the failed set-up is left behind.
    EXPECT_EQ(tuples.subsetCapacity, 0) << k;
    EXPECT_EQ(tuples.selectedSubset, nullptr);
    EXPECT_EQ(panel.possibleSubsetRect, nullptr);
    EXPECT_EQ(tuples.selectedSubsetArray, nullptr);
    EXPECT_EQ(panel.possibleSubsetArrayRect, nullptr);
    EXPECT_EQ(platform::liveAllocations(), live) << k;
  }
  // After seven failed rounds a plain call still succeeds, because no round left a partial state
  // that blocks a retry.
  EXPECT_EQ(app::initSubsetSelection(nullptr, panel, tuples), 1);
  EXPECT_EQ(tuples.subsetCapacity, 10);
}

TEST_F(SubsetPanelSetUp, SetUpAfterReleaseMakesTheSizeTableAgain) {
  ASSERT_EQ(app::initSubsetSelection(nullptr, panel, tuples), 1);
  tuples.reservedSubsetsCount = 3;
  // Release empties the selection state but keeps the reserved capacity of 10. It also frees the
  // size table, which the next set-up makes again, zeroed.
  app::releaseSubsetPanel(panel, tuples);
  EXPECT_EQ(tuples.subsetCapacity, 0);
  EXPECT_EQ(tuples.reservedSubsetsCount, 0);
  EXPECT_EQ(tuples.reservedSubsetsCapacity, 10);  // kept
  EXPECT_EQ(tuples.selectedSubsetArraySize, nullptr);
  ASSERT_EQ(app::initSubsetSelection(nullptr, panel, tuples), 1);
  ASSERT_NE(tuples.selectedSubsetArraySize, nullptr);
  EXPECT_EQ(tuples.selectedSubsetArraySize[9], 0);
}

TEST_F(SubsetPanelSetUp, AddReservedSubsetAppendsUntilTheSlotsAreUsed) {
  ASSERT_EQ(app::initSubsetSelection(nullptr, panel, tuples), 1);
  const std::int32_t members[] = {3, 1, 7};
  std::int32_t count = 0;
  // addReservedSubset copies the members into row count in their given order and returns the new
  // count.
  count = app::addReservedSubset(nullptr, members, 3, tuples.selectedSubsetArraySize,
                                 tuples.selectedSubsetArray, count, tuples.reservedSubsetsCapacity);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(tuples.selectedSubsetArraySize[0], 3);
  EXPECT_EQ(tuples.selectedSubsetArray[0][0], 3);
  EXPECT_EQ(tuples.selectedSubsetArray[0][2], 7);
  // An empty subset is stored as an empty row.
  count = app::addReservedSubset(nullptr, members, 0, tuples.selectedSubsetArraySize,
                                 tuples.selectedSubsetArray, count, tuples.reservedSubsetsCapacity);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(tuples.selectedSubsetArraySize[1], 0);
  // With every slot used nothing changes.
  tuples.selectedSubsetArraySize[9] = 5;
  // When count equals the capacity of 10, the count comes back unchanged and the size of 5 set
  // above in the last row is not touched.
  EXPECT_EQ(app::addReservedSubset(nullptr, members, 3, tuples.selectedSubsetArraySize,
                                   tuples.selectedSubsetArray, 10, 10),
            10);
  EXPECT_EQ(tuples.selectedSubsetArraySize[9], 5);
}

}  // namespace
