// The vertical scale of the statistics graph: the normalisers of the error measures, the top of the axis by
// view mode, its rounding to 1, 2, 2.5 or 5 times a power of ten, the height of a value and the value labels.
//
// The products of cells and per-mille factors are taken in 64 bits: they give the 32-bit results wherever
// those fit, and large cells no longer wrap into a wrong axis.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "simulation/restore_error_header.h"

namespace app {

// The grid as the view reads it, each count at least 1 so that means and ratios are defined.
struct ErrorGrid {
  const simulation::RestoreErrorHeader& record;
  std::int32_t P = 1;  // pulse counts
  std::int32_t K = 1;  // noise levels
  std::int64_t R = 1;  // repeats per grid point (the low 16 bits of the record's)

  std::int64_t err(std::int32_t k, std::int32_t j) const { return record.lpErrors[k][j]; }
  std::int64_t det(std::int32_t k, std::int32_t j) const { return record.lpDetectionErrors[k][j]; }
  std::int64_t rec(std::int32_t k, std::int32_t j) const { return record.lpRecognitionErrors[k][j]; }
};
ErrorGrid errorGrid(const simulation::RestoreErrorHeader& record);

// The normalisers of one paint: the restoring one, 2 * wMaxPulses * (E - Rmin), and the detection one,
// (Tmax - L)^2. A normaliser that comes out 0 (or does not fit 32 bits) stays at 1, the value the work memory
// starts with, so that no curve divides by zero.
struct ErrorNormalizers {
  std::int32_t restoring = 1;
  std::int32_t detection = 1;
};
ErrorNormalizers errorNormalizers(std::uint16_t wMaxPulses, std::int32_t E, std::int32_t Rmin,
                                  std::uint16_t Tmax, std::uint16_t L);

// The top of the axis in per mille before rounding.
std::int64_t axisTop(std::int32_t statViewMode, const ErrorGrid& grid, const ErrorNormalizers& norm);

// The rounded top p (at least 1); a fixed upper bound above 0 replaces it by trunc(1000 * bound).
std::int64_t roundedAxisTop(std::int64_t top, bool fixedUpperBound, double upperBound);

// The height of value v (1 standing for 1000 per mille) above the graph's bottom line: trunc(1000 v gh / p),
// held within +-2^30 so that any value has a position.
std::int32_t valueHeight(double v, std::int32_t gh, std::int64_t p);

// The labels 0 .. 5 ticks of p / 5: "%.3f" below 50, "%.2f" otherwise. An axis whose tick is below one per
// mille keeps the fraction of the tick instead of dropping it.
std::array<std::string, 6> valueLabels(std::int64_t p);

}  // namespace app
