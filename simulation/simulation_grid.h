// The checks a simulation grid must pass before a run touches anything: the divisions of the measures and
// rotations, the etalon the series are cut from, the per-pulse arrays and the tuples the task follows.
#pragma once

#include <cstdint>
#include <string>

#include "engine/pulse_header.h"
#include "engine/series_header.h"
#include "simulation/restore_error_header.h"

namespace simulation {

// Whether the run follows the series' pattern tuple (tuple series types and tuple detection) and whether the
// task recognises among the stored tuples.
bool followsPatternTuple(std::uint16_t seriesType, std::uint16_t task);
bool recognisesStoredTuples(std::uint16_t task);

struct GridRefusal {
  std::string text;  // empty: the grid is fine
  const char* caption = nullptr;
};

// The first fault of the grid, in this order: a series record, 1..65535 repeats, at least one required
// etalon and every one in 1..etalonCount, series sizes the maker accepts (with the first required etalon's
// length), at least one pulse count and one noise level, every pulse count among the possible counts of the
// series as it will be sized, a pattern tuple where one is followed, and stored tuples for tuple recognition.
GridRefusal simulationGridFault(const RestoreErrorHeader& record, std::uint16_t etalonCount,
                                const engine::PulseHeader* etalons, std::uint16_t n,
                                const std::uint16_t* requiredList, std::uint16_t seriesType,
                                std::uint16_t task, const engine::SeriesHeader* series);

}  // namespace simulation
