#include "app/views/series_params/series_params_maths.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/app/views/series_params/params_fixture.h"

namespace {

using app::ParamsDragLine;
using app::ParamsLine;
using series_params_testing::PlacedRecord;

// The Tmin line of 18 pulses runs from (226, 308) to (449, 93) with the tolerance 3: at its left end the
// expected offset from y2 is (223 + 2 * 223 * 215) / 446 = 215, at its right end 0.
TEST(SeriesParamsMaths, LineHitsAtTheToleranceEdges) {
  const PlacedRecord r(18);
  struct Case {
    int x;
    int y;
    int hit;
  };
  const Case cases[] = {{226, 305, 1}, {226, 311, 1}, {226, 304, 0}, {226, 312, 0}, {225, 308, 0},
                        {449, 90, 1},  {449, 96, 1},  {449, 89, 0},  {449, 97, 0},  {450, 93, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(app::isOnTminLine(c.x, c.y, r.header), c.hit) << c.x << "," << c.y;
  }
  EXPECT_EQ(app::isOnTmaxLine(190, 486, r.header), 1);
  EXPECT_EQ(app::isOnTmaxLine(233, 297, r.header), 1);
  EXPECT_EQ(app::isOnTmaxLine(233, 308, r.header), 0);
}

// With 6 pulses the Tmin line is the single point (276, 93): hit straight above and below within the
// tolerance, and nowhere beside it.
TEST(SeriesParamsMaths, LineOfOnePointIsHitWithoutDividingByItsWidth) {
  const PlacedRecord r(6);
  ASSERT_EQ(r.header.tminLine.line, (ParamsLine{276, 93, 276, 93}));
  const int hits[][3] = {{276, 90, 1}, {276, 96, 1}, {276, 89, 0}, {276, 97, 0}, {275, 93, 0}, {277, 93, 0}};
  for (const auto& c : hits) EXPECT_EQ(app::isOnTminLine(c[0], c[1], r.header), c[2]) << c[0] << "," << c[1];
  const ParamsDragLine vertical{ParamsLine{50, 40, 50, 10}, 2};
  EXPECT_EQ(app::isOnLine(vertical, 50, 8), 1);
  EXPECT_EQ(app::isOnLine(vertical, 50, 42), 1);
  EXPECT_EQ(app::isOnLine(vertical, 50, 43), 0);
}

TEST(SeriesParamsMaths, ValuesImpliedByThePointer) {
  PlacedRecord r(18);
  app::ParamsHeader& h = r.header;
  EXPECT_EQ(app::getTminFromPoint(226, 308, h), 0);  // not hovering the line
  EXPECT_EQ(app::getTmaxFromPoint(233, 297, h), 0);
  h.ifOverTminLine = 1;
  h.ifOverTmaxLine = 1;
  // d = (17 * 417 - 29 * 29) * 410, n = 1180 * 207 * 417: 40.26 rounds to 40.
  EXPECT_EQ(app::getTminFromPoint(226, 308, h), 40);
  // d = 36 * 29 * 410, n = (1180 * 214 - 161 * 410) * 417: 181.7 rounds to 182.
  EXPECT_EQ(app::getTmaxFromPoint(233, 297, h), 182);
  // On the vertical axis, and right of pulse M (at 17 * 417 / 29 = 244.4 past X0) for Tmin, the pointer
  // gives no slope.
  EXPECT_EQ(app::getTmaxFromPoint(197, 297, h), 0);
  EXPECT_EQ(app::getTminFromPoint(441, 200, h), 9140);
  EXPECT_EQ(app::getTminFromPoint(442, 200, h), 0);
}

// Far outside the plot the products leave 32 bits; the results saturate instead of wrapping.
TEST(SeriesParamsMaths, PointerFarOutsideThePlotSaturates) {
  PlacedRecord r(18);
  app::ParamsHeader& h = r.header;
  h.ifOverTminLine = 1;
  h.ifOverTmaxLine = 1;
  // A plot one pixel high and 32768 wide, two possible counts, M = 2: d is 1 and n about 1.27e12.
  h.rcPlot = app::ScreenRect{0, 0, 32767, 0};
  h.dwMaxPulses = 2;
  h.dwPulses = 2;
  constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
  EXPECT_EQ(app::getTmaxFromPoint(1, -32768, h), kMost);
  EXPECT_EQ(app::getTminFromPoint(32767, 32767, h), kMost);
  EXPECT_EQ(app::isTmaxAcceptable(kMost, h), 0);
  EXPECT_EQ(app::isTminAcceptable(kMost, h), 0);
}

// a + (Y0 - y) * (b - a) / PH, truncated toward zero and not bounded by the plot.
TEST(SeriesParamsMaths, LevelAtThePointer) {
  PlacedRecord r(18);
  EXPECT_EQ(app::levelAtPoint(510, r.header), 0);
  EXPECT_EQ(app::levelAtPoint(455, r.header), 158);   // 55 * 1180 / 410 = 158.3
  EXPECT_EQ(app::levelAtPoint(101, r.header), 1177);  // 409 * 1180 / 410 = 1177.1
  EXPECT_EQ(app::levelAtPoint(600, r.header), -259);  // below the axis: -90 * 1180 / 410 = -259.02
  EXPECT_EQ(app::levelAtPoint(0, r.header), 1467);
  r.header.rcPlot.top = r.header.rcPlot.bottom + 1;  // no height
  EXPECT_EQ(app::levelAtPoint(300, r.header), 0);
}

// At the defaults with 18 pulses a Tmin from 20 to 69 and a Tmax from 51 to 1019 keep 18 pulses possible.
TEST(SeriesParamsMaths, AcceptanceOfDraggedLimitsAtTheEdgesOfTheirRanges) {
  const PlacedRecord r(18);
  const int tmin[][2] = {{19, 0}, {20, 1}, {40, 1}, {69, 1}, {70, 0}, {181, 0}, {182, 0}, {0, 0}, {-5, 0}};
  for (const auto& c : tmin) EXPECT_EQ(app::isTminAcceptable(c[0], r.header), c[1]) << "Tmin " << c[0];
  const int tmax[][2] = {{40, 0}, {50, 0}, {51, 1}, {181, 1}, {1019, 1}, {1020, 0}};
  for (const auto& c : tmax) EXPECT_EQ(app::isTmaxAcceptable(c[0], r.header), c[1]) << "Tmax " << c[0];
}

// A dragged Tmin may reach Tmax; a Tmax must stay above Tmin. With Tmax 60 the levels a+ 161 and b- 1019
// need (858 + 59) / 60 + 1 = 16 pulses; levels that leave no gap allow one.
TEST(SeriesParamsMaths, LimitsMeetingEachOther) {
  PlacedRecord r(18);
  app::ParamsHeader& h = r.header;
  h.dwTmax = 60;
  EXPECT_EQ(app::isTminAcceptable(60, h), 1);
  h.dwTmin = 60;
  EXPECT_EQ(app::isTmaxAcceptable(60, h), 0);
  EXPECT_EQ(app::isTmaxAcceptable(61, h), 1);
  h.dwPulses = 1;
  h.dwAPlus = 900;
  h.dwBMinus = 900;
  EXPECT_EQ(app::isTminAcceptable(60, h), 1);
  h.dwTmin = 0;  // no Tmin to bound the count with
  EXPECT_EQ(app::isTmaxAcceptable(61, h), 0);
}

TEST(SeriesParamsMaths, PulseCountRange) {
  const PlacedRecord r(18);
  const int cases[][2] = {{5, 0}, {6, 1}, {18, 1}, {30, 1}, {31, 0}};
  for (const auto& c : cases) EXPECT_EQ(app::isPulsesInRange(c[0], r.header), c[1]) << c[0];
}

}  // namespace
