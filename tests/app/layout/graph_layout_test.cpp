#include "app/layout/graph_layout.h"

#include <gtest/gtest.h>

namespace {

using app::ScreenRect;

const ScreenRect kArea800x600{10, 10, 634, 587};

TEST(GraphLayout, ValuesOfTheAreaOfAn800By600Window) {
  const app::ResultsLayout r = app::layoutResults(kArea800x600, 12, 20, false);
  const app::AlphabetLayout& a = r.alphabet;
  EXPECT_EQ(a.areaWidth, 625);
  EXPECT_EQ(a.areaHeight, 578);
  EXPECT_EQ(a.marginX, 7);
  EXPECT_EQ(a.marginY, 9);
  EXPECT_EQ(a.halfMarginY, 4);
  EXPECT_EQ(a.lineGap, 12);
  EXPECT_EQ(r.graphWidth, 500);
  EXPECT_EQ(r.graphHeight, 120);  // 119 made even
  EXPECT_EQ(r.graphLeft, 17);
  EXPECT_EQ(r.graphTop1, 59);
  EXPECT_EQ(r.graphTop2, 191);
  EXPECT_EQ(r.graphTop3, 323);
  EXPECT_EQ(r.textTop, 461);
  EXPECT_EQ(a.symbolWidth, 31);
  EXPECT_EQ(a.alphabetRows, 10);
  EXPECT_EQ(a.alphabetWidth, 93);
  EXPECT_EQ(a.alphabetLeft, 535);
  EXPECT_EQ(a.alphabetTop, 25);
  EXPECT_EQ(a.alphabetSpace, 550);
  // Eight rows of 50 would make the box 678 high: the symbols shrink to 37 and the box takes the space.
  EXPECT_EQ(a.symbolHeight, 37);
  EXPECT_EQ(a.alphabetHeight, 550);
  EXPECT_TRUE(r.graphsFit());
  EXPECT_EQ(r.graphRect(1), (ScreenRect{17, 59, 517, 179}));
  EXPECT_EQ(r.graphRect(3), (ScreenRect{17, 323, 517, 443}));
  // Entry 0 at the top of the first column, entry 10 at the top of the second, entry 11 under it.
  EXPECT_EQ(app::alphabetSymbolBox(a, 0), (ScreenRect{542, 34, 573, 71}));
  EXPECT_EQ(app::alphabetSymbolBox(a, 10), (ScreenRect{587, 34, 618, 71}));
  EXPECT_EQ(app::alphabetSymbolBox(a, 11), (ScreenRect{587, 87, 618, 124}));
}

TEST(GraphLayout, RequiredCountsSetTheRowsAndTheShrinking) {
  struct Case {
    std::uint16_t count;
    std::int32_t rows, symbolHeight, alphabetHeight;
  };
  // 14 etalons: seven rows of 50, a box of 7 * 66 + 18 = 480 under the space of 550; none: only the margins.
  for (const Case& c :
       {Case{20, 10, 37, 550}, Case{14, 7, 50, 480}, Case{1, 1, 50, 84}, Case{0, 0, 50, 18}}) {
    const app::AlphabetLayout a = app::layoutAlphabet(kArea800x600, 12, c.count);
    EXPECT_EQ(a.alphabetRows, c.rows) << c.count;
    EXPECT_EQ(a.symbolHeight, c.symbolHeight) << c.count;
    EXPECT_EQ(a.alphabetHeight, c.alphabetHeight) << c.count;
  }
}

TEST(GraphLayout, SpecialSizeOddHeightsAndAreasTooLowForGraphs) {
  const app::ResultsLayout special = app::layoutResults(ScreenRect{10, 10, 1500, 1000}, 12, 20, true);
  EXPECT_EQ(special.graphWidth, 618);
  EXPECT_EQ(special.graphHeight, 112);
  EXPECT_EQ(special.alphabet.marginX, 17);  // the alphabet keeps its window-relative layout
  // Height 826: (826 - 216) * 330 / 1000 = 201, raised to 202.
  EXPECT_EQ(app::layoutResults(ScreenRect{0, 0, 624, 825}, 12, 20, false).graphHeight, 202);
  // 18 text lines do not fit: no graph rather than one of negative height.
  const app::ResultsLayout low = app::layoutResults(ScreenRect{10, 10, 634, 200}, 12, 20, false);
  EXPECT_EQ(low.graphHeight, 0);
  EXPECT_FALSE(low.graphsFit());
}

}  // namespace
