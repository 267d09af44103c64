// The energy and correlation values the statistics view prints and scales its curves by: the energy of the
// series' etalon, its smallest squared sample, and the extreme correlations of the etalons the run had to
// tell apart.
#pragma once

#include <cstdint>
#include <span>

#include "engine/pulse_header.h"
#include "engine/series_header.h"
#include "simulation/restore_error_header.h"

namespace app {

// Signed 32-bit sums (wrapping) over the first L samples; samples an etalon does not hold count as 0.
std::int32_t etalonEnergy(const engine::PulseHeader& etalon, std::uint16_t L);
std::int32_t smallestSquaredSample(const engine::PulseHeader& etalon, std::uint16_t L);

// c(t) = sum over i < L of x[i + t] * y[i] for t = -L..L, x outside 0..L-1 counting as 0; the smallest and
// the largest of them and 0.
struct CorrelationRange {
  std::int32_t low = 0;
  std::int32_t high = 0;
};
CorrelationRange correlationRange(const engine::PulseHeader& x, const engine::PulseHeader& y,
                                  std::uint16_t L);

struct EtalonEnergies {
  std::int32_t E = 0;
  std::int32_t m2 = 0;
  std::int32_t Rmin = 0;
  std::int32_t Rmax = 0;
};

// What the values are taken from: etalon numbers, looked up in the etalon table of a series record.
struct EnergyEtalons {
  const engine::SeriesHeader& table;  // its lpPulsesList is the table the numbers name
  std::int32_t seriesEtalon = 0;      // the series' etalon (that of its first pulse); 0 for none
  std::uint16_t L = 0;                // the pulse length the sums run over
  std::uint16_t n = 0;                // the required list
  const std::uint16_t* list = nullptr;
  std::span<const simulation::RunTuple> tuples;  // the stored pattern tuples
  bool tupleCase = false;                        // tuple recognition on a tuple series
};

// Outside the tuple case: E and m2 of the series' etalon, Rmin of the first two required etalons (the first
// with itself for one), Rmax 0. In the tuple case E is the largest energy of a stored tuple's member and the
// range covers every pair of members of two different tuples. Entries that name no etalon of the table fall
// back to the series' etalon; with no etalon at all every value is 0.
EtalonEnergies etalonEnergies(const EnergyEtalons& etalons);

}  // namespace app
