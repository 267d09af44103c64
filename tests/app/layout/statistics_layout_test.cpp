/*
 * Checks the statistics layout: the alphabet column on the right, axis and formula font heights
 * taken from the area height, and a grid whose step per noise level and total width follow from
 * the number of levels.
 */
#include "app/layout/statistics_layout.h"

#include <gtest/gtest.h>

namespace {

using app::ScreenRect;

TEST(StatisticsLayout, TheDefaultGridInTheAreaOfAn800By600Window) {
  const app::StatisticsLayout s = app::layoutStatistics(ScreenRect{10, 10, 634, 587}, 12, 20, 29);
  EXPECT_EQ(s.alphabet.areaHeight, 578);
  EXPECT_EQ(s.alphabet.marginX, 7);
  EXPECT_EQ(s.alphabet.marginY, 9);
  EXPECT_EQ(s.alphabet.alphabetLeft, 535);
  EXPECT_EQ(s.alphabet.symbolHeight, 37);
  // With area height 578 the fonts come to 578 / 22 = 26 and 578 / 25 = 23, the same quotients the
  // small-area test names.
  EXPECT_EQ(s.axisFontHeight, 26);
  EXPECT_EQ(s.graphRoom, 513);
  EXPECT_EQ(s.widthLimit, 260);
  EXPECT_EQ(s.gridUnit, 13);
  EXPECT_EQ(s.gy, 52);
  EXPECT_EQ(s.gh, 520);
  EXPECT_EQ(s.gx, 10);
  EXPECT_EQ(s.gw, 280);
  // Here x0 = 535 - 280 - 42 + 1 = 214, placing the grid to the left of the alphabet column.
  EXPECT_EQ(s.x0, 214);
  EXPECT_EQ(s.y0, 29);
  EXPECT_EQ(app::formulaFontHeight(578, 12), 23);
}

TEST(StatisticsLayout, StepsPerNoiseLevelAreEvenAndCappedByTheGridRow) {
  struct Case {
    std::uint16_t K;
    std::int32_t gx;
    std::int32_t gw;
  };
  // w = 260, (gy + 2) / 5 = 10: two levels would step 260 but are held to 10; 28 levels step 9, raised to 10.
  for (const Case c : {Case{2, 10, 10}, Case{29, 10, 280}, Case{53, 6, 312}, Case{131, 2, 260}}) {
    // For 53 levels, 260 / 52 = 5 is raised to the even 6, so gw = 52 * 6 = 312 goes past the
    // width limit; for 131 levels, 260 / 130 = 2 needs no raising.
    const app::StatisticsLayout s = app::layoutStatistics(ScreenRect{10, 10, 634, 587}, 12, 20, c.K);
    EXPECT_EQ(s.gx, c.gx) << c.K;
    EXPECT_EQ(s.gw, c.gw) << c.K;
    EXPECT_EQ(s.x0, 535 - c.gw - 42 + 1) << c.K;
  }
}

TEST(StatisticsLayout, ASingleNoiseLevelGetsOneStepAndNoWidth) {
  const app::StatisticsLayout s = app::layoutStatistics(ScreenRect{10, 10, 634, 587}, 12, 20, 1);
  EXPECT_EQ(s.gx, 10);
  EXPECT_EQ(s.gw, 0);
  EXPECT_EQ(s.x0, 535 - 42 + 1);
}

TEST(StatisticsLayout, SmallAreasRaiseTheFontsAboveALine) {
  EXPECT_EQ(app::layoutStatistics(ScreenRect{0, 0, 300, 200}, 12, 3, 5).axisFontHeight, 14);  // 201 / 22 = 9
  EXPECT_EQ(app::formulaFontHeight(201, 12), 14);                                             // 213 / 25 = 8
  EXPECT_EQ(app::formulaFontHeight(313, 12), 13);  // exactly a line + 1
}

}  // namespace
