/*
 * Finds the cheapest chain of M pulse starts by dynamic programming. Row r holds, for each start t
 * in pulse r's window, the cheapest previous-row cost between t - Tmax and t - Tmin plus the cost
 * of the best kept etalon part at t. runPulseRecursion fills the rows from pulse 0 upward, because
 * each row reads the one before it, and then picks the cheapest last start. readChain walks back
 * through the same costs to recover the starts and reads each pulse's kept part and etalon from
 * the range and etalon rows. RecursionWork must be allocated before either of them runs.
 */
#include "engine/pulse_recursion.h"

#include <algorithm>

#include "engine/wrapping.h"

namespace engine::search {
namespace {

// A start of -1 means no previous start lay in range; the value then stays the sentinel.
struct Predecessor {
  std::int32_t value = kPredecessorSentinel;
  std::int32_t start = -1;
};

// The cheapest start s of the previous pulse with t - Tmax <= s <= t - Tmin inside its window; the smallest s
// wins among equal costs. Only costs below the sentinel count, unless anyCost: then the first start in range
// is taken whatever its cost, so that a range that meets the window always yields a start.
Predecessor bestPredecessor(const std::int32_t* previousCosts, StartWindow previous, std::int32_t t,
                            std::uint16_t Tmin, std::uint16_t Tmax, bool anyCost = false) {
  Predecessor best;
  // Example: t = 100, Tmin = 10, Tmax = 30 and a previous window of 75 to 95 scan s = 75 to 90; a
  // previous window ending at 60 puts from above to, and no start is found.
  const std::int32_t from = std::max(t - static_cast<std::int32_t>(Tmax), previous.lo);
  const std::int32_t to = std::min(t - static_cast<std::int32_t>(Tmin), previous.hi);
  for (std::int32_t s = from; s <= to; ++s) {
    if (previousCosts[s] < best.value || (anyCost && best.start < 0)) best = Predecessor{previousCosts[s], s};
  }
  return best;
}

void fillRow(const PulseProblem& problem, const PulseRows& rows, std::int32_t r) {
  const StartWindow window = problem.windows.at(r);
  const StartWindow previous = r > 0 ? problem.windows.at(r - 1) : StartWindow{};
  const PulseCandidates& candidates = problem.candidates;
  const std::size_t first = candidates.firstFor(r);
  std::int32_t* cost = rows.cost[r];
  std::int32_t* range = rows.range[r];
  std::int32_t* etalon = rows.etalon != nullptr ? rows.etalon[r] : nullptr;
  for (std::int32_t t = window.lo; t <= window.hi; ++t) {
    // The first pulse has no predecessor and adds nothing to its part's cost.
    std::int32_t predecessor = 0;
    if (r > 0) predecessor = bestPredecessor(rows.cost[r - 1], previous, t, problem.Tmin, problem.Tmax).value;
    const KeptPart part =
        bestKeptPart(candidates.list, candidates.size, first, candidates.count, problem.x, t, problem.L);
    cost[t] = wrapAdd(predecessor, part.cost);
    // Each range row is 2N wide, with b at t and f at N + t, which readChain reads back through
    // keptBegin and keptEnd.
    range[t] = part.b;
    range[rows.N + t] = part.f;
    // Stored 0-based; readChain adds the 1 back.
    if (etalon != nullptr) etalon[t] = candidates.list[part.candidate].number - 1;
  }
}

}  // namespace

PulseProblem pulseProblem(const SeriesHeader& series, std::uint16_t Tmin, std::uint16_t Tmax,
                          std::int32_t M) {
  PulseProblem problem;
  problem.x = series.lpNoisyData;
  problem.L = series.wImpulseSize;
  problem.Tmin = Tmin;
  problem.Tmax = Tmax;
  problem.M = M;
  problem.windows = WindowSource{nullptr, series.dwSeriesSize, series.wImpulseSize, Tmin, Tmax, M};
  return problem;
}

RecursionEnd runPulseRecursion(const PulseProblem& problem, const PulseRows& rows) {
  for (std::int32_t r = 0; r < problem.M; ++r) fillRow(problem, rows, r);
  RecursionEnd end;
  // Row M - 1 is read, so M must be at least 1; strict < keeps the smallest t among equal end
  // costs.
  const StartWindow last = problem.windows.at(problem.M - 1);
  const std::int32_t* cost = rows.cost[problem.M - 1];
  for (std::int32_t t = last.lo; t <= last.hi; ++t) {
    if (cost[t] < end.cost) end = RecursionEnd{cost[t], t};
  }
  return end;
}

bool backTrackStarts(const PulseProblem& problem, const PulseRows& rows, std::int32_t end,
                     std::int16_t* starts) {
  if (end < 0) return false;
  // Starts are written from the last pulse back, so a false return can leave the later starts
  // already written.
  starts[problem.M - 1] = static_cast<std::int16_t>(end);
  std::int32_t next = end;
  for (std::int32_t r = problem.M - 2; r >= 0; --r) {
    // The same choice as the forward pass whenever some start in range costs less than the sentinel. Where
    // every one costs that much or more, the forward pass added the sentinel in place of a predecessor, yet
    // the chain still has a pulse there: the cheapest of those starts.
    const Predecessor found =
        bestPredecessor(rows.cost[r], problem.windows.at(r), next, problem.Tmin, problem.Tmax, true);
    // Only a range that misses the previous window entirely stops the walk.
    if (found.start < 0) return false;
    next = found.start;
    starts[r] = static_cast<std::int16_t>(next);
  }
  return true;
}

bool readChain(const PulseProblem& problem, const PulseRows& rows, std::int32_t end, RecursionWork& work) {
  if (!backTrackStarts(problem, rows, end, work.starts)) return false;
  for (std::int32_t r = 0; r < problem.M; ++r) {
    const std::int32_t t = work.starts[r];
    work.begins[r] = keptBegin(rows, r, t);
    work.ends[r] = keptEnd(rows, r, t);
    if (rows.etalon != nullptr) work.etalons[r] = static_cast<std::int16_t>(rows.etalon[r][t] + 1);
  }
  return true;
}

void RecursionWork::carveRowTable(WorkCarver& carver) {
  // Pointer tables: a cost, a range and an optional etalon row pointer for each pulse, a prefix
  // row pointer and a Candidate for each candidate, then the six int16 chain arrays with one entry
  // per pulse.
  const auto pulses = static_cast<std::uint64_t>(layout_.pulses);
  costRows_ = carver.take<std::int32_t*>(pulses);
  rangeRows_ = carver.take<std::int32_t*>(pulses);
  etalonRows_ = layout_.etalonRows ? carver.take<std::int32_t*>(pulses) : nullptr;
  prefixRows_ = carver.take<std::int32_t*>(layout_.candidates);
  candidates_ = carver.take<Candidate>(layout_.candidates);
  std::int16_t** chain[] = {&etalons, &starts, &begins, &ends, &tupleFirst, &tupleLast};
  for (std::int16_t** array : chain) *array = carver.take<std::int16_t>(pulses);
}

// Runs twice with the same layout: first with a measuring carver to total the size, then on the
// allocated block with assign set, so both passes must take the same pieces in the same order.
// Example: 3 pulses, N = 1000, 2 candidates, L = 20 and no etalon rows take 3 × (1000 + 2000) + 2
// × 21 = 9042 int32 values.
void RecursionWork::carveDataBlock(WorkCarver& carver, bool assign) {
  const std::uint64_t N = layout_.N;
  for (std::int32_t r = 0; r < layout_.pulses; ++r) {
    std::int32_t* cost = carver.take<std::int32_t>(N);
    std::int32_t* range = carver.take<std::int32_t>(2 * N);
    if (!assign) continue;
    costRows_[r] = cost;
    rangeRows_[r] = range;
  }
  for (std::int32_t r = 0; r < layout_.pulses && layout_.etalonRows; ++r) {
    std::int32_t* etalon = carver.take<std::int32_t>(N);
    if (assign) etalonRows_[r] = etalon;
  }
  for (std::size_t j = 0; j < layout_.candidates; ++j) {
    // L + 1 entries, since a prefix over all L samples needs index L.
    std::int32_t* prefix = carver.take<std::int32_t>(std::uint64_t{layout_.L} + 1);
    if (assign) prefixRows_[j] = prefix;
  }
}

bool RecursionWork::allocate(platform::Window* owner, const RecursionLayout& layout) {
  // Stored first because both carving functions size everything from layout_.
  layout_ = layout;
  rowTable_ = allocateCarved(owner, layout.rowTableName, false, [this](WorkCarver& c) { carveRowTable(c); });
  if (rowTable_ == nullptr) return false;
  WorkCarver measure;
  carveDataBlock(measure, false);
  dataBlock_ = allocateWork(measure.size(), layout.zeroed);
  if (dataBlock_ == nullptr) {
    reportWorkMemoryFailure(owner, layout.dataBlockName);
    // The row table is released as well, so a failed allocate keeps no memory.
    release();
    return false;
  }
  WorkCarver carve(dataBlock_);
  carveDataBlock(carve, true);
  return true;
}

void RecursionWork::release() {
  releaseWork(dataBlock_);
  releaseWork(rowTable_);
  // Both pointers are nulled, so a later release does not pass the freed blocks again.
  dataBlock_ = rowTable_ = nullptr;
}

}  // namespace engine::search
