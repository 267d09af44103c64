// The per-repeat measures of the simulation and the cells they make, in 64 bits and stored saturated.
#pragma once

#include <cstdint>
#include <limits>

#include "engine/series_header.h"

namespace simulation {

constexpr std::int32_t saturate32(std::int64_t value) {
  if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

// H: the squared start errors of the first min(C, detected) pulses, the m-th true pulse paired with the m-th
// detected one (at most as many as the series' arrays hold).
std::int64_t squaredStartErrors(const engine::SeriesHeader& series, std::uint16_t detected, std::uint16_t C);

// The detection term of one repeat, 128 * H / C rounded half up: (256 * H + C) div (2 * C). C is at least 1.
constexpr std::int64_t detectionTerm(std::int64_t H, std::uint16_t C) {
  return (256 * H + C) / (2 * std::int64_t{C});
}

// The restoring cell: the mean of the R restoring errors summed in SG, rounded half up. R is at least 1.
constexpr std::int32_t restoringCell(std::int64_t SG, std::uint32_t R) {
  return saturate32((2 * SG + R) / (2 * std::int64_t{R}));
}

// The detection cell: the summed detection terms back at the scale of a squared start error.
constexpr std::int32_t detectionCell(std::int64_t SI) {
  return saturate32(SI / 128);
}

}  // namespace simulation
