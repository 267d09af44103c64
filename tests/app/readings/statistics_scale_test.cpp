#include "app/readings/statistics_scale.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using simulation::RestoreErrorHeader;

// An error record of P pulse counts and K noise levels whose cells the test sets.
struct GridFixture {
  GridFixture(std::uint16_t P, std::uint16_t K, std::uint32_t R)
      : counts(P), levels(K), cells(3u * P * K), rows(3u * K) {
    record.wVariousPulses = P;
    record.wNoiseLevels = K;
    record.repeats = R;
    record.wPulseValues = counts.data();
    record.lpNoiseLevels = levels.data();
    for (std::size_t m = 0; m < 3; ++m)
      for (std::size_t k = 0; k < K; ++k) rows[m * K + k] = cells.data() + (m * K + k) * P;
    record.lpErrors = rows.data();
    record.lpDetectionErrors = rows.data() + K;
    record.lpRecognitionErrors = rows.data() + 2 * K;
    for (std::uint16_t j = 0; j < P; ++j) counts[j] = static_cast<std::int16_t>(6 + j);
    for (std::uint16_t k = 0; k < K; ++k) levels[k] = static_cast<std::int16_t>(5 * k);
  }
  RestoreErrorHeader record;
  std::vector<std::int16_t> counts;
  std::vector<std::int16_t> levels;
  std::vector<std::int32_t> cells;
  std::vector<std::int32_t*> rows;
};

TEST(AxisTop, RoundsToOneTwoTwoAndAHalfOrFiveTimesAPowerOfTen) {
  struct Case {
    std::int64_t top;
    std::int64_t p;
  };
  for (const Case c : {Case{347, 500}, Case{120, 200}, Case{50, 50}, Case{60, 100}, Case{250, 250},
                       Case{500, 500}, Case{490, 500}, Case{300, 500}, Case{240, 250}, Case{1000, 1000},
                       Case{1001, 2000}, Case{2600, 5000}, Case{7, 10}, Case{1, 1}}) {
    EXPECT_EQ(app::roundedAxisTop(c.top, false, 0.25), c.p) << c.top;
  }
}

TEST(AxisTop, AFixedUpperBoundReplacesTheRounding) {
  EXPECT_EQ(app::roundedAxisTop(347, true, 0.25), 250);
  EXPECT_EQ(app::roundedAxisTop(347, true, 0.02), 20);
  EXPECT_EQ(app::roundedAxisTop(347, true, 0.3), 300);
  EXPECT_EQ(app::roundedAxisTop(347, true, 0.0), 500);   // a bound of 0 is no bound
  EXPECT_EQ(app::roundedAxisTop(347, true, 0.0004), 1);  // below one per mille the axis keeps a top
}

TEST(AxisTop, ValueLabelsAreFiveEqualTicksUpToTheAxisTop) {
  using Labels = std::array<std::string, 6>;
  EXPECT_EQ(app::valueLabels(50), (Labels{"0.00", "0.01", "0.02", "0.03", "0.04", "0.05"}));
  EXPECT_EQ(app::valueLabels(200), (Labels{"0.00", "0.04", "0.08", "0.12", "0.16", "0.20"}));
  EXPECT_EQ(app::valueLabels(20), (Labels{"0.000", "0.004", "0.008", "0.012", "0.016", "0.020"}));
  EXPECT_EQ(app::valueLabels(300), (Labels{"0.00", "0.06", "0.12", "0.18", "0.24", "0.30"}));
  // A tick below one per mille: the integer tick would be 0 and every label 0.
  EXPECT_EQ(app::valueLabels(4), (Labels{"0.000", "0.001", "0.002", "0.002", "0.003", "0.004"}));
}

TEST(AxisTop, HeightsOfValues) {
  EXPECT_EQ(app::valueHeight(0.15, 520, 300), 260);
  EXPECT_EQ(app::valueHeight(0.05, 520, 50), 520);
  EXPECT_EQ(app::valueHeight(0.0, 520, 50), 0);
  EXPECT_EQ(app::valueHeight(1e30, 520, 1), 1 << 30);  // held, never an undefined conversion
}

TEST(AxisTop, ByModeFromTheMatrices) {
  GridFixture g(3, 4, 10);
  const app::ErrorNormalizers norm{1000, 400};
  // Mode 0: normalised maxima 0.03 give 30, raised to 50; 0.12 gives 120.
  g.record.lpErrors[2][1] = 30;
  EXPECT_EQ(app::axisTop(0, app::errorGrid(g.record), norm), 50);
  g.record.lpErrors[3][2] = 120;
  EXPECT_EQ(app::axisTop(0, app::errorGrid(g.record), norm), 120);
  // Mode 1 never below 490.
  EXPECT_EQ(app::axisTop(1, app::errorGrid(g.record), norm), 490);
  // Mode 2: m = (R + 2 * 2000) / (2R) = 200, sqrt(200 / 400) = 0.707.
  g.record.lpDetectionErrors[1][0] = 2000;
  EXPECT_EQ(app::axisTop(2, app::errorGrid(g.record), norm), 707);
  // Mode 3: sqrt(2000 / (3 * 400 * 10)) = 0.408.
  EXPECT_EQ(app::axisTop(3, app::errorGrid(g.record), norm), 408);
  for (int mode : {4, 5, 12, 13}) EXPECT_EQ(app::axisTop(mode, app::errorGrid(g.record), norm), 500) << mode;
}

TEST(AxisTop, ProductsOfLargeCellsAreTakenIn64Bits) {
  GridFixture g(1, 2, 1);
  g.record.lpErrors[1][0] = 2000000000;  // 1000 times it does not fit 32 bits
  EXPECT_EQ(app::axisTop(0, app::errorGrid(g.record), app::ErrorNormalizers{1000000, 1}), 2000000);
  // Where the 32-bit product fits, the same value.
  g.record.lpErrors[1][0] = 2000;
  EXPECT_EQ(app::axisTop(0, app::errorGrid(g.record), app::ErrorNormalizers{1000, 1}), 2000);
}

TEST(Normalizers, ZeroNormalisersStayAtOne) {
  EXPECT_EQ(app::errorNormalizers(30, 100, -20, 181, 20).restoring, 2 * 30 * 120);
  EXPECT_EQ(app::errorNormalizers(30, 100, -20, 181, 20).detection, 161 * 161);
  EXPECT_EQ(app::errorNormalizers(30, 100, -20, 20, 20).detection, 1);  // Tmax equal to the pulse length
  EXPECT_EQ(app::errorNormalizers(30, 0, 0, 181, 20).restoring, 1);     // an etalon without energy
  EXPECT_EQ(app::errorNormalizers(65535, 2000000000, -2000000000, 181, 20).restoring, 1);  // beyond 32 bits
}

TEST(Normalizers, AGridOfNoCountsReadsAsOne) {
  GridFixture g(1, 1, 0);
  g.record.wVariousPulses = 0;
  const app::ErrorGrid grid = app::errorGrid(g.record);
  EXPECT_EQ(grid.P, 1);
  EXPECT_EQ(grid.R, 1);
  g.record.repeats = 0x10003;  // the low 16 bits count
  EXPECT_EQ(app::errorGrid(g.record).R, 3);
}

}  // namespace
