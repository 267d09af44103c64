#include "engine/search/three_pass_sweep.h"

#include <algorithm>

#include "engine/search/best_kept_part.h"
#include "engine/search/chain_insertion.h"
#include "engine/search/kept_part_search.h"
#include "engine/search/search_candidates.h"
#include "engine/search/search_costs.h"
#include "engine/search/sliding_predecessor.h"
#include "engine/search/start_windows.h"
#include "engine/search/work_memory.h"
#include "engine/wrapping.h"

namespace engine::search {
namespace {

// One pass over a working set that extends chains: each start takes its cheapest predecessor s >= 0 with
// t - Tmax <= s <= t - Tmin whose Q is strictly below the start value (among equal costs the smallest s), or
// none. The pass visits its starts in ascending order and writes Q and back only at the start it visits, so
// the predecessor search slides along with it.
void extendingPass(const IntervalSet* set, const SweepArrays& arrays, std::int32_t startValue,
                   std::uint16_t Tmin, std::uint16_t Tmax) {
  SlidingPredecessor predecessors(arrays.Q, kEveryStart, startValue, Tmin, Tmax);
  forEachStart(set, [&](std::int32_t t) {
    const Predecessor best = predecessors.at(t);
    arrays.Q[t] = wrapAdd(best.value, arrays.G[t]);
    arrays.back[t] = best.start >= 0 ? best.start : kNoPredecessor;
  });
}

// The previous start of the chain at t, or -1 when the chain begins at t. A back pointer that does not name
// an earlier start (a code, or the initial value of a start no pass reached) ends the chain.
std::int32_t previousStart(const SweepArrays& arrays, std::int32_t t) {
  const std::int32_t back = arrays.back[t];
  return back >= 0 && back < t ? back : -1;
}

// The range of the best kept part at t, measured the first time a chain offered reads it.
void measureKeptRange(const SweepArrays& arrays, const Candidate* list, std::size_t count,
                      const std::int16_t* x, std::uint16_t L, std::int32_t t) {
  if (arrays.B[t] != kRangeToMeasure) return;
  const std::int32_t candidate = arrays.etalon != nullptr ? arrays.etalon[t] : 0;
  const KeptPart part =
      keptPartSearch().atStart(list, count, static_cast<std::size_t>(candidate), 1, x, t, L);
  arrays.B[t] = part.b;
  arrays.F[t] = part.f;
  if (arrays.etalon != nullptr) arrays.etalon[t] = list[candidate].number - 1;
}

}  // namespace

SweepArrays carveSweepArrays(WorkCarver& carver, std::uint32_t N, bool withEtalon) {
  SweepArrays arrays;
  arrays.G = carver.take<std::int32_t>(N);
  arrays.Q = carver.take<std::int32_t>(N);
  arrays.back = carver.take<std::int32_t>(N);
  if (withEtalon) arrays.etalon = carver.take<std::int32_t>(N);
  arrays.B = carver.take<std::int32_t>(N);
  arrays.F = carver.take<std::int32_t>(N);
  return arrays;
}

void initSweepArrays(const SweepArrays& arrays, std::uint32_t N, std::uint16_t L) {
  std::fill_n(arrays.G, N, kSweepSentinel);
  std::fill_n(arrays.Q, N, kSweepSentinel);
  std::fill_n(arrays.back, N, kSweepSentinel);
  if (arrays.etalon != nullptr) std::fill_n(arrays.etalon, N, 0);
  std::fill_n(arrays.B, N, 0);
  std::fill_n(arrays.F, N, static_cast<std::int32_t>(L) - 1);
}

void fillBestParts(platform::Window* owner, StartSets& sets, const SweepArrays& arrays, const Candidate* list,
                   std::size_t count, const std::int16_t* x, std::uint16_t L) {
  if (count == 0) return;
  forEachInterval(makeWorkingSet(owner, sets, WorkingSet::kAllStarts), [&](StartWindow starts) {
    keptPartSearch().overStarts(list, count, 0, count, x, starts, L,
                                KeptPartRows{arrays.G, arrays.etalon, nullptr, nullptr});
    std::fill(arrays.B + starts.lo, arrays.B + starts.hi + 1, kRangeToMeasure);
  });
}

void runThreePassSweep(platform::Window* owner, StartSets& sets, const SweepArrays& arrays,
                       std::uint16_t Tmin, std::uint16_t Tmax) {
  // Only a first pulse can take these starts, so a chain begins at each.
  forEachStart(makeWorkingSet(owner, sets, WorkingSet::kFirstOnly), [&](std::int32_t t) {
    arrays.Q[t] = arrays.G[t];
    arrays.back[t] = kChainBegins;
  });
  // A first pulse could stand here too: an earlier chain is extended only when its cost is negative.
  extendingPass(makeWorkingSet(owner, sets, WorkingSet::kShared), arrays, kSharedPredecessorStart, Tmin,
                Tmax);
  extendingPass(makeWorkingSet(owner, sets, WorkingSet::kLaterOnly), arrays, kSweepSentinel, Tmin, Tmax);
}

std::int32_t cheapestEnd(platform::Window* owner, StartSets& sets, const SweepArrays& arrays) {
  std::int32_t best = kSweepSentinel;
  forEachStart(makeWorkingSet(owner, sets, WorkingSet::kEnds), [&](std::int32_t t) {
    if (arrays.Q[t] < best) best = arrays.Q[t];
  });
  return best;
}

std::int32_t sweepChainLength(const SweepArrays& arrays, std::int32_t t) {
  std::int32_t K = 1;
  for (std::int32_t s = previousStart(arrays, t); s >= 0; s = previousStart(arrays, s)) ++K;
  return K;
}

void offerSweepChains(platform::Window* owner, StartSets& sets, const SweepArrays& arrays,
                      ChainsHeader& chains, const Candidate* list, std::size_t count, const std::int16_t* x,
                      std::uint16_t L, std::int16_t fixedEtalon) {
  forEachStart(makeWorkingSet(owner, sets, WorkingSet::kEnds), [&](std::int32_t end) {
    const std::int32_t K = sweepChainLength(arrays, end);
    const std::uint16_t place = reserveChainPlace(chains, arrays.Q[end], K);
    if (place >= chains.wMaxSize) return;
    std::int32_t t = end;
    for (std::int32_t k = K - 1; k >= 0; --k, t = previousStart(arrays, t)) {
      measureKeptRange(arrays, list, count, x, L, t);
      const auto etalon = fixedEtalon != 0 ? fixedEtalon : static_cast<std::int16_t>(arrays.etalon[t] + 1);
      chains.pulsesList[place][k] = etalon;
      chains.positionsList[place][k] = static_cast<std::int16_t>(t);
      chains.beginsList[place][k] = static_cast<std::int16_t>(arrays.B[t]);
      chains.endsList[place][k] = static_cast<std::int16_t>(arrays.F[t]);
    }
  });
}

}  // namespace engine::search
