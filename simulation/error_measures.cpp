/*
 * Computes H, the sum of squared start errors over paired pulses, in 64 bits.
 */
#include "simulation/error_measures.h"

#include <algorithm>

namespace simulation {

std::int64_t squaredStartErrors(const engine::SeriesHeader& series, std::uint16_t detected, std::uint16_t C) {
  const std::uint16_t paired = std::min({C, detected, series.wMaxPulsesAlloc});
  std::int64_t H = 0;
  for (std::uint16_t m = 0; m < paired; ++m) {
    // Widened before subtracting, so neither difference nor square overflows.
    const std::int64_t error = std::int64_t{series.lpPositions[m]} - series.lpEstPositions[m];
    H += error * error;
  }
  return H;
}

}  // namespace simulation
