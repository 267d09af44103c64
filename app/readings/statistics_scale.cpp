/*
 * Turns an error grid into the top of the statistics axis, rounds it, and places values and labels
 * on it. errorGrid and errorNormalizers are built first. axisTop picks one of four tops by mode,
 * roundedAxisTop turns that top into p, and valueHeight and valueLabels both scale by p.
 */
#include "app/readings/statistics_scale.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/readings/text_format.h"

namespace app {
namespace {

constexpr double kMostHeight = 1 << 30;

std::int32_t normalizerOrOne(std::int64_t value) {
  if (value <= 0 || value > std::numeric_limits<std::int32_t>::max()) return 1;
  return static_cast<std::int32_t>(value);
}

// Clamping to +-9e18, which lies inside the int64 range, keeps the conversion defined for
// infinities and huge values. NaN gives 0.
std::int64_t truncated(double v) {
  constexpr double kMost = 9.0e18;
  if (!(v == v)) return 0;  // NaN
  return static_cast<std::int64_t>(std::clamp(v, -kMost, kMost));
}

// The largest error of any pulse count over the restoring normaliser, in per mille, at least 50.
// Example: a largest error of 30 with normaliser 400 gives 75.
std::int64_t restoredComponentwiseTop(const ErrorGrid& g, const ErrorNormalizers& norm) {
  std::int64_t top = 0;
  for (std::int32_t j = 0; j < g.P; ++j) {
    std::int64_t largest = 0;
    for (std::int32_t k = 0; k < g.K; ++k) largest = std::max(largest, g.err(k, j));
    top = std::max(top, 1000 * largest / norm.restoring);
  }
  return std::max<std::int64_t>(top, 50);
}

// The worst noise level's mean normalised error over the pulse counts, in per mille, at least 490.
// Example: with P 4 and a worst sum of 1.2, the floor of 1.96 wins and gives 490.
std::int64_t restoredAggregateTop(const ErrorGrid& g, const ErrorNormalizers& norm) {
  double M = 0.0;
  for (std::int32_t k = 0; k < g.K; ++k) {
    double sum = 0.0;
    for (std::int32_t j = 0; j < g.P; ++j) sum += static_cast<double>(g.err(k, j)) / norm.restoring;
    M = std::max(M, sum);
  }
  M = std::max(M, 0.49 * g.P);
  return truncated(1000.0 * M / g.P);
}

std::int64_t detectionComponentwiseTop(const ErrorGrid& g, const ErrorNormalizers& norm) {
  double q = 0.3;
  for (std::int32_t j = 0; j < g.P; ++j) {
    std::int64_t largest = 0;
    for (std::int32_t k = 0; k < g.K; ++k) largest = std::max(largest, g.det(k, j));
    // The largest count over R, rounded half up. Example: 250 over R 100 gives (100 + 500) / 200 =
    // 3.
    const std::int64_t m = (g.R + 2 * largest) / (2 * g.R);
    q = std::max(q, std::sqrt(static_cast<double>(m) / norm.detection));
  }
  return truncated(1000.0 * q);
}

std::int64_t detectionAggregateTop(const ErrorGrid& g, const ErrorNormalizers& norm) {
  double D = 0.0;
  for (std::int32_t k = 0; k < g.K; ++k) {
    double sum = 0.0;
    for (std::int32_t j = 0; j < g.P; ++j) sum += static_cast<double>(g.det(k, j));
    D = std::max(D, sum);
  }
  // The worst row sum, taken per pulse count and per repeat, over the detection normaliser and
  // under a square root. It is at least 0.24, so the top is at least 240.
  const double q = std::sqrt(D / (static_cast<double>(g.P) * norm.detection * static_cast<double>(g.R)));
  return truncated(1000.0 * std::max(q, 0.24));
}

}  // namespace

ErrorGrid errorGrid(const simulation::RestoreErrorHeader& record) {
  ErrorGrid g{record};
  g.P = std::max<std::int32_t>(record.wVariousPulses, 1);
  g.K = std::max<std::int32_t>(record.wNoiseLevels, 1);
  // Repeats of 0x10000 keep low bits of 0 and so become 1.
  g.R = std::max<std::int64_t>(record.repeats & 0xFFFF, 1);
  return g;
}

ErrorNormalizers errorNormalizers(std::uint16_t wMaxPulses, std::int32_t E, std::int32_t Rmin,
                                  std::uint16_t Tmax, std::uint16_t L) {
  const std::int64_t spacing = static_cast<std::int64_t>(Tmax) - L;
  return ErrorNormalizers{normalizerOrOne(2 * std::int64_t{wMaxPulses} * (std::int64_t{E} - Rmin)),
                          normalizerOrOne(spacing * spacing)};
}

std::int64_t axisTop(std::int32_t mode, const ErrorGrid& grid, const ErrorNormalizers& norm) {
  switch (mode) {
    case 0:
      return restoredComponentwiseTop(grid, norm);
    case 1:
      return restoredAggregateTop(grid, norm);
    case 2:
      return detectionComponentwiseTop(grid, norm);
    case 3:
      return detectionAggregateTop(grid, norm);
    default:
      return 500;
  }
}

std::int64_t roundedAxisTop(std::int64_t top, bool fixedUpperBound, double upperBound) {
  if (fixedUpperBound && upperBound > 0) return std::max<std::int64_t>(truncated(1000.0 * upperBound), 1);
  std::int64_t p = 1;
  // p becomes ten to the digit count of top, 1000 for a top of 230, and the steps below then give
  // 500 and 250. A top of 0 leaves p at 1; the steps reduce it to 0 and the final max raises it
  // back to 1.
  for (std::int64_t t = top; t > 0 && p <= std::numeric_limits<std::int64_t>::max() / 10; t /= 10) p *= 10;
  if (5 * top <= p) p /= 5;
  if (2 * top <= p) p /= 2;
  if (2 * top <= p) p /= 2;
  return std::max<std::int64_t>(p, 1);
}

std::int32_t valueHeight(double v, std::int32_t gh, std::int64_t p) {
  // Example: v 0.1, gh 200 and p 250 give a height of 80.
  const double h = 1000.0 * v * gh / static_cast<double>(std::max<std::int64_t>(p, 1));
  if (!(h == h)) return 0;
  return static_cast<std::int32_t>(std::clamp(h, -kMostHeight, kMostHeight));
}

std::array<std::string, 6> valueLabels(std::int64_t p) {
  std::array<std::string, 6> labels;
  const int decimals = p < 50 ? 3 : 2;
  for (std::int64_t i = 0; i < 6; ++i) {
    // Whole ticks as the integer steps give them; a tick below one per mille keeps its fraction.
    const double value =
        p >= 5 ? static_cast<double>(i * (p / 5)) / 1000.0 : static_cast<double>(i * p) / 5000.0;
    labels[static_cast<std::size_t>(i)] = fixedDecimals(value, decimals);
  }
  return labels;
}

}  // namespace app
