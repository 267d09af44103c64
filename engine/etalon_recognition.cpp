// Recognition of the one etalon of a list that makes the series: each entry is tried as the only candidate
// and the entry of the cheapest chain wins.
#include <algorithm>

#include "engine/search/chain_insertion.h"
#include "engine/search/detected_pulses.h"
#include "engine/search/pulse_recursion.h"
#include "engine/search/run_refusal.h"
#include "engine/search/search_candidates.h"
#include "engine/search/search_costs.h"
#include "engine/search/start_sets.h"
#include "engine/search/three_pass_sweep.h"
#include "engine/search/work_memory.h"
#include "engine/searches.h"

namespace engine {
namespace {

using namespace search;

// The known-count work of one entry: the pretender offered for it (its etalon numbers, zero starts and kept
// ranges) and the entry's prefix energies.
struct EntryTables {
  std::int16_t* etalons = nullptr;
  std::int16_t* zeros = nullptr;
  std::int32_t* prefix = nullptr;
};

// Offers an entry's pretender: M pulses of its etalon with zero starts and kept ranges, which only the
// entries that are the cheapest so far replace by their read-back chain. Returns its place, the record's
// capacity when it was dropped.
std::uint16_t offerZeroPositionChain(ChainsHeader& chains, std::int32_t cost, std::int32_t M,
                                     std::int16_t number, const EntryTables& tables) {
  std::fill_n(tables.etalons, M, number);
  return insertChain(chains, cost, M, tables.etalons, tables.zeros, tables.zeros, tables.zeros);
}

// The read-back chain of the cheapest entry so far: its starts and kept ranges become the detected ones and
// replace the zero positions of its pretender, when the record kept it.
void keepReadBackChain(const TupleChain& chain, SeriesHeader& series, ChainsHeader* chains,
                       std::uint16_t place) {
  const std::int32_t M = chain.K;
  std::copy_n(chain.starts, M, series.lpEstPositions);
  std::copy_n(chain.begins, M, series.lpEstBegins);
  std::copy_n(chain.ends, M, series.lpEstEnds);
  if (chains == nullptr || place >= chains->wMaxSize) return;
  std::copy_n(chain.starts, M, chains->positionsList[place]);
  std::copy_n(chain.begins, M, chains->beginsList[place]);
  std::copy_n(chain.ends, M, chains->endsList[place]);
}

// The per-start block of the sweep of one entry, carved into arrays; its failure is not reported.
void* allocateSweepBlock(std::uint32_t N, SweepArrays& arrays) {
  WorkCarver measure;
  carveSweepArrays(measure, N, false);
  void* block = allocateWork(measure.size(), false);
  if (block != nullptr) {
    WorkCarver carve(block);
    arrays = carveSweepArrays(carve, N, false);
  }
  return block;
}

}  // namespace

std::uint16_t recognizeEtalonUnknownCount(platform::Window* owner, const PulseHeader* etalons,
                                          std::uint16_t listCount, const std::uint16_t* list,
                                          std::uint16_t Tmin, std::uint16_t Tmax, std::uint16_t level,
                                          ChainsHeader* chains, SeriesHeader* series) {
  if (list == nullptr) listCount = 0;  // a missing list names no candidate
  if (refuseRun(owner, "recognizeEtalonUnknownCount", series, chains,
                SearchLimits{ChainCountKind::kUnknownCount, Tmin, Tmax, true})) {
    return 0;
  }
  const std::uint16_t L = series->wImpulseSize;
  const std::uint32_t N = series->dwSeriesSize;
  // Released in reverse order on every way out: the per-start block, the start sets, the prefix energies.
  std::int32_t* prefix = nullptr;
  WorkBlocks indexes;
  if (!indexes.add(owner, "indexes", false,
                   [&](WorkCarver& c) { prefix = c.take<std::int32_t>(std::uint64_t{L} + 1); })) {
    return 0;
  }
  StartSets sets;
  if (!buildStartSets(owner, *series, Tmin, Tmax, sets)) return 0;
  resetChains(*chains, series->wImpulseQuantity, 0, 0, false);
  // Without its per-start block the run offers no chain; this failure is not reported.
  SweepArrays arrays;
  const WorkBlock perStart(allocateSweepBlock(N, arrays));
  std::int32_t best = kWinnerSentinel;
  std::int32_t recognised = -1;
  for (std::uint16_t e = 0; e < listCount && perStart.get() != nullptr; ++e) {
    const std::int32_t number = list[e];
    if (!usableEtalon(etalons, number, L)) continue;
    const Candidate candidate = makeCandidate(etalons, number, L, level, prefix);
    initSweepArrays(arrays, N, L);
    fillBestParts(owner, sets, arrays, &candidate, 1, series->lpNoisyData, L);
    runThreePassSweep(owner, sets, arrays, Tmin, Tmax);
    const std::int32_t cost = cheapestEnd(owner, sets, arrays);
    if (cost < best) {
      best = cost;
      recognised = number;
    }
    offerSweepChains(owner, sets, arrays, *chains, &candidate, 1, series->lpNoisyData, L,
                     static_cast<std::int16_t>(number));
    if (chains->wPretenders > 0)
      chains->wSeekingPulsesQuantity = static_cast<std::uint16_t>(chains->pulsesQuantity[0]);
  }
  // Pretender 0 is the recognised etalon's chain at its best end; without a winner nothing is detected.
  if (recognised >= 0 && chains->wPretenders > 0) {
    writeDetectedFromPretender(*series, *chains, 0, chains->wSeekingPulsesQuantity);
  } else {
    series->wEstQuantity = 0;
  }
  return static_cast<std::uint16_t>(recognised);
}

std::int32_t recognizeEtalonKnownCount(platform::Window* owner, const PulseHeader* etalons,
                                       std::uint16_t listCount, const std::uint16_t* list, std::uint16_t Tmin,
                                       std::uint16_t Tmax, std::uint16_t level, ChainsHeader* chains,
                                       SeriesHeader* series) {
  if (list == nullptr) listCount = 0;  // a missing list names no candidate
  if (refuseRun(owner, "recognizeEtalonKnownCount", series, chains,
                SearchLimits{ChainCountKind::kKnownCount, Tmin, Tmax, false})) {
    return -1;
  }
  const std::int32_t M = series->wImpulseQuantity;
  const std::uint16_t L = series->wImpulseSize;
  // Released in reverse order on every way out: the recursion's two blocks, then the entry tables.
  EntryTables tables;
  WorkBlocks indexes;
  if (!indexes.add(owner, "indexes", true, [&](WorkCarver& c) {
        tables.etalons = c.take<std::int16_t>(static_cast<std::uint64_t>(M));
        tables.zeros = c.take<std::int16_t>(static_cast<std::uint64_t>(M));
        tables.prefix = c.take<std::int32_t>(std::uint64_t{L} + 1);
      })) {
    return -1;
  }
  RecursionLayout layout;
  layout.pulses = M;
  layout.N = series->dwSeriesSize;
  layout.L = L;
  RecursionWork work;
  if (!work.allocate(owner, layout)) return -1;
  const auto pulses = static_cast<std::uint16_t>(M);
  if (chains != nullptr) resetChains(*chains, pulses, pulses, pulses, true);
  std::int32_t best = kWinnerSentinel;
  std::int32_t recognised = -1;
  PulseProblem problem = pulseProblem(*series, Tmin, Tmax, M);
  problem.windows.stored = series;
  for (std::uint16_t e = 0; e < listCount; ++e) {
    const std::int32_t number = list[e];
    if (!usableEtalon(etalons, number, L)) continue;
    const Candidate candidate = makeCandidate(etalons, number, L, level, tables.prefix);
    problem.candidates = PulseCandidates{&candidate, 1, 1, 0, false};
    const RecursionEnd end = runPulseRecursion(problem, work.rows());
    const std::uint16_t place =
        chains != nullptr
            ? offerZeroPositionChain(*chains, end.cost, M, static_cast<std::int16_t>(number), tables)
            : 0;
    // Only a chain cheaper than every earlier entry's is read back; one whose rows hold no chain cannot win.
    if (!(end.cost < best) || !readChain(problem, work.rows(), end.end, work)) continue;
    best = end.cost;
    recognised = number;
    keepReadBackChain(work.chain, *series, chains, place);
  }
  if (recognised >= 0) std::fill_n(series->lpEstEtalonNumbers, M, static_cast<std::int16_t>(recognised));
  series->wEstQuantity = recognised >= 0 ? pulses : 0;
  return recognised;
}

}  // namespace engine
