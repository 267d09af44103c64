#include "app/model/subset_panel.h"

#include <gtest/gtest.h>

#include "app/views/subsets/subset_panel_layout.h"
#include "tests/support/message_recorder.h"

namespace {

using app::ScreenRect;
using testing_support::AllocationFailure;
using testing_support::MessageRecorder;

TEST(SubsetPanelGeometry, GraphAreaOf800x600Window) {
  const ScreenRect area{10, 10, 634, 587};
  const auto g = app::layoutSubsetGrid(area, 12, 20, 10);
  EXPECT_EQ(g.gx, 3);
  EXPECT_EQ(g.gy, 4);
  EXPECT_EQ(g.innerLeft, 13);
  EXPECT_EQ(g.innerRight, 631);
  EXPECT_EQ(g.innerWidth, 619);
  EXPECT_EQ(g.gridTop, 14);
  EXPECT_EQ(g.gridBottom, 155);
  EXPECT_EQ(g.rows, 2);
  EXPECT_EQ(g.cellWidth, 58);
  EXPECT_EQ(g.cellHeight, 64);
  EXPECT_EQ(g.cells[0], (ScreenRect{16, 18, 74, 82}));
  EXPECT_EQ(g.cells[11], (ScreenRect{77, 86, 135, 150}));
  EXPECT_EQ(g.rowRect, (ScreenRect{13, 171, 631, 243}));
  EXPECT_EQ(g.rowBoxes[0], (ScreenRect{16, 175, 74, 239}));
  EXPECT_EQ(g.rowBoxes[9], (ScreenRect{565, 175, 623, 239}));
  EXPECT_EQ(app::subsetThumbnailBox(g.rowBoxes[0], g.gx, g.gy, 12), (ScreenRect{19, 175, 68, 219}));

  const auto plain = app::layoutSubsetButtons(g, 60, 12, 6, 4, false);
  EXPECT_EQ(plain.width, 84);
  EXPECT_EQ(plain.height, 23);
  EXPECT_EQ(plain.buttons[0], (ScreenRect{13, 249, 97, 272}));
  EXPECT_EQ(plain.buttons[1], (ScreenRect{109, 249, 193, 272}));
  EXPECT_EQ(plain.buttons[3], (ScreenRect{301, 249, 385, 272}));

  const auto tuple = app::layoutSubsetButtons(g, 60, 12, 6, 6, true);
  EXPECT_EQ(tuple.buttons[app::SUBSETBTN_DELETE_ALL], (ScreenRect{13, 249, 97, 272}));
  EXPECT_EQ(tuple.buttons[app::SUBSETBTN_DELETE], (ScreenRect{109, 249, 193, 272}));
  EXPECT_EQ(tuple.buttons[app::SUBSETBTN_ACCEPT], (ScreenRect{205, 249, 289, 272}));
  EXPECT_EQ(tuple.buttons[app::SUBSETBTN_CLEAR_ALL], (ScreenRect{301, 249, 385, 272}));
  EXPECT_EQ(tuple.buttons[app::SUBSETBTN_CANCEL], (ScreenRect{451, 249, 535, 272}));
  EXPECT_EQ(tuple.buttons[app::SUBSETBTN_OK], (ScreenRect{547, 249, 631, 272}));

  const auto r = app::layoutReservedSubsets(area, g, tuple, 12, 10);
  EXPECT_EQ(r.areaTop, 278);
  EXPECT_EQ(r.areaHeight, 305);
  EXPECT_EQ(r.perColumn, 5);
  EXPECT_EQ(r.columnWidth, 308);
  EXPECT_EQ(r.frameHeight, 57);
  EXPECT_EQ(r.memberWidth, 28);
  EXPECT_EQ(r.frames[0], (ScreenRect{13, 278, 322, 336}));
  EXPECT_EQ(r.frames[4], (ScreenRect{13, 522, 322, 580}));
  EXPECT_EQ(r.frames[5], (ScreenRect{324, 278, 633, 336}));
  EXPECT_EQ(r.members[0][0], (ScreenRect{15, 277, 40, 318}));
  EXPECT_EQ(r.members[0][9], (ScreenRect{285, 277, 310, 318}));
}

TEST(SubsetPanelGeometry, GapsOfAMaximisedWindowAndShortSeries) {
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
    app::releaseSubsetPanel(panel, tuples);
    EXPECT_EQ(platform::liveAllocations(), live);
  }
  app::SubsetPanel panel;
  app::PatternTuples tuples;
  std::int64_t live = platform::liveAllocations();
};

TEST_F(SubsetPanelSetUp, MakesEveryArrayOnceWithRowsInOneBlock) {
  MessageRecorder messages;
  ASSERT_EQ(app::initSubsetSelection(nullptr, panel, tuples), 1);
  EXPECT_TRUE(messages.messages().empty());
  EXPECT_EQ(tuples.subsetCapacity, 10);
  EXPECT_EQ(tuples.reservedSubsetsCapacity, 10);
  EXPECT_EQ(panel.selectedSubsetMarks, tuples.selectedSubset + 10);
  for (int i = 1; i < 10; ++i) {
    EXPECT_EQ(tuples.selectedSubsetArray[i] - tuples.selectedSubsetArray[i - 1], 11);
    EXPECT_EQ(panel.possibleSubsetArrayRect[i] - panel.possibleSubsetArrayRect[i - 1], 11);
  }
  EXPECT_EQ(panel.tupleSubsetRect, panel.possibleSubsetArrayRect[9] + 11);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(tuples.selectedSubset[i], 0);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(tuples.selectedSubsetArraySize[i], 0);

  // Later calls find the arrays in place and allocate nothing.
  const auto calls = platform::allocationCalls();
  EXPECT_EQ(app::initSubsetSelection(nullptr, panel, tuples), 1);
  EXPECT_EQ(platform::allocationCalls(), calls);
}

TEST_F(SubsetPanelSetUp, EachFailedAllocationReportsReleasesAndRetriesLater) {
  const char* expected[] = {
      "Нет памяти для possibleSubsetRect!",      "Нет памяти для selectedSubset!",
      "Нет памяти для selectedSubsetArraySize!", "Нет памяти для possibleSubsetArrayRect!",
      "Нет памяти для possibleSubsetRect!",      "Нет памяти для selectedSubset!",
      "Нет памяти для selectedSubset!",
  };
  for (std::uint64_t k = 1; k <= 7; ++k) {
    MessageRecorder messages;
    {
      AllocationFailure failure(k);
      EXPECT_EQ(app::initSubsetSelection(nullptr, panel, tuples), 0) << k;
    }
    ASSERT_EQ(messages.texts().size(), 1u) << k;
    EXPECT_EQ(messages.texts()[0], expected[k - 1]) << k;
    EXPECT_EQ(messages.caption(0), "<none>");
    // Not ready, and nothing of the failed set-up is left behind.
    EXPECT_EQ(tuples.subsetCapacity, 0) << k;
    EXPECT_EQ(tuples.selectedSubset, nullptr);
    EXPECT_EQ(panel.possibleSubsetRect, nullptr);
    EXPECT_EQ(tuples.selectedSubsetArray, nullptr);
    EXPECT_EQ(panel.possibleSubsetArrayRect, nullptr);
    EXPECT_EQ(platform::liveAllocations(), live) << k;
  }
  EXPECT_EQ(app::initSubsetSelection(nullptr, panel, tuples), 1);
  EXPECT_EQ(tuples.subsetCapacity, 10);
}

TEST_F(SubsetPanelSetUp, SetUpAfterReleaseMakesTheSizeTableAgain) {
  ASSERT_EQ(app::initSubsetSelection(nullptr, panel, tuples), 1);
  tuples.reservedSubsetsCount = 3;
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
  EXPECT_EQ(app::addReservedSubset(nullptr, members, 3, tuples.selectedSubsetArraySize,
                                   tuples.selectedSubsetArray, 10, 10),
            10);
  EXPECT_EQ(tuples.selectedSubsetArraySize[9], 5);
}

}  // namespace
