#include "app/views/common/etalon_correlation.h"

#include <gtest/gtest.h>

#include <array>

#include "tests/app/views/results/results_fixture.h"

namespace {

TEST(EtalonCorrelation, SumsOverEveryShift) {
  std::array<std::int16_t, 2> xs{1, 2};
  std::array<std::int16_t, 2> ys{3, -1};
  const engine::PulseHeader x{2, 2, 1, xs.data()};
  const engine::PulseHeader y{2, 2, 2, ys.data()};
  // c(-1) = x[0] y[1] = -1, c(0) = 3 - 2 = 1, c(1) = x[1] y[0] = 6.
  const app::CorrelationRange r = app::correlationRange(x, y, 2);
  EXPECT_EQ(r.low, -1);
  EXPECT_EQ(r.high, 6);
  EXPECT_EQ(app::etalonEnergy(x, 2), 5);
  EXPECT_EQ(app::smallestSquaredSample(y, 2), 1);
  // Samples beyond those the etalon holds count as 0.
  EXPECT_EQ(app::etalonEnergy(x, 5), 5);
}

TEST(EtalonCorrelation, ValuesOfTheFirstTwoRequiredEtalons) {
  results_testing::SeriesFixture s;  // etalon k: samples k * (j + 1), all positive
  for (std::int16_t j = 0; j < 20; ++j)
    s.samples[1][static_cast<std::size_t>(j)] = static_cast<std::int16_t>(j % 2 == 0 ? 2 : -2);
  s.series.lpFirstPulse = s.series.lpPulsesList[0];
  const std::uint16_t list[] = {1, 2};
  const app::EtalonEnergies e = app::etalonEnergies(s.series, 2, list, false);
  EXPECT_EQ(e.E, 2870);  // 1 + 4 + ... + 400
  EXPECT_EQ(e.m2, 1);
  // Etalon 1 against the alternating etalon 2: the unshifted sum is 2 * (1 - 2 + 3 - ... - 20) = -20.
  EXPECT_EQ(e.Rmin, -20);
  EXPECT_EQ(e.Rmax, 0);
}

TEST(EtalonCorrelation, OneEtalonMissingListAndNamesOutsideTheList) {
  results_testing::SeriesFixture s;
  s.series.lpFirstPulse = s.series.lpPulsesList[2];
  const std::uint16_t one[] = {2};
  // With itself: every shift of positive samples is positive, so Rmin is 0.
  EXPECT_EQ(app::etalonEnergies(s.series, 1, one, false).Rmin, 0);
  EXPECT_EQ(app::etalonEnergies(s.series, 0, nullptr, false).E, 9 * 2870);
  const std::uint16_t outside[] = {0, 40};
  EXPECT_EQ(app::etalonEnergies(s.series, 2, outside, false).Rmin, 0);  // the series' etalon stands in
  s.series.lpFirstPulse = nullptr;
  const app::EtalonEnergies none = app::etalonEnergies(s.series, 2, outside, false);
  EXPECT_EQ(none.E, 0);
  EXPECT_EQ(none.Rmin, 0);
}

TEST(EtalonCorrelation, TheTupleCaseTakesThePairsOfDifferentTuples) {
  results_testing::SeriesFixture s;
  s.series.lpFirstPulse = s.series.lpPulsesList[0];
  for (std::int16_t j = 0; j < 20; ++j)
    s.samples[4][static_cast<std::size_t>(j)] = static_cast<std::int16_t>(-(j + 1));
  std::array<std::int16_t, 2> sizes{2, 1};
  std::array<std::int16_t, 2> t0{2, 3};
  std::array<std::int16_t, 1> t1{5};
  std::array<std::int16_t*, 2> rows{t0.data(), t1.data()};
  s.series.selectedSubsetSize = sizes.data();
  s.series.selectedSubsetList = rows.data();
  s.series.wMaxSubsets = 2;
  s.series.wSubsetsQuantity = 2;
  s.series.wMaxSubsetSize = 2;
  const app::EtalonEnergies e = app::etalonEnergies(s.series, 0, nullptr, true);
  EXPECT_EQ(e.E, 9 * 2870);  // etalon 3 is the strongest member; etalon 5 was made weak and negative
  // Members of tuple 0 against etalon 5: negative at every overlap; etalons 2 and 3 of one tuple are not
  // paired.
  EXPECT_EQ(e.Rmin, app::correlationRange(*s.series.lpPulsesList[2], *s.series.lpPulsesList[4], 20).low);
  EXPECT_EQ(e.Rmax, 0);
}

}  // namespace
