// Tuple recognition: every candidate tuple is followed as in tuple detection, every chain found competes for
// the chain record, and the tuple of the cheapest chain is the one recognised.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/interval_set.h"
#include "engine/search/best_kept_part.h"
#include "engine/search/chain_insertion.h"
#include "engine/search/kept_part_search.h"
#include "engine/search/pulse_recursion.h"
#include "engine/search/range_minima.h"
#include "engine/search/run_refusal.h"
#include "engine/search/search_candidates.h"
#include "engine/search/search_costs.h"
#include "engine/search/sliding_predecessor.h"
#include "engine/search/start_sets.h"
#include "engine/search/start_windows.h"
#include "engine/search/tuple_chain.h"
#include "engine/search/work_memory.h"
#include "engine/tuple_searches.h"
#include "engine/wrapping.h"
#include "platform/allocation.h"

namespace engine {
namespace {

using search::Candidate;
using search::TupleChain;
using search::WorkCarver;

// The candidate tuples as the searches walk them; a tuple that cannot be followed is passed over.
struct TupleList {
  const PulseHeader* etalons = nullptr;
  const std::int32_t* lengths = nullptr;
  const std::int32_t* const* tuples = nullptr;
  std::uint32_t count = 0;

  std::uint32_t size() const { return lengths != nullptr && tuples != nullptr ? count : 0; }
  std::uint32_t length(std::uint32_t k) const {
    return lengths[k] > 0 ? static_cast<std::uint32_t>(lengths[k]) : 0;
  }
  // The greatest tuple length, 0 without tuples.
  std::uint32_t longest() const {
    std::uint32_t most = 0;
    for (std::uint32_t k = 0; k < size(); ++k) most = std::max(most, length(k));
    return most;
  }
  bool followable(std::uint32_t k, std::uint16_t L) const {
    return search::tupleFollowable(etalons, length(k), tuples[k], L);
  }
  bool anyFollowable(std::uint16_t L) const {
    for (std::uint32_t k = 0; k < size(); ++k) {
      if (followable(k, L)) return true;
    }
    return false;
  }
};

// What a recognition is given.
struct RecognitionInputs {
  platform::Window* owner = nullptr;
  TupleList list;
  std::uint16_t proceedingMode = 1;
  std::uint16_t Tmin = 0;
  std::uint16_t Tmax = 0;
  std::uint16_t level = 0;
  ChainsHeader* chains = nullptr;
  SeriesHeader* series = nullptr;

  // The recursions the known-count scheme runs at each count: every entry shift of every tuple it follows.
  std::uint64_t recursionsPerCount() const {
    std::uint64_t recursions = 0;
    for (std::uint32_t k = 0; k < list.size(); ++k) {
      if (list.followable(k, series->wImpulseSize)) recursions += proceedingMode == 1 ? 1 : list.length(k);
    }
    return recursions;
  }
};

// The outcome of a run: the cheapest chain so far, the number of its tuple and its pulse count.
struct Recognition {
  std::int32_t best = 0;
  std::int32_t tuple = 0;
  std::int32_t pulses = 0;
};

// Offers a chain found for tuple k, and makes it the detected chain when it beats the best so far.
void takeChain(const TupleChain& chain, std::int32_t cost, std::int32_t k, ChainsHeader* chains,
               TupleChain& detected, Recognition& result) {
  if (cost < result.best) {
    result = Recognition{cost, k, chain.K};
    detected.copyFrom(chain);
  }
  if (chains != nullptr && chain.offerTo(*chains, cost) == 0) {
    chains->wSeekingPulsesQuantity = static_cast<std::uint16_t>(chain.K);
  }
}

// The counts of a run that recognised nothing.
std::int32_t reportNothingRecognised(ChainsHeader* chains, SeriesHeader& series) {
  search::reportNoDetectedChain(series, chains);
  series.wRecognizedSubset = 0;
  return 0;
}

// Writing the detected fields of the recognised chain, or the counts of a run that recognised nothing.
std::int32_t reportRecognition(const Recognition& result, const TupleChain& detected, ChainsHeader* chains,
                               SeriesHeader& series) {
  if (result.tuple == 0) return reportNothingRecognised(chains, series);
  detected.writeDetected(series);
  series.wRecognizedSubset = static_cast<std::uint16_t>(result.tuple);
  if (chains != nullptr) chains->wSeekingPulsesQuantity = static_cast<std::uint16_t>(result.pulses);
  return result.tuple;
}

// ---- A given pulse count: the pulse-by-pulse recursion per tuple and entry shift. ----

// Every entry shift of tuple k (only shift 0 in proceeding mode 1) for a chain of M pulses in the given
// windows. A shift whose rows hold no chain to read back offers none.
void tryEntryShifts(const RecognitionInputs& run, const search::WindowSource& windows, std::int32_t M,
                    std::uint32_t k, std::uint32_t a, search::RecursionWork& work, Recognition& result) {
  search::PulseProblem problem = search::pulseProblem(*run.series, run.Tmin, run.Tmax, M);
  problem.windows = windows;
  const std::uint32_t shifts = run.proceedingMode == 1 ? 1 : a;
  search::followEntryShifts(problem, work, a, shifts, [&](const TupleChain& chain, std::int32_t cost) {
    takeChain(chain, cost, static_cast<std::int32_t>(k) + 1, run.chains, work.detected, result);
  });
}

// The known-count scheme for the counts first..last, each with its windows; the recognised tuple, 0 after
// the work-memory failure.
template <class WindowsFor>
std::int32_t recognizeByRecursion(const RecognitionInputs& run, const char* dataBlockName, std::int32_t first,
                                  std::int32_t last, WindowsFor&& windowsFor) {
  SeriesHeader& series = *run.series;
  const std::uint16_t L = series.wImpulseSize;
  search::RecursionLayout layout;
  layout.pulses = std::max(last, 0);
  layout.N = series.dwSeriesSize;
  layout.candidates = run.list.longest();
  layout.L = L;
  layout.memberParts = true;  // every shift and every count meets the members at the same starts
  layout.detectedChain = true;
  layout.zeroed = true;
  layout.dataBlockName = dataBlockName;
  search::RecursionWork work;
  if (!work.allocate(run.owner, layout)) return 0;
  const auto pulses = static_cast<std::uint16_t>(last);
  if (run.chains != nullptr) search::resetChains(*run.chains, pulses, pulses, pulses, true);
  Recognition result{search::kWinnerSentinel, 0, 0};
  for (std::uint32_t k = 0; k < run.list.size(); ++k) {
    if (!run.list.followable(k, L)) continue;
    const std::uint32_t a = run.list.length(k);
    work.addCandidates(run.list.etalons, run.list.tuples[k], a, run.level);
    for (std::int32_t M = first; M <= last; ++M) tryEntryShifts(run, windowsFor(M), M, k, a, work, result);
  }
  return reportRecognition(result, work.detected, run.chains, series);
}

// ---- A count to be found: one forward pass per tuple serves every count. ----

class OmegaStar {
 public:
  ~OmegaStar() { release(); }

  // The table of interval sets, set r holding where pulse r can stand in a chain of any count least..most.
  bool build(platform::Window* owner, const SeriesHeader& series, std::int32_t least, std::int32_t most,
             std::uint16_t Tmin, std::uint16_t Tmax) {
    if (!allocateTable(owner, most, least)) return false;
    for (std::int32_t M = least; M <= most; ++M) {
      for (std::int32_t r = 0; r < M; ++r) {
        search::addWindowToSet(
            owner, sets_[r],
            search::computedWindow(series.dwSeriesSize, series.wImpulseSize, Tmin, Tmax, M, r));
      }
    }
    return true;
  }

  void release() {
    for (std::int32_t r = 0; r < made_; ++r) freeIntervalSet(sets_[r]);
    search::releaseWork(sets_);
    sets_ = nullptr;
    made_ = 0;
  }

  const IntervalSet* operator[](std::int32_t r) const { return sets_[r]; }

 private:
  // Set r receives one window per count above r, so that capacity drops none of them.
  static std::uint16_t capacityOf(std::int32_t r, std::int32_t most, std::int32_t least) {
    return static_cast<std::uint16_t>(std::max(most - std::max(least, r + 1) + 1, 1));
  }

  bool allocateTable(platform::Window* owner, std::int32_t most, std::int32_t least) {
    std::uint64_t bytes = 0;
    for (std::int32_t r = 0; r < most; ++r)
      bytes += std::uint64_t{2} * sizeof(std::uint16_t) * capacityOf(r, most, least);
    // The sets count as work memory of the table: together they stay under the cap of one block.
    if (bytes <= platform::kAllocationCap) {
      sets_ =
          static_cast<IntervalSet**>(search::allocateWork(sizeof(IntervalSet*) * std::uint64_t(most), false));
    }
    for (std::int32_t r = 0; sets_ != nullptr && r < most; ++r, ++made_) {
      sets_[r] = getIntervalSet(owner, nullptr, capacityOf(r, most, least));
      if (sets_[r] == nullptr) break;
    }
    if (sets_ != nullptr && made_ == most) return true;
    release();
    search::reportWorkMemoryFailure(owner, "omegaStar");
    return false;
  }

  IntervalSet** sets_ = nullptr;
  std::int32_t made_ = 0;
};

// Per pulse index and start 0..N - L: the accumulated cost, and the start of the predecessor the forward
// pass took; per member and start, the member's best kept part once measured. Pulse index r always takes
// member r mod a, so its etalon and kept range at a start are those of the member's part there, read when a
// chain is. Every cell is written before it is read, so the block is not cleared.
class ForwardWork {
 public:
  ForwardWork(std::uint32_t pulses, std::uint32_t starts, std::uint32_t members, std::uint16_t L)
      : pulses_(pulses), starts_(starts), members_(members), L_(L) {}

  bool allocate(platform::Window* owner) {
    // The kept parts only spare measurements: a run whose data block they would push past the cap measures
    // every part where it is needed instead of failing.
    WorkCarver measure;
    carveData(measure);
    if (measure.size() > platform::kAllocationCap) keepParts_ = false;
    return blocks_.add(owner, "G_opt", false, [this](WorkCarver& c) {
      cost = c.take<std::int32_t*>(pulses_);
      members.carveTable(c, members_);
    }) && blocks_.add(owner, "G_opt", false, [this](WorkCarver& c) { carveData(c); });
  }
  // With kept parts, measures the parts of member j of the tuple of a members that the starts of `window`
  // still lack; each is measured once per tuple, for every pulse index that meets the member there. The
  // starts of the member's measured run are known to be measured, so only the rest of the window is looked
  // at; as the sets of later pulses lie further on, that is mostly the starts not yet measured.
  void measureParts(std::size_t j, std::uint32_t a, const std::int16_t* x, search::StartWindow window,
                    std::uint16_t L) const {
    if (!keepParts_ || window.empty()) return;
    auto complete = [&](search::StartWindow piece) {
      parts_.complete(j * starts_, piece, [&](search::StartWindow run, const search::KeptPartRows& rows) {
        search::keptPartSearch().overStarts(members.candidates, a, j, 1, x, run, L, rows);
      });
    };
    search::StartWindow& measured = measuredRuns_[j];
    if (measured.empty() || window.hi + 1 < measured.lo || measured.hi + 1 < window.lo) {
      complete(window);
      if (measured.empty() || window.hi - window.lo > measured.hi - measured.lo) measured = window;
      return;
    }
    complete(search::StartWindow{window.lo, std::min(window.hi, measured.lo - 1)});
    complete(search::StartWindow{std::max(window.lo, measured.hi + 1), window.hi});
    measured = search::StartWindow{std::min(measured.lo, window.lo), std::max(measured.hi, window.hi)};
  }
  // Costs of pulse index r, member j: at every start of window, the predecessor value there (none for the
  // first index) plus the member's part, measured by measureParts where parts are kept.
  void addPartCosts(std::size_t j, std::uint32_t a, const std::int16_t* x, search::StartWindow window,
                    std::uint16_t L, const std::int32_t* predecessors, std::int32_t* costs) const {
    if (!keepParts_) {
      // Costs alone go straight into the pulse row, so the lane loops measure the whole window at once; the
      // predecessors join them after.
      search::keptPartSearch().overStarts(members.candidates, a, j, 1, x, window, L,
                                          search::KeptPartRows{costs, nullptr, nullptr, nullptr});
      if (predecessors == nullptr) return;
      for (std::int32_t t = window.lo; t <= window.hi; ++t) costs[t] = wrapAdd(predecessors[t], costs[t]);
      return;
    }
    const std::int32_t* parts = parts_.cost + j * starts_;
    if (predecessors == nullptr) {
      std::copy(parts + window.lo, parts + window.hi + 1, costs + window.lo);
      return;
    }
    for (std::int32_t t = window.lo; t <= window.hi; ++t) costs[t] = wrapAdd(predecessors[t], parts[t]);
  }
  // The best kept part of member j at t, measured by measureParts where parts are kept.
  search::KeptPart memberPart(std::size_t j, std::uint32_t a, const std::int16_t* x, std::int32_t t,
                              std::uint16_t L) const {
    if (!keepParts_) return search::keptPartSearch().atStart(members.candidates, a, j, 1, x, t, L);
    const std::size_t entry = j * starts_ + static_cast<std::size_t>(t);
    return search::KeptPart{parts_.cost[entry], static_cast<std::int32_t>(j),
                            static_cast<std::int16_t>(parts_.begin[entry]),
                            static_cast<std::int16_t>(parts_.end[entry])};
  }
  // The members' candidate tables have changed: no kept part holds any more.
  void forgetParts() {
    if (!keepParts_) return;
    std::fill_n(parts_.begin, std::size_t{members_} * starts_, -1);
    std::fill_n(measuredRuns_, members_, search::StartWindow{});
  }
  // The first start of the least cost in the predecessor range of every start of pulse index r >= 1 (-1
  // for an empty range), written over the hull of the index's set.
  std::int16_t* predecessorsOf(std::int32_t r) const {
    return back_ + static_cast<std::size_t>(r - 1) * starts_;
  }

  std::int32_t** cost = nullptr;
  search::CandidateTables members;
  TupleChain traced;
  TupleChain detected;
  // The end choice of each count, made as soon as the row of its last pulse is complete.
  search::Predecessor* ends = nullptr;
  // Rows over the starts for the predecessor values of one pulse index: the previous index's costs with the
  // starts outside its set masked, the values themselves, and the scratch that finds them.
  std::int32_t* masked = nullptr;
  std::int32_t* predecessor = nullptr;
  search::RangeStartScratch scratch;

 private:
  void carveData(WorkCarver& c) {
    search::carveRows(c, cost, pulses_, starts_);
    back_ = c.take<std::int16_t>(std::uint64_t{pulses_ > 0 ? pulses_ - 1 : 0} * starts_);
    members.carveRows(c, members_, L_);
    traced.carve(c, pulses_);
    detected.carve(c, pulses_);
    ends = c.take<search::Predecessor>(pulses_);
    for (std::int32_t** row :
         {&masked, &predecessor, &scratch.minima.fromBlockStart, &scratch.minima.toBlockEnd,
          &scratch.firstFromBlockStart, &scratch.firstToBlockEnd}) {
      *row = c.take<std::int32_t>(starts_);
    }
    if (!keepParts_) return;
    for (std::int32_t** array : {&parts_.cost, &parts_.begin, &parts_.end}) {
      *array = c.take<std::int32_t>(std::uint64_t{members_} * starts_);
    }
    measuredRuns_ = c.take<search::StartWindow>(members_);
  }

  std::uint32_t pulses_;
  std::uint32_t starts_;
  std::uint32_t members_;
  std::uint16_t L_;
  bool keepParts_ = true;
  std::int16_t* back_ = nullptr;                 // row r - 1 for pulse index r
  search::MemberParts parts_;                    // entry j * starts + t for member j
  search::StartWindow* measuredRuns_ = nullptr;  // per member, a run of starts whose parts are all measured
  search::WorkBlocks blocks_;
};

// The cheapest start s of the set with t - Tmax <= s <= t - Tmin, in set order, strictly below the start
// value: each interval's part of the range scanned in turn.
search::Predecessor cheapestInSet(const IntervalSet* set, const std::int32_t* cost, std::int32_t t,
                                  std::int32_t Tmin, std::int32_t Tmax) {
  search::Predecessor best{search::kTupleRecognitionSentinel, -1};
  const std::int32_t from = t - Tmax;
  const std::int32_t to = t - Tmin;
  for (std::uint16_t i = 0; i < set->wSize && set->lpLow[i] <= to; ++i) {
    search::takeCheapest(cost, std::max<std::int32_t>(set->lpLow[i], from),
                         std::min<std::int32_t>(set->lpHigh[i], to), best);
  }
  return best;
}

// A set keeps its intervals ascending and apart, so the first and the last one bound it.
search::StartWindow hull(const IntervalSet* set) {
  if (set == nullptr || set->wSize == 0) return {};
  return search::StartWindow{set->lpLow[0], set->lpHigh[set->wSize - 1]};
}

bool inWindow(search::StartWindow window, std::int32_t t) {
  return window.lo <= t && t <= window.hi;
}

class ForwardPass {
 public:
  ForwardPass(const SeriesHeader& series, const OmegaStar& omegaStar, ForwardWork& work, std::uint16_t Tmin,
              std::uint16_t Tmax)
      : x_(series.lpNoisyData),
        L_(series.wImpulseSize),
        least_(std::max<std::int32_t>(series.wMinPulses, 1)),
        omegaStar_(omegaStar),
        work_(work),
        Tmin_(Tmin),
        Tmax_(Tmax) {}

  // The cheapest chain of r + 1 pulses ending at every start of set r, for every r below pulses, each with
  // the predecessor it took, and the end of every count from the least on.
  void run(std::uint32_t a, std::int32_t pulses) const {
    for (std::int32_t r = 0; r < pulses; ++r) {
      const auto member = static_cast<std::size_t>(static_cast<std::uint32_t>(r) % a);
      if (r > 0) predecessorValues(r);
      search::forEachInterval(omegaStar_[r], [&](search::StartWindow starts) {
        work_.measureParts(member, a, x_, starts, L_);
        work_.addPartCosts(member, a, x_, starts, L_, r == 0 ? nullptr : work_.predecessor, work_.cost[r]);
      });
      if (r + 1 >= least_) chooseEnd(r);
    }
  }

  // The chain of M pulses read off at index M - 1 into work.traced; false when no start of set M - 1 lies
  // below the start value, so that the count has no end. Each pulse's predecessor is the one the forward
  // pass took at its start. Only a pulse that took the start of the next one, having no predecessor, may
  // stand outside the hull of its set, where the pass kept none: there the range is scanned as the pass
  // would have.
  bool readChain(std::int32_t M, std::uint32_t a, std::int32_t& chainCost) const {
    const search::Predecessor end = work_.ends[M - 1];
    if (end.start < 0) return false;
    TupleChain& chain = work_.traced;
    std::int32_t t = end.start;
    bool own = true;  // whether the pulse stands in its own set
    for (std::int32_t q = M - 1; q >= 0; --q) {
      chain.starts[q] = static_cast<std::int16_t>(t);
      placePulse(q, a, own, chain);
      if (q == 0) break;
      const std::int32_t s = inWindow(hull(omegaStar_[q]), t)
                                 ? keptPredecessor(q, t)
                                 : cheapestInSet(omegaStar_[q - 1], work_.cost[q - 1], t, Tmin_, Tmax_).start;
      own = s >= 0 || search::holdsStart(omegaStar_[q - 1], t);
      t = s >= 0 ? s : t;
    }
    chain.K = M;
    chain.formTuples(a, 0);
    chainCost = end.value;
    return true;
  }

 private:
  // The etalon and kept range of pulse q at its start: its member's part there. A pulse that took the start
  // of the next one may stand outside its own set, where its cells were never written and hold the zeros the
  // block was made with: etalon index 0 and the range 0..0.
  void placePulse(std::int32_t q, std::uint32_t a, bool own, TupleChain& chain) const {
    if (!own) {
      chain.etalons[q] = 1;
      chain.begins[q] = 0;
      chain.ends[q] = 0;
      return;
    }
    const auto member = static_cast<std::size_t>(static_cast<std::uint32_t>(q) % a);
    const search::KeptPart part = work_.memberPart(member, a, x_, chain.starts[q], L_);
    chain.etalons[q] = work_.members.candidates[member].number;
    chain.begins[q] = part.b;
    chain.ends[q] = part.f;
  }

  // The predecessor that pulse index q >= 1 took at t within the hull of its set: the start the pass kept,
  // where it is one of the previous set and costs less than the start value; -1 otherwise.
  std::int32_t keptPredecessor(std::int32_t q, std::int32_t t) const {
    const std::int32_t s = work_.predecessorsOf(q)[t];
    const bool taken = s >= 0 && search::holdsStart(omegaStar_[q - 1], s) &&
                       work_.cost[q - 1][s] < search::kTupleRecognitionSentinel;
    return taken ? s : -1;
  }

  // The end of the count r + 1: the first start of set r of least cost strictly below the start value.
  void chooseEnd(std::int32_t r) const {
    search::Predecessor end{search::kTupleRecognitionSentinel, -1};
    search::forEachInterval(omegaStar_[r], [&](search::StartWindow starts) {
      search::takeCheapest(work_.cost[r], starts.lo, starts.hi, end);
    });
    work_.ends[r] = end;
  }

  // The predecessor value and start of every start of the hull of set r: the least of the start value and
  // the costs of pulse r - 1 at the starts of set r - 1 in t - Tmax..t - Tmin, and the first start that
  // holds it, which is what a scan of those starts in set order with strictly smaller costs replacing gives.
  // Masked starts cost the most a cost can, which is never below the start value, so they never count; a
  // set of one interval needs no mask.
  void predecessorValues(std::int32_t r) const {
    const IntervalSet* previous = omegaStar_[r - 1];
    const search::StartWindow before = hull(previous);
    const search::StartWindow here = hull(omegaStar_[r]);
    if (here.empty()) return;
    const std::int32_t* costs = work_.cost[r - 1];
    if (previous != nullptr && previous->wSize > 1) {
      std::fill(work_.masked + before.lo, work_.masked + before.hi + 1,
                std::numeric_limits<std::int32_t>::max());
      search::forEachInterval(previous, [&](search::StartWindow starts) {
        std::copy(costs + starts.lo, costs + starts.hi + 1, work_.masked + starts.lo);
      });
      costs = work_.masked;
    }
    search::rangeMinimaWithStarts(costs, before, search::kTupleRecognitionSentinel, Tmin_, Tmax_, here,
                                  work_.predecessor, work_.predecessorsOf(r), work_.scratch);
  }

  const std::int16_t* x_;
  std::uint16_t L_;
  std::int32_t least_;  // the least pulse count
  const OmegaStar& omegaStar_;
  ForwardWork& work_;
  std::int32_t Tmin_;
  std::int32_t Tmax_;
};

std::int32_t recognizeWithSets(const RecognitionInputs& run, DebugRepeat& debugRepeat) {
  SeriesHeader& series = *run.series;
  const std::uint16_t L = series.wImpulseSize;
  const std::int32_t least = std::max<std::int32_t>(series.wMinPulses, 1);
  // Pulses at least Tmin apart fit the series only so many times: every window of a larger count is empty,
  // so no chain has such a count, and the counts, the sets and the rows end there.
  const std::int32_t most =
      std::min<std::int32_t>(series.wMaxPulses, search::longestChain(series.dwSeriesSize, L, run.Tmin));
  // Without a tuple to follow or a count a chain can have there is nothing to recognise: the run ends at
  // once, as one over all its counts would.
  if (most < least || !run.list.anyFollowable(L)) {
    debugRepeat.set = false;
    return reportNothingRecognised(run.chains, series);
  }
  // The blocks go first and the interval sets after them, on every way out.
  OmegaStar omegaStar;
  if (!omegaStar.build(run.owner, series, least, most, run.Tmin, run.Tmax)) return 0;
  ForwardWork work(static_cast<std::uint32_t>(most), series.dwSeriesSize - L + 1, run.list.longest(), L);
  if (!work.allocate(run.owner)) return 0;
  const ForwardPass pass(series, omegaStar, work, run.Tmin, run.Tmax);
  Recognition result;
  for (std::uint32_t k = 0; k < run.list.size(); ++k) {
    if (!run.list.followable(k, L)) continue;
    const std::uint32_t a = run.list.length(k);
    work.members.addUsable(run.list.etalons, run.list.tuples[k], a, a, L, run.level);
    work.forgetParts();
    pass.run(a, most);
    for (std::int32_t M = least; M <= most; ++M) {
      std::int32_t cost = 0;
      if (!pass.readChain(M, a, cost)) continue;
      takeChain(work.traced, cost, static_cast<std::int32_t>(k) + 1, run.chains, work.detected, result);
    }
  }
  debugRepeat.set = false;
  return reportRecognition(result, work.detected, run.chains, series);
}

}  // namespace

std::int32_t recognizeTupleKnownCount(platform::Window* owner, const PulseHeader* etalons,
                                      const std::int32_t* lengths, const std::int32_t* const* tuples,
                                      std::uint32_t tupleCount, std::uint16_t proceedingMode,
                                      std::uint16_t Tmin, std::uint16_t Tmax, std::uint16_t level,
                                      ChainsHeader* chains, SeriesHeader* series) {
  if (search::refuseRun(owner, "recognizeTupleKnownCount", series, chains,
                        search::SearchLimits{search::ChainCountKind::kKnownCount, Tmin, Tmax, false})) {
    return 0;
  }
  const RecognitionInputs run{
      owner, {etalons, lengths, tuples, tupleCount}, proceedingMode, Tmin, Tmax, level, chains, series};
  const std::int32_t Q = series->wImpulseQuantity;
  return recognizeByRecursion(run, "ppDw[]", Q, Q,
                              [series](std::int32_t) { return search::WindowSource{series}; });
}

std::int32_t recognizeTupleEachCount(platform::Window* owner, const PulseHeader* etalons,
                                     const std::int32_t* lengths, const std::int32_t* const* tuples,
                                     std::uint32_t tupleCount, std::uint16_t proceedingMode,
                                     std::uint16_t Tmin, std::uint16_t Tmax, std::uint16_t level,
                                     ChainsHeader* chains, SeriesHeader* series) {
  const RecognitionInputs run{
      owner, {etalons, lengths, tuples, tupleCount}, proceedingMode, Tmin, Tmax, level, chains, series};
  search::SearchLimits limits{search::ChainCountKind::kEachCount, Tmin, Tmax, false};
  if (series != nullptr) limits.recursionsPerCount = run.recursionsPerCount();
  if (search::refuseRun(owner, "recognizeTupleEachCount", series, chains, limits)) return 0;
  const std::uint32_t N = series->dwSeriesSize;
  const std::uint16_t L = series->wImpulseSize;
  return recognizeByRecursion(
      run, "ppDw[m]", std::max<std::int32_t>(series->wMinPulses, 1), series->wMaxPulses,
      [=](std::int32_t M) { return search::WindowSource{nullptr, N, L, Tmin, Tmax, M}; });
}

std::int32_t recognizeTupleUnknownCount(platform::Window* owner, const PulseHeader* etalons,
                                        const std::int32_t* lengths, const std::int32_t* const* tuples,
                                        std::uint32_t tupleCount, std::uint16_t /*proceedingMode*/,
                                        std::uint16_t Tmin, std::uint16_t Tmax, std::uint16_t level,
                                        ChainsHeader* chains, SeriesHeader* series,
                                        DebugRepeat& debugRepeat) {
  if (search::refuseRun(owner, "recognizeTupleUnknownCount", series, chains,
                        search::SearchLimits{search::ChainCountKind::kEachCount, Tmin, Tmax, false})) {
    return 0;
  }
  if (chains != nullptr) search::resetChains(*chains, 0, 0, series->wMaxPulses, true);
  return recognizeWithSets(
      RecognitionInputs{owner, {etalons, lengths, tuples, tupleCount}, 1, Tmin, Tmax, level, chains, series},
      debugRepeat);
}

}  // namespace engine
