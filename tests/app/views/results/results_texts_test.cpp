#include "app/views/results/results_texts.h"

#include <gtest/gtest.h>

#include "tests/app/views/results/results_fixture.h"
#include "tests/support/recording_font_engine.h"

namespace {

using app::TableRow;
using results_testing::ChainsFixture;
using results_testing::SeriesFixture;

const app::DescribedRun kUndescribed{};
const app::DescribedRun kDetection{true, 1, 4};

TEST(DetectedLine, CountsWordsAndThePlainList) {
  struct Case {
    int detected, made;
    const char* line;
  };
  const Case cases[] = {
      {5, 6, "Detected 5 (6) pulses:  0 50 100 150 200"},
      {1, 1, "Detected 1 pulse:  0"},
      {1, 3, "Detected 1 (3) pulse:  0"},
      {0, 2, "Detected 0 (2) pulses: "},
      {12, 12, "Detected 12 pulses:  0 50 100 150 200 250 300 350 400 ... "},
  };
  for (const Case& c : cases) {
    SeriesFixture f;
    for (int i = 0; i < c.detected; ++i) f.addDetected(static_cast<std::int16_t>(50 * i), 1);
    f.series.wImpulseQuantity = static_cast<std::uint16_t>(c.made);
    EXPECT_EQ(app::detectedPulsesLine(kDetection, false, f.series), c.line);
  }
  SeriesFixture f;
  f.addDetected(10, 2, 3, 15);
  f.addDetected(60, 0, 0, 19);
  f.series.wImpulseQuantity = 2;
  EXPECT_EQ(app::detectedPulsesLine(app::DescribedRun{true, 4, 8}, true, f.series),
            "Detected 2 pulses:  10b[3..15] 60`[0..19]");
}

TEST(DetectedLine, TupleFormInBracesWithBoundedMembers) {
  SeriesFixture f;
  for (int i = 0; i < 6; ++i)
    f.addDetected(static_cast<std::int16_t>(50 * i), static_cast<std::int16_t>(i + 1));
  f.series.wImpulseQuantity = 6;
  f.addTuple(1, 3);
  f.addTuple(4, 6);
  const app::DescribedRun tupleRun{true, 36, 36};
  EXPECT_EQ(app::detectedPulsesLine(tupleRun, true, f.series),
            "Detected 6 pulses:  {0a 50b 100c}  {150d 200e 250f} ");
  // A tuple whose last member comes before its first has none; boundaries outside the detected pulses
  // (0 after a re-allocation, or beyond the count) name no pulse and are left out.
  f.addTuple(3, 2);
  f.addTuple(0, 2);
  f.addTuple(5, 7);
  EXPECT_EQ(app::detectedPulsesLine(tupleRun, false, f.series),
            "Detected 6 pulses:  {0 50 100}  {150 200 250}  } ");
  // The tuple form needs a tuple task on a tuple series type.
  EXPECT_EQ(app::detectedPulsesLine(app::DescribedRun{true, 40, 1}, false, f.series),
            "Detected 6 pulses:  0 50 100 150 200 250");
}

TEST(DetectedLine, TuplesStartingAfterTheNineteenthPulseEndTheLine) {
  SeriesFixture f(1200, 30);
  for (int i = 0; i < 22; ++i) f.addDetected(static_cast<std::int16_t>(50 * i), 1);
  f.series.wImpulseQuantity = 22;
  f.addTuple(19, 19);
  f.addTuple(20, 21);
  EXPECT_EQ(app::detectedPulsesLine(app::DescribedRun{true, 36, 36}, false, f.series),
            "Detected 22 pulses:  {900}  ... ");
}

TEST(ChainsTable, RecognitionJointDetectionAndUndescribedRuns) {
  SeriesFixture f;
  f.addTrue(100, 7);
  f.addTrue(300, 2, 4, 15);
  ChainsFixture c;
  c.addPretender(-12345, {{100, 7}, {301, 2, 4, 15}});
  c.addPretender(99, {{50, 3}});

  const app::DescribedRun recognition{true, 2, 2};
  EXPECT_FALSE(app::chainRowsCarryLetters(recognition, true));
  EXPECT_EQ(app::chainsTableHeading(recognition, false),
            (TableRow{" n et  measure ", "  positions of etalons in series"}));
  EXPECT_EQ(app::chainRow(recognition, false, c.chains, 0),
            (TableRow{" 1.  g    -12345", "  100 [0..19]   301 [4..15] "}));
  const std::int32_t cost = app::getTrueSeriesMeasure(f.series);
  EXPECT_EQ(cost, 146494);  // the etalon energies: the observed series is 0
  EXPECT_EQ(app::trueSeriesRow(recognition, false, f.series).first, " 0.  g    146494");

  const app::DescribedRun joint{true, 4, 4};
  EXPECT_TRUE(app::chainRowsCarryLetters(joint, false));
  EXPECT_EQ(app::chainsTableHeading(joint, true),
            (TableRow{" n  measure ", "  positions and names of etalons in series"}));
  EXPECT_EQ(app::chainRow(joint, true, c.chains, 1), (TableRow{" 2.        99", "  50c"}));
  EXPECT_EQ(app::trueSeriesRow(joint, true, f.series).second, "  100g  300b");

  EXPECT_TRUE(app::chainRowsCarryLetters(kUndescribed, true));
  EXPECT_FALSE(app::chainRowsCarryLetters(kUndescribed, false));
  EXPECT_FALSE(app::chainRowsCarryLetters(app::DescribedRun{true, 64, 1}, true));
}

TEST(ChainsTable, RowsListNineteenPositionsThenAnEllipsis) {
  ChainsFixture c;
  std::vector<ChainsFixture::Pulse> pulses;
  for (int k = 0; k < 22; ++k) pulses.push_back({static_cast<std::int16_t>(k), 1});
  c.addPretender(5, pulses);
  const std::string second = app::chainRow(kDetection, false, c.chains, 0).second;
  std::string expected;
  for (int k = 0; k < 19; ++k) expected += "  " + std::to_string(k);
  EXPECT_EQ(second, expected + " ... ");
  // A count beyond the row's width reads no more than the row holds.
  c.chains.pulsesQuantity[0] = 5000;
  c.chains.wMaxPulses = 3;
  EXPECT_EQ(app::chainRow(kDetection, false, c.chains, 0).second, "  0  1  2");
}

TEST(RestoreError, ExactChainEmptyChainAndOverlaps) {
  SeriesFixture f(200, 4);
  f.addTrue(10, 3, 2, 17);
  f.addTrue(60, 5);
  f.placeTruePulses();
  std::int32_t pureEnergy = 0;
  for (int t = 0; t < 200; ++t) pureEnergy += f.series.lpPureData[t] * f.series.lpPureData[t];
  ChainsFixture c(10, 4);
  c.addPretender(0, {{10, 3, 2, 17}, {60, 5}});
  EXPECT_EQ(app::getChainRestoreError(c.chains, f.series), 0);
  c.chains.wSeekingPulsesQuantity = 0;
  EXPECT_EQ(app::getChainRestoreError(c.chains, f.series), pureEnergy);
  // A pulse whose span the walk passed before reaching it stays unplaced: in start order 60, 10 only the
  // pulse at 60 is restored, and the pure pulse at 10 is all error.
  ChainsFixture reversed(10, 4);
  reversed.addPretender(0, {{60, 5}, {10, 3, 2, 17}});
  std::int32_t onlyFirst = 0;
  for (int t = 0; t < 200; ++t) {
    const std::int32_t d = (t >= 10 && t < 30) ? f.series.lpPureData[t] : 0;
    onlyFirst += d * d;
  }
  EXPECT_EQ(app::getChainRestoreError(reversed.chains, f.series), onlyFirst);
  // Etalon numbers that name no etalon add no sample; a count beyond the row's width stays inside it.
  c.chains.pulsesList[0][0] = 0;
  c.chains.pulsesList[0][1] = 99;
  c.chains.wSeekingPulsesQuantity = 60000;
  EXPECT_EQ(app::getChainRestoreError(c.chains, f.series), pureEnergy);
  ChainsFixture none(0, 0);
  EXPECT_EQ(app::getChainRestoreError(none.chains, f.series), pureEnergy);
}

TEST(TrueSeriesMeasure, KeptPartsAgainstTheObservedSeries) {
  SeriesFixture f(100, 4);
  f.addTrue(10, 1, 0, 1);  // samples 1 and 2
  f.series.lpNoisyData[10] = 3;
  f.series.lpNoisyData[11] = -1;
  // 1 * (1 - 6) + 2 * (2 + 2) = 3
  EXPECT_EQ(app::getTrueSeriesMeasure(f.series), 3);
  f.addTrue(98, 1);   // reaches past the series: only samples 98 and 99 count (both 0 observed)
  f.addTrue(50, 0);   // no etalon, no term
  f.addTrue(60, 21);  // no such etalon
  EXPECT_EQ(app::getTrueSeriesMeasure(f.series), 3 + 1 + 4);
}

TEST(ResultsTexts, BlockLinesAndPlaces) {
  SeriesFixture f;
  f.addTrue(100, 2);
  f.addDetected(100, 2);
  ChainsFixture c;
  for (int r = 0; r < 8; ++r) c.addPretender(r, {{100, 2}});
  c.describe(1, 2);
  platform::Surface surface(800, 700);
  testing_support::RecordingFontEngine fonts;
  platform::DeviceContext dc(surface, fonts);
  app::PaintContext paint{dc, 12, 6};
  app::drawResultsTexts(paint, 17, 461, true, c.chains, f.series);
  // The observed series is 0: the true row costs the etalon's energy, and the restore error is that
  // energy too, since the pure series is 0 where the chain restores the pulse.
  std::vector<std::string> expected{"Detected 1 pulse:  100b", "Restore Error 11480. ", " n et  measure ",
                                    "  positions of etalons in series"};
  for (int r = 0; r < 6; ++r) {
    expected.push_back(
        std::string(" ").append(std::to_string(r + 1)).append(".  b         ").append(std::to_string(r)));
    expected.push_back("  100");
  }
  expected.push_back(" 0.  b     11480");
  expected.push_back("  100");
  EXPECT_EQ(fonts.texts, expected);
  // The true row stands (12 + 3) / 4 = 3 pixels below the sixth row: 461 + 12 + 12 + 13 + 6 * 12 + 3 = 573.
  // Glyph boxes of the fixed font start 2 rows into the cell.
  EXPECT_EQ(surface.pixel(17 + 6 + 1, 573 + 2), platform::kBlack);    // the "0" of " 0. "
  EXPECT_EQ(surface.pixel(117 + 12 + 1, 573 + 2), platform::kBlack);  // "1" of "  100" in the second column
}

}  // namespace
