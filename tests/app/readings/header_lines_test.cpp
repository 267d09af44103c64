/*
 * Tests the header text lines built from a series, its measures and the run descriptions. The
 * expected strings are compared exactly, including spaces and number formatting. The cases cover a
 * numeric locale with a decimal comma, the suffix that only some described runs get, the cut-off
 * after 19 pulses, and the two forms of alphabet title.
 */
#include "app/readings/header_lines.h"

#include <gtest/gtest.h>

#include <clocale>

#include "app/readings/described_run.h"
#include "tests/app/views/results/results_fixture.h"

namespace {

using results_testing::ChainsFixture;
using results_testing::SeriesFixture;

TEST(HeaderLines, SeriesParametersWithThreeDigitRatiosInTheCLocale) {
  SeriesFixture f;
  // The ratios print with three significant digits, so 123.456 reads 123 and 0.0004567 reads
  // 0.000457.
  const app::SeriesMeasures measures{1000, 123456, 7, 123.456, 0.0004567};
  // A locale with a decimal comma, where the system has one, must not change the numbers.
  const char* old = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  // The line is built while the decimal-comma locale may be active, so the expected dots show that
  // formatting does not follow LC_NUMERIC.
  const std::string line = app::seriesParametersLine(f.series, 128, measures);
  // setlocale returns null when the locale is not available; in that case nothing was changed and
  // the C locale still holds.
  if (old != nullptr) std::setlocale(LC_NUMERIC, "C");
  EXPECT_EQ(
      line,
      " series length 1200, Tmin=40, Tmax=181,  amplitude 128, noise level 20, allN/S 123,  N/S 0.000457");
  // Default measures print both ratios as plain 0.
  EXPECT_EQ(app::seriesParametersLine(f.series, 128, app::SeriesMeasures{}),
            " series length 1200, Tmin=40, Tmax=181,  amplitude 128, noise level 20, allN/S 0,  N/S 0");
}

// Before describe, and after describe(4, 4, ...), the line is only the plain counts. After
// describe(8, 4, 90, 80) the two saved levels are appended.
TEST(HeaderLines, PulseCountsWithTheSavedEnergySuffixOnlyForDescribedCutOffRuns) {
  SeriesFixture f;
  f.series.wImpulseQuantity = 12;
  f.series.wMaxPulses = 30;
  ChainsFixture c;
  const std::string plain = " pulses number 12 [6-30], length 20";
  EXPECT_EQ(app::pulseCountsLine(f.series, app::describedRun(c.chains), c.chains), plain);
  c.describe(8, 4, 90, 80);
  EXPECT_EQ(app::pulseCountsLine(f.series, app::describedRun(c.chains), c.chains),
            plain + ", saved energy level for making/processing 90/80");
  c.describe(4, 4, 90, 80);
  EXPECT_EQ(app::pulseCountsLine(f.series, app::describedRun(c.chains), c.chains), plain);
}

// When the described run has no names, the fixed words stay with empty gaps, which leaves the
// doubled spaces.
TEST(HeaderLines, RunNamesAndTheirAbsence) {
  ChainsFixture c;
  c.describe(40, 40);
  EXPECT_EQ(app::runNamesLine(c.chains),
            " recognition for series with unknown number of whole pulses tuples ");
  c.describe(16, 64);
  EXPECT_EQ(app::runNamesLine(c.chains), "  for series with  ");
}

// Each true pulse is added at position 40 * i. At most 19 positions are printed, and "..." follows
// whenever there are more. With letters on, series type 2 also appends a bracketed range and extra
// spaces.
TEST(HeaderLines, TruePulsesUpToTheNineteenthThenAnEllipsis) {
  const auto line = [](int pulses, std::uint16_t seriesType, bool letters) {
    SeriesFixture f;
    for (int i = 0; i < pulses; ++i)
      f.addTrue(static_cast<std::int16_t>(40 * i), static_cast<std::int16_t>(i % 3 + 1), 2, 17);
    return app::truePulsesLine(f.series, app::DescribedRun{true, 4, seriesType}, letters);
  };
  std::string nineteen = " pulses:";
  for (int i = 0; i < 19; ++i) nineteen.append(" ").append(std::to_string(40 * i));
  EXPECT_EQ(line(19, 1, false), nineteen);
  EXPECT_EQ(line(20, 1, false), nineteen + "...");
  EXPECT_EQ(line(25, 1, false), nineteen + "...");
  EXPECT_EQ(line(2, 1, true), " pulses: 0a 40b");
  EXPECT_EQ(line(2, 2, true), " pulses: 0a[2..17]  40b[2..17] ");
  // With no pulses, only the label is left.
  EXPECT_EQ(line(0, 1, true), " pulses:");
}

// A second argument of 93 gives the short form; 100 and 150 give the long form, which uses "item"
// for a count of 1.
TEST(HeaderLines, AlphabetTitles) {
  EXPECT_EQ(app::alphabetTitle(20, 93), " Alph: 20 ");
  EXPECT_EQ(app::alphabetTitle(1, 93), " Alph: 1 ");
  EXPECT_EQ(app::alphabetTitle(20, 100), " Alphabet, 20 items ");
  EXPECT_EQ(app::alphabetTitle(1, 150), " Alphabet, 1 item ");
}

}  // namespace
