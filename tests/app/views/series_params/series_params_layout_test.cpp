#include "app/views/series_params/series_params_layout.h"

#include <gtest/gtest.h>

#include "tests/app/views/series_params/params_fixture.h"

namespace {

using app::ParamsLine;
using app::ScreenRect;
using series_params_testing::kGraphArea;
using series_params_testing::kMetrics;
using series_params_testing::PlacedRecord;

// gx 625 / 170 = 3, gy 578 / 131 = 4; buttons 48 + 4 * 6 = 72 wide, 2 * 12 - 1 = 23 high.
TEST(SeriesParamsLayout, PanelInTheGraphAreaOfAnEightHundredBySixHundredWindow) {
  const app::SeriesParamsGeometry g = app::layoutSeriesParams(kGraphArea, kMetrics);
  EXPECT_EQ(g.gx, 3);
  EXPECT_EQ(g.gy, 4);
  EXPECT_EQ(g.hgx, 1);
  EXPECT_EQ(g.hgy, 2);
  EXPECT_EQ(g.inner, (ScreenRect{13, 14, 631, 553}));
  EXPECT_EQ(g.frame, (ScreenRect{167, 81, 628, 549}));
  EXPECT_EQ(g.plot, (ScreenRect{197, 101, 613, 510}));
  EXPECT_EQ(g.tminLabel, (platform::Point{16, 528}));
  EXPECT_EQ(g.editPlace, (platform::Rect{52, 527, 82, 542}));
  EXPECT_EQ(g.cancelRect, (ScreenRect{13, 559, 85, 582}));
  EXPECT_EQ(g.okRect, (ScreenRect{97, 559, 169, 582}));
}

TEST(SeriesParamsLayout, ScaleOfTheStartUpSeries) {
  const PlacedRecord r(18);
  const app::ParamsPlotScale s(r.header, r.header.rcPlot);
  EXPECT_EQ(s.width(), 417);
  EXPECT_EQ(s.height(), 410);
  EXPECT_EQ(s.pulseX(1), 197);
  EXPECT_EQ(s.pulseX(6), 268);
  EXPECT_EQ(s.pulseX(18), 441);
  EXPECT_EQ(s.pulseX(30), 614);
  EXPECT_EQ(s.startY(0), 510);
  EXPECT_EQ(s.startY(161), 455);
  EXPECT_EQ(s.startY(1019), 156);
  EXPECT_EQ(s.startY(1180), 100);
  EXPECT_EQ(s.clickHalfWidth(), 7);
}

// With 18 pulses the upper lines cross at pulse 3.5 (j1 = 7) and the lower ones at 16 (j3 = 32); with 6 the
// Tmin line from the end shrinks to a point at pulse 6.5; with 30 the Tmax line from the start ends at
// pulse 0.5.
TEST(SeriesParamsLayout, ConstraintLinesAtSixEighteenAndThirtyPulses) {
  struct Case {
    std::uint16_t pulses;
    std::int64_t j1;
    std::int64_t j3;
    std::array<ParamsLine, 4> lines;
  };
  const Case cases[] = {
      {18, 7, 32, {{{190, 486, 233, 297}, {226, 308, 449, 93}, {190, 517, 413, 302}, {406, 313, 449, 124}}}},
      {6, 14, 1, {{{190, 486, 283, 77}, {276, 93, 276, 93}, {190, 517, 191, 516}, {184, 532, 276, 124}}}},
      {30, 1, 61, {{{190, 486, 191, 486}, {191, 510, 621, 93}, {190, 517, 621, 100}, {614, 156, 621, 124}}}},
  };
  for (const Case& c : cases) {
    const PlacedRecord r(c.pulses);
    EXPECT_EQ(app::upperCrossing(r.header), c.j1) << c.pulses;
    EXPECT_EQ(app::lowerCrossing(r.header), c.j3) << c.pulses;
    for (std::size_t i = 0; i < 4; ++i) {
      const ParamsLine& l = r.lines[i];
      const ParamsLine& e = c.lines[i];
      EXPECT_EQ(l, e) << c.pulses << " pulses, line " << i << ": (" << l.x1 << "," << l.y1 << ")-(" << l.x2
                      << "," << l.y2 << ")";
    }
  }
}

// Equal limits never cross: both crossings lie half a step past pulse M.
TEST(SeriesParamsLayout, EqualLimitsPutTheCrossingsPastTheLastPulse) {
  PlacedRecord r(18);
  r.header.dwTmax = 40;
  EXPECT_EQ(app::upperCrossing(r.header), 37);
  EXPECT_EQ(app::lowerCrossing(r.header), 37);
}

// A series with one possible pulse and no span of starts scales by 1 instead of 0.
TEST(SeriesParamsLayout, SeriesTooShortForTwoPulsesDrawsAtTheFirstPulse) {
  PlacedRecord r(1);
  r.header.dwMaxPulses = 1;
  r.header.dwB = 0;
  r.place();
  const app::ParamsPlotScale s(r.header, r.header.rcPlot);
  EXPECT_EQ(s.pulseX(1), 197);
  EXPECT_EQ(s.pulseX(2), 614);
  EXPECT_EQ(s.startY(0), 510);
  EXPECT_EQ(s.startY(1), 100);
  EXPECT_EQ(s.clickHalfWidth(), 208);
  EXPECT_EQ(s.halfStepX(3), 406);  // pulse 1.5: (417 + 1) / 2 = 209 past X0
}

}  // namespace
