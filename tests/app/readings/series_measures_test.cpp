#include "app/readings/series_measures.h"

#include <gtest/gtest.h>

#include "app/readings/header_lines.h"
#include "tests/app/views/results/results_fixture.h"

namespace {

TEST(SeriesScale, DisplayAmplitudeAndHalfRange) {
  struct Case {
    std::uint16_t amplitude, noise, display;
    std::int16_t halfRange;
  };
  const Case cases[] = {
      {128, 20, 128, 144},       // the defaults
      {128, 50, 128, 149},       // 8 * 50 / 3 = 133 exceeds the amplitude
      {0, 20, 128, 144},         // no amplitude: 128
      {0, 300, 512, 900},        // doubled while below the noise: 8 * 300 / 3 = 800, + 100
      {0, 40000, 32768, 32767},  // stops at 32768 instead of wrapping to 0; the range is held to 16 bits
      {128, 10922, 128, 32765},  // 29125 + 3640: the largest noise whose range fits
      {128, 65535, 128, 32767},
  };
  for (const Case& c : cases) {
    const std::uint16_t display = app::displayAmplitude(c.amplitude, c.noise);
    EXPECT_EQ(display, c.display) << c.amplitude << " " << c.noise;
    EXPECT_EQ(app::graphHalfRange(display, c.noise), c.halfRange) << c.amplitude << " " << c.noise;
  }
}

TEST(SeriesScale, MeasuresOverTheSeriesAndThePulseSpans) {
  results_testing::SeriesFixture f(100, 4);
  f.addTrue(10, 1, 5, 9);  // the span 10..29 counts whole, whatever part was kept
  f.series.lpPureData[12] = 4;
  f.series.lpNoisyData[12] = 7;   // noise 3 inside the span
  f.series.lpNoisyData[50] = -2;  // noise 2 outside it
  f.addTrue(95, 2);               // a span past the series' end is read only up to its last sample
  f.series.lpNoisyData[99] = 1;
  const app::SeriesMeasures m = app::measureSeries(f.series);
  EXPECT_EQ(m.pureEnergy, 16);
  EXPECT_EQ(m.wholeNoise, 14);  // (7 - 4)^2 + 2^2 + 1^2
  EXPECT_EQ(m.pulseNoise, 9 + 1);
  EXPECT_DOUBLE_EQ(m.wholeNoiseRatio, 14.0 / 16.0);
  EXPECT_DOUBLE_EQ(m.pulseNoiseRatio, 10.0 / 16.0);
}

TEST(SeriesScale, NoPureEnergyGivesZeroRatiosAndLargeNoiseIsSummedWhole) {
  results_testing::SeriesFixture f(4, 1);
  for (int t = 0; t < 4; ++t) f.series.lpNoisyData[t] = 32767;
  f.series.lpPureData[0] = -32768;  // (32767 + 32768)^2 alone is past the signed 32-bit range
  app::SeriesMeasures m = app::measureSeries(f.series);
  EXPECT_EQ(m.wholeNoise, std::int64_t{65535} * 65535 + std::int64_t{3} * 32767 * 32767);
  f.series.lpPureData[0] = 0;
  m = app::measureSeries(f.series);
  EXPECT_EQ(m.pureEnergy, 0);
  EXPECT_EQ(m.wholeNoiseRatio, 0.0);
  EXPECT_EQ(m.pulseNoiseRatio, 0.0);
}

// One pulse of etalon 1 (energy 1 + 4 + ... + 400 = 2870) in 1200 samples, every sample d below its pure
// value: 1200 d^2 of noise over the series and 20 d^2 over the pulse, past 32 bits from d = 1338 on.
TEST(SeriesScale, HeaderRatiosOfNoiseBeyondThirtyTwoBits) {
  struct Case {
    std::int16_t d;
    std::int64_t wholeNoise;
    const char* ratios;
  };
  const Case cases[] = {
      {1000, 1200000000, "allN/S 4.18e+05,  N/S 6.97e+03"},  // still within 32 bits
      {2000, 4800000000, "allN/S 1.67e+06,  N/S 2.79e+04"},
      {32767, std::int64_t{1200} * 32767 * 32767, "allN/S 4.49e+08,  N/S 7.48e+06"},
  };
  for (const Case& c : cases) {
    results_testing::SeriesFixture f(1200, 1);
    f.addTrue(100, 1);
    f.placeTruePulses();
    for (int t = 0; t < 1200; ++t)
      f.series.lpNoisyData[t] = static_cast<std::int16_t>(f.series.lpPureData[t] - c.d);
    const app::SeriesMeasures m = app::measureSeries(f.series);
    EXPECT_EQ(m.pureEnergy, 2870) << c.d;
    EXPECT_EQ(m.wholeNoise, c.wholeNoise) << c.d;
    EXPECT_EQ(m.pulseNoise, 20 * std::int64_t{c.d} * c.d) << c.d;
    const std::string line = app::seriesParametersLine(f.series, 128, m);
    EXPECT_EQ(line.substr(line.find("allN/S")), c.ratios) << c.d;
  }
}

}  // namespace
