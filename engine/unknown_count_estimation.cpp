// The search for a pulse count to be found: every pulse any etalon of a list, the count following from the
// cheapest chain over all end positions.
#include "engine/search/chain_insertion.h"
#include "engine/search/detected_pulses.h"
#include "engine/search/run_refusal.h"
#include "engine/search/search_candidates.h"
#include "engine/search/start_sets.h"
#include "engine/search/three_pass_sweep.h"
#include "engine/search/work_memory.h"
#include "engine/searches.h"

namespace engine {

std::int32_t getPulseEstUnknownCount(platform::Window* owner, const PulseHeader* etalons,
                                     std::uint16_t listCount, const std::uint16_t* list, std::uint16_t Tmin,
                                     std::uint16_t Tmax, std::uint16_t level, ChainsHeader* chains,
                                     SeriesHeader* series) {
  if (list == nullptr) listCount = 0;  // a missing list names no candidate
  using namespace search;
  if (refuseRun(owner, "getPulseEstUnknownCount", series, chains,
                SearchLimits{ChainCountKind::kUnknownCount, Tmin, Tmax, true})) {
    return 0;
  }
  const std::uint16_t L = series->wImpulseSize;
  const std::uint32_t N = series->dwSeriesSize;
  // Released in reverse order on every way out: the start sets, the data block, the row table.
  WorkBlocks work;
  CandidateTables tables;
  SweepArrays arrays;
  if (!work.add(owner, "EtalonsPartialEnergyFromBeginning", false,
                [&](WorkCarver& c) { tables.carveTable(c, listCount); }) ||
      !work.add(owner, "indexes", true, [&](WorkCarver& c) {
        tables.carveRows(c, listCount, L);
        arrays = carveSweepArrays(c, N, true);
      })) {
    return 0;
  }
  StartSets sets;
  if (!buildStartSets(owner, *series, Tmin, Tmax, sets)) return 0;
  const std::size_t usable = tables.addUsable(etalons, list, listCount, listCount, L, level);
  resetChains(*chains, 0, 0, series->wMaxPulses, true);
  initSweepArrays(arrays, N, L);
  if (usable > 0) {
    fillBestParts(owner, sets, arrays, tables.candidates, usable, series->lpNoisyData, L);
    runThreePassSweep(owner, sets, arrays, Tmin, Tmax);
    offerSweepChains(owner, sets, arrays, *chains, tables.candidates, usable, series->lpNoisyData, L, 0);
  }
  const bool found = chains->wPretenders > 0;
  chains->wSeekingPulsesQuantity = found ? static_cast<std::uint16_t>(chains->pulsesQuantity[0]) : 0;
  if (found) {
    writeDetectedFromPretender(*series, *chains, 0, chains->wSeekingPulsesQuantity);
  } else {
    series->wEstQuantity = 0;
  }
  return 1;
}

}  // namespace engine
