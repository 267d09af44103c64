#include "engine/search/pulse_recursion.h"

#include <algorithm>

#include "engine/search/kept_part_search.h"
#include "engine/search/sliding_predecessor.h"
#include "engine/wrapping.h"
#include "platform/allocation.h"

namespace engine::search {
namespace {

// The cheapest start s of the previous pulse with t - Tmax <= s <= t - Tmin inside its window; the smallest s
// wins among equal costs. Only costs below the sentinel count, unless anyCost: then the first start in range
// is taken whatever its cost, so that a range that meets the window always yields a start.
Predecessor bestPredecessor(const std::int32_t* previousCosts, StartWindow previous, std::int32_t t,
                            std::uint16_t Tmin, std::uint16_t Tmax, bool anyCost = false) {
  Predecessor best{kPredecessorSentinel, -1};
  const std::int32_t from = std::max(t - static_cast<std::int32_t>(Tmax), previous.lo);
  const std::int32_t to = std::min(t - static_cast<std::int32_t>(Tmin), previous.hi);
  for (std::int32_t s = from; s <= to; ++s) {
    if (previousCosts[s] < best.value || (anyCost && best.start < 0)) best = Predecessor{previousCosts[s], s};
  }
  return best;
}

// The best kept parts of a row, written where the row keeps them before the row's costs are summed: the
// part's cost in the cost row (to which the predecessor is then added), b and f in the kept-range row, the
// etalon index in the etalon row. When every pulse has the same candidates, the part at a start is the same
// for every row whose window holds it: the parts over all windows are measured once into the last row,
// which is filled last and in place (every other entry of a row is never read), and only their costs and
// candidates, the candidate's index in the first half of the last kept-range row; the chain's few pulses
// have their ranges measured when it is read. With one rotating candidate per pulse and a place for the
// parts of each candidate, every part is measured once for all rows and all runs over the same candidate
// tables.
class KeptParts {
 public:
  KeptParts(const PulseProblem& problem, const PulseRows& rows) : problem_(problem), rows_(rows) {
    const PulseCandidates& c = problem.candidates;
    members_ = c.rotate && c.count == 1 ? problem.memberParts : nullptr;
    if (c.rotate || problem.M <= 0) return;
    shared_ = true;
    StartWindow hull{0, -1};
    for (std::int32_t r = 0; r < problem.M; ++r) {
      const StartWindow window = problem.windows.at(r);
      if (window.empty()) continue;
      hull = hull.empty() ? window : StartWindow{std::min(hull.lo, window.lo), std::max(hull.hi, window.hi)};
    }
    if (!hull.empty() && c.size > 0) {
      const std::int32_t last = problem.M - 1;
      keptPartSearch().overStarts(c.list, c.size, 0, c.count, problem.x, hull, problem.L,
                                  KeptPartRows{rows.cost[last], rows.range[last], nullptr, nullptr});
    }
  }

  void prepare(std::int32_t r, StartWindow window) const {
    if (window.empty()) return;
    if (shared_) {
      if (r != problem_.M - 1) copyParts(r, window, problem_.M - 1);
    } else if (members_ != nullptr) {
      fromMembers(r, window);
    } else {
      measureInto(r, problem_.candidates.firstFor(r), window);
    }
  }

 private:
  KeptPartRows rowsOf(std::int32_t r) const {
    return KeptPartRows{rows_.cost[r], rows_.etalon != nullptr ? rows_.etalon[r] : nullptr, rows_.range[r],
                        rows_.range[r] + rows_.N};
  }

  // The etalon row holds the candidate's index until the window is done.
  void measureInto(std::int32_t r, std::size_t first, StartWindow window) const {
    if (window.empty()) return;
    const PulseCandidates& c = problem_.candidates;
    const KeptPartRows out = rowsOf(r);
    keptPartSearch().overStarts(c.list, c.size, first, c.count, problem_.x, window, problem_.L, out);
    if (out.candidate == nullptr || c.size == 0) return;
    for (std::int32_t t = window.lo; t <= window.hi; ++t) out.candidate[t] = etalonIndex(out.candidate[t]);
  }

  void copyParts(std::int32_t r, StartWindow window, std::int32_t from) const {
    const auto count = static_cast<std::size_t>(window.hi - window.lo + 1);
    std::copy_n(rows_.cost[from] + window.lo, count, rows_.cost[r] + window.lo);
  }

  void fromMembers(std::int32_t r, StartWindow window) const {
    const PulseCandidates& c = problem_.candidates;
    const std::size_t j = c.firstFor(r);
    const std::size_t offset = j * rows_.N;
    members_->complete(offset, window, [&](StartWindow run, const KeptPartRows& rows) {
      keptPartSearch().overStarts(c.list, c.size, j, 1, problem_.x, run, problem_.L, rows);
    });
    const KeptPartRows parts = members_->rowsAt(offset);
    const KeptPartRows to = rowsOf(r);
    const auto count = static_cast<std::size_t>(window.hi - window.lo + 1);
    std::copy_n(parts.cost + window.lo, count, to.cost + window.lo);
    std::copy_n(parts.b + window.lo, count, to.b + window.lo);
    std::copy_n(parts.f + window.lo, count, to.f + window.lo);
    if (to.candidate != nullptr) std::fill_n(to.candidate + window.lo, count, etalonIndex(j));
  }

  std::int32_t etalonIndex(std::size_t candidate) const {
    return problem_.candidates.list[candidate].number - 1;
  }

  const PulseProblem& problem_;
  const PulseRows& rows_;
  const MemberParts* members_ = nullptr;
  bool shared_ = false;
};

void fillRow(const PulseProblem& problem, const PulseRows& rows, const KeptParts& parts, std::int32_t r) {
  const StartWindow window = problem.windows.at(r);
  const StartWindow previous = r > 0 ? problem.windows.at(r - 1) : StartWindow{};
  parts.prepare(r, window);
  std::int32_t* cost = rows.cost[r];
  if (r == 0) return;  // the first pulse costs its part alone
  addRangeMinima(rows.cost[r - 1], previous, kPredecessorSentinel, problem.Tmin, problem.Tmax, window, cost,
                 rows.scratch);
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
  const KeptParts parts(problem, rows);
  for (std::int32_t r = 0; r < problem.M; ++r) fillRow(problem, rows, parts, r);
  RecursionEnd end;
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
  starts[problem.M - 1] = static_cast<std::int16_t>(end);
  std::int32_t next = end;
  for (std::int32_t r = problem.M - 2; r >= 0; --r) {
    // The same choice as the forward pass whenever some start in range costs less than the sentinel. Where
    // every one costs that much or more, the forward pass added the sentinel in place of a predecessor, yet
    // the chain still has a pulse there: the cheapest of those starts.
    const Predecessor found =
        bestPredecessor(rows.cost[r], problem.windows.at(r), next, problem.Tmin, problem.Tmax, true);
    if (found.start < 0) return false;
    next = found.start;
    starts[r] = static_cast<std::int16_t>(next);
  }
  return true;
}

bool readChain(const PulseProblem& problem, const PulseRows& rows, std::int32_t end, RecursionWork& work) {
  TupleChain& chain = work.chain;
  if (!backTrackStarts(problem, rows, end, chain.starts)) return false;
  const PulseCandidates& c = problem.candidates;
  for (std::int32_t r = 0; r < problem.M; ++r) {
    const std::int32_t t = chain.starts[r];
    if (!c.rotate) {
      // The shared row keeps the candidate alone (see KeptParts).
      const std::int32_t candidate = rows.range[problem.M - 1][t];
      const KeptPart part = keptPartSearch().atStart(c.list, c.size, static_cast<std::size_t>(candidate), 1,
                                                     problem.x, t, problem.L);
      chain.begins[r] = part.b;
      chain.ends[r] = part.f;
      if (rows.etalon != nullptr) chain.etalons[r] = c.list[candidate].number;
      continue;
    }
    chain.begins[r] = static_cast<std::int16_t>(rows.range[r][t]);
    chain.ends[r] = static_cast<std::int16_t>(rows.range[r][rows.N + t]);
    if (rows.etalon != nullptr) chain.etalons[r] = static_cast<std::int16_t>(rows.etalon[r][t] + 1);
  }
  chain.K = problem.M;
  return true;
}

void RecursionWork::carveRowTable(WorkCarver& carver) {
  const auto pulses = static_cast<std::uint64_t>(layout_.pulses);
  costRows_ = carver.take<std::int32_t*>(pulses);
  rangeRows_ = carver.take<std::int32_t*>(pulses);
  etalonRows_ = layout_.etalonRows ? carver.take<std::int32_t*>(pulses) : nullptr;
  tables_.carveTable(carver, layout_.candidates);
  chain.carve(carver, pulses);
  if (layout_.detectedChain) detected.carve(carver, pulses);
}

void RecursionWork::carveDataBlock(WorkCarver& carver) {
  const std::uint64_t N = layout_.N;
  const auto pulses = static_cast<std::uint64_t>(layout_.pulses);
  carveRows(carver, costRows_, pulses, N);
  carveRows(carver, rangeRows_, pulses, 2 * N);
  if (layout_.etalonRows) carveRows(carver, etalonRows_, pulses, N);
  scratch_.fromBlockStart = carver.take<std::int32_t>(N);
  scratch_.toBlockEnd = carver.take<std::int32_t>(N);
  tables_.carveRows(carver, layout_.candidates, layout_.L);
  if (!layout_.memberParts) return;
  const std::uint64_t entries = N * layout_.candidates;
  for (std::int32_t** array : {&memberParts_.cost, &memberParts_.begin, &memberParts_.end}) {
    *array = carver.take<std::int32_t>(entries);
  }
}

void RecursionWork::forgetMemberParts() {
  if (layout_.memberParts) std::fill_n(memberParts_.begin, std::size_t{layout_.N} * layout_.candidates, -1);
}

bool RecursionWork::allocate(platform::Window* owner, const RecursionLayout& layout) {
  layout_ = layout;
  if (layout_.memberParts) {
    // The kept parts only spare measurements: a run whose data block they would push past the cap measures
    // every part where it is needed instead of failing.
    WorkCarver measure;
    carveDataBlock(measure);
    if (measure.size() > platform::kAllocationCap) layout_.memberParts = false;
  }
  if (!blocks_.add(owner, "ppDw", false, [this](WorkCarver& c) { carveRowTable(c); })) return false;
  return blocks_.add(owner, layout.dataBlockName, layout.zeroed,
                     [this](WorkCarver& c) { carveDataBlock(c); });
}

}  // namespace engine::search
