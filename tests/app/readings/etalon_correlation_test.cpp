#include "app/readings/etalon_correlation.h"

#include <gtest/gtest.h>

#include <array>
#include <span>

#include "tests/app/views/results/results_fixture.h"

namespace {

// The values of the fixture's etalons over its pulse length, the series' etalon numbered `seriesEtalon`.
app::EtalonEnergies energiesOf(const results_testing::SeriesFixture& s, std::int32_t seriesEtalon,
                               std::uint16_t n, const std::uint16_t* list,
                               std::span<const simulation::RunTuple> tuples = {}, bool tupleCase = false) {
  return app::etalonEnergies(
      app::EnergyEtalons{s.series, seriesEtalon, s.series.wImpulseSize, n, list, tuples, tupleCase});
}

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
  const std::uint16_t list[] = {1, 2};
  const app::EtalonEnergies e = energiesOf(s, 1, 2, list);
  EXPECT_EQ(e.E, 2870);  // 1 + 4 + ... + 400
  EXPECT_EQ(e.m2, 1);
  // Etalon 1 against the alternating etalon 2: the unshifted sum is 2 * (1 - 2 + 3 - ... - 20) = -20.
  EXPECT_EQ(e.Rmin, -20);
  EXPECT_EQ(e.Rmax, 0);
}

TEST(EtalonCorrelation, OneEtalonMissingListAndNamesOutsideTheList) {
  results_testing::SeriesFixture s;
  const std::uint16_t one[] = {2};
  // With itself: every shift of positive samples is positive, so Rmin is 0.
  EXPECT_EQ(energiesOf(s, 3, 1, one).Rmin, 0);
  EXPECT_EQ(energiesOf(s, 3, 0, nullptr).E, 9 * 2870);
  const std::uint16_t outside[] = {0, 40};
  EXPECT_EQ(energiesOf(s, 3, 2, outside).Rmin, 0);  // the series' etalon stands in
  EXPECT_EQ(energiesOf(s, 41, 0, nullptr).E, 0);    // a number outside the table names no etalon
  const app::EtalonEnergies none = energiesOf(s, 0, 2, outside);
  EXPECT_EQ(none.E, 0);
  EXPECT_EQ(none.Rmin, 0);
}

TEST(EtalonCorrelation, TheTupleCaseTakesThePairsOfDifferentTuples) {
  results_testing::SeriesFixture s;
  for (std::int16_t j = 0; j < 20; ++j)
    s.samples[4][static_cast<std::size_t>(j)] = static_cast<std::int16_t>(-(j + 1));
  const std::array<simulation::RunTuple, 2> tuples{simulation::RunTuple{2, {2, 3}},
                                                   simulation::RunTuple{1, {5}}};
  const app::EtalonEnergies e = energiesOf(s, 1, 0, nullptr, tuples, true);
  EXPECT_EQ(e.E, 9 * 2870);  // etalon 3 is the strongest member; etalon 5 was made weak and negative
  // Members of tuple 0 against etalon 5: negative at every overlap; etalons 2 and 3 of one tuple are not
  // paired.
  EXPECT_EQ(e.Rmin, app::correlationRange(*s.series.lpPulsesList[2], *s.series.lpPulsesList[4], 20).low);
  EXPECT_EQ(e.Rmax, 0);
}

}  // namespace
