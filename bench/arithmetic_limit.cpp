#include "bench/arithmetic_limit.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

#include "engine/pulse_header.h"
#include "engine/search/start_sets.h"
#include "engine/search/start_windows.h"
#include "engine/series_header.h"
#include "engine/series_limits.h"

namespace arithmetic_limit {
namespace {

using search_runs::Problem;
using search_runs::Search;

constexpr int kRounds = 20;

template <class Kernel>
double fastestNanoseconds(Kernel&& kernel) {
  double fastest = 0;
  for (int round = 0; round < kRounds; ++round) {
    const auto begin = std::chrono::steady_clock::now();
    kernel();
    const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - begin;
    if (round == 0 || spent.count() < fastest) fastest = spent.count();
  }
  return fastest;
}

// Dot products of 20 samples at 4096 starts, built for the widest instruction set the core runs, as the
// engine's lanes are.
__attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default"), noinline)) void dotProducts(
    const std::int16_t* p, const std::int16_t* x, std::int32_t* out, int starts) {
  for (int t = 0; t < starts; ++t) {
    std::int32_t sum = 0;
    for (int k = 0; k < 20; ++k) sum += std::int32_t{p[k]} * x[t + k];
    out[t] = sum;
  }
}

// A row of cells as a forward pass needs them at the least: the least cost of every range of W starts from
// the minima of blocks of W starts, taken from their start and from their end in one sequential pass each,
// then the lesser of two looked up plus the part's cost.
__attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default"), noinline)) void cellRow(
    const std::int32_t* costs, const std::int32_t* part, std::int32_t* fromStart, std::int32_t* toEnd,
    std::int32_t* out, int starts, int W) {
  for (int start = 0; start + W <= starts; start += W) {
    std::int32_t head = costs[start];
    std::int32_t tail = costs[start + W - 1];
    for (int i = 0; i < W; ++i) {
      fromStart[start + i] = head = std::min(head, costs[start + i]);
      toEnd[start + W - 1 - i] = tail = std::min(tail, costs[start + W - 1 - i]);
    }
  }
  for (int t = W; t < starts; ++t) out[t] = std::min(toEnd[t - W], fromStart[t - 1]) + part[t];
}

std::uint64_t windowStarts(const Problem& pr, std::int32_t M, std::int32_t r) {
  const engine::search::StartWindow window =
      engine::search::computedWindow(static_cast<std::uint32_t>(pr.x.size()), pr.L, pr.Tmin, pr.Tmax, M, r);
  return window.empty() ? 0 : static_cast<std::uint64_t>(window.hi - window.lo + 1);
}

// The cells of one recursion over a chain of M pulses.
std::uint64_t recursionCells(const Problem& pr, std::int32_t M) {
  std::uint64_t cells = 0;
  for (std::int32_t r = 0; r < M; ++r) cells += windowStarts(pr, M, r);
  return cells;
}

engine::PulseCountLimits possibleCounts(const Problem& pr) {
  return engine::pulseCountLimits(pr.L, pr.Tmin, pr.Tmax, static_cast<std::uint32_t>(pr.x.size()));
}

std::uint64_t everyCountCells(const Problem& pr) {
  const engine::PulseCountLimits counts = possibleCounts(pr);
  std::uint64_t cells = 0;
  for (std::int32_t M = counts.wMinPulses; M <= counts.wMaxPulses; ++M) cells += recursionCells(pr, M);
  return cells;
}

// The cells of the forward pass of a search for a count to be found: the hull of the starts each pulse index
// can take over every count.
std::uint64_t startSetCells(const Problem& pr) {
  const engine::PulseCountLimits counts = possibleCounts(pr);
  const auto N = static_cast<std::uint32_t>(pr.x.size());
  std::uint64_t cells = 0;
  for (std::int32_t r = 0; r < counts.wMaxPulses; ++r) {
    engine::search::StartWindow hull;
    for (std::int32_t M = std::max<std::int32_t>(counts.wMinPulses, r + 1); M <= counts.wMaxPulses; ++M) {
      const engine::search::StartWindow window =
          engine::search::computedWindow(N, pr.L, pr.Tmin, pr.Tmax, M, r);
      if (window.empty()) continue;
      hull = hull.empty()
                 ? window
                 : engine::search::StartWindow{std::min(hull.lo, window.lo), std::max(hull.hi, window.hi)};
    }
    cells += hull.empty() ? 0 : static_cast<std::uint64_t>(hull.hi - hull.lo + 1);
  }
  return cells;
}

// The starts of the working sets the sweep for a count to be found passes over, taken from the start sets the
// searches build for this series record and spacing.
struct SweptStarts {
  std::uint64_t firstOnly = 0;
  std::uint64_t shared = 0;
  std::uint64_t laterOnly = 0;
  std::uint64_t maxPulses = 0;  // of the series record, which bounds the tuple detection's layers
};

SweptStarts sweptStarts(const Problem& pr) {
  using namespace engine::search;
  engine::SeriesHeader* series =
      engine::getCutOffSeriesHeader(nullptr, engine::kEtalonCount, pr.L, pr.seriesTmin, pr.seriesTmax,
                                    static_cast<std::uint32_t>(pr.x.size()), nullptr);
  SweptStarts swept;
  if (series == nullptr) return swept;
  series->wImpulseSize = pr.L;
  {
    StartSets sets;
    if (buildStartSets(nullptr, *series, pr.Tmin, pr.Tmax, sets)) {
      const auto size = [&](WorkingSet which) {
        std::uint64_t starts = 0;
        forEachInterval(makeWorkingSet(nullptr, sets, which),
                        [&](StartWindow w) { starts += static_cast<std::uint64_t>(w.hi - w.lo + 1); });
        return starts;
      };
      swept = {size(WorkingSet::kFirstOnly), size(WorkingSet::kShared), size(WorkingSet::kLaterOnly),
               series->wMaxPulses};
    }
  }
  engine::freeSeriesHeader(nullptr, series);
  return swept;
}

// The cells of the three passes over one candidate set: one per start each pass visits.
std::uint64_t sweepCells(const SweptStarts& swept) {
  return swept.firstOnly + swept.shared + swept.laterOnly;
}

// The cells of the tuple detection's passes: the first pass writes layer 0 only, the others every layer.
std::uint64_t layeredSweepCells(const SweptStarts& swept, std::size_t tupleLength) {
  const std::uint64_t layers = std::min<std::uint64_t>(tupleLength, swept.maxPulses);
  return swept.firstOnly + layers * (swept.shared + swept.laterOnly);
}

std::uint64_t shiftsOf(const Problem& pr, std::size_t tupleLength) {
  return pr.proceedingMode == 1 ? 1 : tupleLength;
}

}  // namespace

Rates measureRates() {
  constexpr int kStarts = 4096;
  std::vector<std::int16_t> x(kStarts + 20);
  std::vector<std::int16_t> p(20);
  for (std::size_t i = 0; i < x.size(); ++i) x[i] = static_cast<std::int16_t>(i * 7919 % 2001 - 1000);
  for (std::size_t k = 0; k < p.size(); ++k) p[k] = static_cast<std::int16_t>(k * 131 % 901 - 450);
  std::vector<std::int32_t> out(kStarts);
  std::vector<std::int32_t> costs(kStarts), part(kStarts), fromStart(kStarts), toEnd(kStarts);
  for (int t = 0; t < kStarts; ++t) {
    costs[static_cast<std::size_t>(t)] = t * 37 % 1009;
    part[static_cast<std::size_t>(t)] = t % 17;
  }
  constexpr int kRange = 142;  // Tmax - Tmin + 1 at the defaults
  constexpr int kCells = kStarts / kRange * kRange;
  Rates rates;
  rates.nanosecondsPerMultiplyAdd =
      fastestNanoseconds([&] { dotProducts(p.data(), x.data(), out.data(), kStarts); }) / (kStarts * 20.0);
  rates.nanosecondsPerCell =
      fastestNanoseconds([&] {
        cellRow(costs.data(), part.data(), fromStart.data(), toEnd.data(), out.data(), kCells, kRange);
      }) /
      kCells;
  return rates;
}

Work leastWork(Search search, const Problem& pr) {
  const auto starts = static_cast<std::uint64_t>(pr.x.size() - pr.L + 1);
  const std::uint64_t partWork = starts * pr.L;  // one candidate's whole etalon at every start
  const std::uint64_t list = pr.list.size();
  const std::uint64_t tuples = pr.tuples.size();
  const std::size_t first = pr.tuples.empty() ? 0 : pr.tuples[0].size();
  std::uint64_t members = 0;
  std::uint64_t shifts = 0;
  for (const auto& tuple : pr.tuples) {
    members += tuple.size();
    shifts += shiftsOf(pr, tuple.size());
  }
  switch (search) {
    case Search::kPulseEstKnownCount:
      return {list * partWork, recursionCells(pr, pr.pulses)};
    case Search::kTuplesEstKnownCount:
      return {first * partWork, shiftsOf(pr, first) * recursionCells(pr, pr.pulses)};
    case Search::kTuplesEstEachCount:
      return {first * partWork, shiftsOf(pr, first) * everyCountCells(pr)};
    case Search::kPulseEstUnknownCount:
      return {list * partWork, sweepCells(sweptStarts(pr))};
    case Search::kRecognizeEtalonKnownCount:
      return {list * partWork, list * recursionCells(pr, pr.pulses)};
    case Search::kRecognizeEtalonUnknownCount:
      return {list * partWork, list * sweepCells(sweptStarts(pr))};
    case Search::kTuplesDetection:
      return {first * partWork, layeredSweepCells(sweptStarts(pr), first)};
    case Search::kRecognizeTupleKnownCount:
      return {members * partWork, shifts * recursionCells(pr, pr.pulses)};
    case Search::kRecognizeTupleUnknownCount:
      return {members * partWork, tuples * startSetCells(pr)};
    case Search::kRecognizeTupleEachCount:
      return {members * partWork, shifts * everyCountCells(pr)};
  }
  return {};
}

double milliseconds(const Work& work, const Rates& rates) {
  return (static_cast<double>(work.multiplyAdds) * rates.nanosecondsPerMultiplyAdd +
          static_cast<double>(work.cells) * rates.nanosecondsPerCell) /
         1e6;
}

}  // namespace arithmetic_limit
