#include "app/views/results/graph_painters.h"

#include <gtest/gtest.h>

#include "app/views/results/graph_mapping.h"
#include "app/views/results/pulse_frames.h"
#include "tests/app/views/results/results_fixture.h"
#include "tests/support/recording_font_engine.h"

namespace {

using app::ScreenRect;
using platform::Color;
using platform::kBlack;
using platform::kWhite;
using results_testing::SeriesFixture;

// A graph of 101 samples 100 pixels wide (one pixel per sample) and 40 high, the mid line at y 20, with a
// half-range of 40: a value v lies 40 - (v + 40) / 2 below the top.
class Graph : public ::testing::Test {
 protected:
  Graph() : f(101, 6) {}
  Color at(int x, int y) const { return surface.pixel(x, y); }
  int inkIn(int left, int top, int right, int bottom) const {
    int ink = 0;
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x) ink += at(x, y) != kWhite ? 1 : 0;
    return ink;
  }

  const ScreenRect R{0, 0, 100, 40};
  SeriesFixture f;
  platform::Surface surface{120, 60};
  testing_support::RecordingFontEngine fonts;
  platform::DeviceContext dc{surface, fonts};
};

TEST(GraphMappingTest, EdgesOfTheSeriesAndOfTheRange) {
  const app::GraphMapping wide(ScreenRect{17, 59, 817, 323}, 144, 1200);
  EXPECT_EQ(wide.x(0), 17);
  EXPECT_EQ(wide.x(1199), 817);
  EXPECT_EQ(wide.y(0), 59 + 132);
  EXPECT_EQ(wide.mid(), 59 + 132);
  EXPECT_EQ(wide.y(144), 59);
  EXPECT_EQ(wide.y(-144), 323);
  EXPECT_FALSE(app::GraphMapping(ScreenRect{0, 0, 10, 10}, 144, 1).usable());
  EXPECT_FALSE(app::GraphMapping(ScreenRect{0, 0, 10, 10}, 0, 100).usable());
}

TEST_F(Graph, ObservedSeriesIsBlueAndStartsOnTheMidLine) {
  f.series.lpNoisyData[50] = 40;  // the top edge
  app::drawNoisySeries(dc, R, 40, f.series);
  const Color blue = platform::rgb(0, 0, 255);
  EXPECT_EQ(at(50, 0), blue);
  EXPECT_EQ(at(10, 20), blue);
  EXPECT_EQ(at(0, 20), blue);
  EXPECT_EQ(dc.pen(), platform::Pen::solid(kBlack));
  // A series of one sample has no picture.
  surface.fill(surface.bounds(), kWhite);
  f.series.dwSeriesSize = 1;
  app::drawNoisySeries(dc, R, 40, f.series);
  EXPECT_EQ(inkIn(0, 0, 119, 59), 0);
}

TEST_F(Graph, ShadingOfCutPulsesRunsItsPhaseAcrossPulses) {
  f.samples[0].fill(20);   // etalon 1 above the mid line, at y 10
  f.samples[1].fill(-20);  // etalon 2 below it, at y 30
  f.addTrue(10, 1, 3, 6);  // columns 13, 14 and 15; the last kept sample adds none
  f.addTrue(30, 2, 0, 1);  // column 30, phase 1 after three columns
  app::drawTruePulseShading(dc, R, 40, f.series);
  for (int k = 12; k <= 20; ++k) {
    EXPECT_EQ(at(13, k), k % 2 == 0 ? kBlack : kWhite) << k;
    EXPECT_EQ(at(14, k), k % 2 == 1 && k > 10 ? kBlack : kWhite) << k;
    EXPECT_EQ(at(15, k), k % 2 == 0 ? kBlack : kWhite) << k;
  }
  EXPECT_EQ(at(13, 10), kWhite);  // up to the curve, not on it
  EXPECT_EQ(inkIn(0, 0, 12, 40) + inkIn(16, 0, 29, 40) + inkIn(31, 0, 100, 40), 0);
  // Below the mid line, from 20 + phase down to the curve at 30.
  for (int k = 20; k < 31; ++k) EXPECT_EQ(at(30, k), k % 2 == 1 && k < 30 ? kBlack : kWhite) << k;
}

TEST_F(Graph, PulsesAndTheirKeptParts) {
  f.samples[0].fill(20);
  f.addTrue(10, 1, 3, 15);
  app::drawTruePulses(dc, R, 40, f.series);
  EXPECT_EQ(at(10, 15), kBlack);  // the stroke up from the mid line at the start
  EXPECT_EQ(at(20, 10), kBlack);  // the top of the pulse
  EXPECT_EQ(at(13, 15), kWhite);
  app::drawTruePulseParts(dc, R, 40, f.series);
  EXPECT_EQ(at(13, 15), kBlack);  // strokes where the cut pulse begins ...
  EXPECT_EQ(at(25, 15), kBlack);  // ... and ends
  EXPECT_EQ(at(14, 15), kWhite);
}

TEST_F(Graph, BadEtalonNumbersAndCountsDrawNothingAndReadOnlyTheArrays) {
  f.addTrue(10, 0);
  f.addTrue(30, 21);
  f.addTrue(50, -3);
  f.series.wImpulseQuantity = 60000;  // far beyond the 6 entries the arrays hold
  f.series.wEstQuantity = 60000;
  f.series.lpEstEtalonNumbers[0] = 99;
  app::drawTruePulses(dc, R, 40, f.series);
  app::drawTruePulseParts(dc, R, 40, f.series);
  app::drawTruePulseShading(dc, R, 40, f.series);
  app::drawDetectedPulses(dc, R, 40, f.series);
  EXPECT_EQ(inkIn(0, 0, 119, 59), 0);
}

TEST_F(Graph, LabelsUnderTheGraph) {
  f.addTrue(40, 2, 3, 15);
  f.addDetected(60, 3);
  app::drawPulseLabels(dc, R, 8, app::LABELS_TRUE_PULSES, true, f.series);
  app::drawPulseLabels(dc, R, 1, app::LABELS_DETECTED_PULSES, false, f.series);
  EXPECT_EQ(fonts.texts, (std::vector<std::string>{"40b[3..15] ", "60"}));
  // The first glyph's box at (35 + 1, 39 + 2).
  EXPECT_EQ(at(36, 41), kBlack);
}

TEST_F(Graph, DetectedPulseFramesWithTheirKeptRange) {
  f.addDetected(10, 1, 5, 19);
  app::drawDetectedPulseFrames(dc, f.series, R);
  // t = 13: dots every second pixel from the mid line while below 13 (7 steps), edges at 20 -+ 14.
  EXPECT_EQ(at(10, 20), kBlack);
  EXPECT_EQ(at(10, 8), kBlack);
  EXPECT_EQ(at(10, 9), kWhite);
  EXPECT_EQ(at(10, 32), kBlack);
  EXPECT_EQ(at(29, 20), kBlack);  // the end of the whole etalon's span, 10 + 19
  EXPECT_EQ(at(10, 6), kBlack);
  EXPECT_EQ(at(12, 6), kBlack);
  EXPECT_EQ(at(11, 6), kWhite);
  EXPECT_EQ(at(28, 34), kBlack);
  EXPECT_EQ(at(30, 34), kWhite);
  EXPECT_EQ(at(15, 12), kBlack);  // the kept range starts at 10 + 5; no edge there
  EXPECT_EQ(at(15, 6), kWhite);
  EXPECT_EQ(at(15, 5), kWhite);
}

TEST_F(Graph, TupleFramesStayInsideTheGraph) {
  f.addDetected(0, 1);
  f.addDetected(40, 1);
  f.addDetected(81, 1);  // ends on the last sample, x 100
  f.addTuple(1, 1);
  f.addTuple(2, 2);
  f.addTuple(3, 3);
  app::drawTupleFrames(dc, f.series, R);
  // t = 15: 8 steps, edges at 20 -+ 16.
  EXPECT_EQ(at(0, 20), kBlack);  // starts at the left edge, not before it
  EXPECT_EQ(at(0, 4), kBlack);
  EXPECT_EQ(at(38, 20), kBlack);  // the middle tuple widened by two on each side
  EXPECT_EQ(at(40, 20), kWhite);
  EXPECT_EQ(at(61, 34), kBlack);
  EXPECT_EQ(at(60, 36), kBlack);
  EXPECT_EQ(at(100, 20), kBlack);  // xe is w and stays w
  EXPECT_EQ(at(101, 20), kWhite);
}

TEST_F(Graph, TupleBackgroundBandAndBadBoundaries) {
  f.addDetected(40, 1);
  f.addTuple(1, 1);
  app::drawTupleBackground(dc, f.series, R);
  const Color band = platform::rgb(192, 191, 178);
  EXPECT_EQ(at(38, 5), band);  // columns 38 .. 60, rows 20 - 15 .. 20 + 14
  EXPECT_EQ(at(60, 34), band);
  EXPECT_EQ(at(61, 20), kWhite);
  EXPECT_EQ(at(50, 35), kWhite);
  EXPECT_EQ(at(37, 20), kWhite);
  EXPECT_EQ(dc.brush(), platform::Brush::solid(kWhite));
  // Boundaries left 0 by a re-allocation, or beyond the detected pulses, name no pulse.
  surface.fill(surface.bounds(), kWhite);
  f.series.lpTupleFirst[0] = 0;
  f.addTuple(1, 5);
  f.series.wTuplesQuantity = 60000;
  app::drawTupleBackground(dc, f.series, R);
  app::drawTupleFrames(dc, f.series, R);
  EXPECT_EQ(inkIn(0, 0, 119, 59), 0);
}

TEST_F(Graph, BracketsOfTheDetectedPulses) {
  f.addDetected(10, 1);
  app::drawDetectedPulseBrackets(dc, f.series, R);
  // g = 5: sides at y = 40 - k for k = 5, 7, ... below 35; edges at 5 and 35 from x 10 while below 29.
  EXPECT_EQ(at(10, 35), kBlack);
  EXPECT_EQ(at(29, 7), kBlack);
  EXPECT_EQ(at(10, 4), kWhite);
  EXPECT_EQ(at(28, 5), kBlack);
  EXPECT_EQ(at(28, 35), kBlack);
  EXPECT_EQ(at(11, 5), kWhite);
  EXPECT_EQ(at(20, 20), kWhite);  // no kept-range lines
}

}  // namespace
