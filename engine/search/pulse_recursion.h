// The pulse-by-pulse recursion for a given pulse count: one row of costs per pulse over the start positions,
// each row built from the one before it, an end choice over the last pulse's window, and a back-track that
// searches the predecessors again instead of keeping back pointers.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/pulse_header.h"
#include "engine/search/best_kept_part.h"
#include "engine/search/range_minima.h"
#include "engine/search/search_candidates.h"
#include "engine/search/search_costs.h"
#include "engine/search/start_windows.h"
#include "engine/search/tuple_chain.h"
#include "engine/search/work_memory.h"
#include "engine/series_header.h"

namespace engine::search {

// Where pulse r of the chain may start: the windows stored with the true pulses of the series, or the
// formulas for a chain of M pulses with the search's own Tmin and Tmax.
struct WindowSource {
  const SeriesHeader* stored = nullptr;  // stored windows when set
  std::uint32_t N = 0;
  std::uint16_t L = 0;
  std::uint16_t Tmin = 0;
  std::uint16_t Tmax = 0;
  std::int32_t M = 0;

  StartWindow at(std::int32_t r) const {
    return stored != nullptr ? storedWindow(*stored, r) : computedWindow(N, L, Tmin, Tmax, M, r);
  }
};

// The candidates of pulse r: `count` entries of `list` taken cyclically from index (r + shift) mod size when
// rotating, from index 0 otherwise.
struct PulseCandidates {
  const Candidate* list = nullptr;
  std::size_t size = 0;
  std::size_t count = 0;
  std::size_t shift = 0;
  bool rotate = false;

  std::size_t firstFor(std::int32_t r) const {
    return rotate ? (static_cast<std::size_t>(r) + shift) % size : 0;
  }
};

// The rows of a run: per pulse a cost row of N values, a kept-range row of 2N values (first kept samples,
// then last kept samples) and, optionally, a row of 0-based etalon indexes.
struct PulseRows {
  std::int32_t* const* cost = nullptr;
  std::int32_t* const* range = nullptr;
  std::int32_t* const* etalon = nullptr;  // may be null
  std::uint32_t N = 0;
  RangeScratch scratch;  // two rows of N values that the forward pass reuses for every row
};

// The best kept part of each single candidate at each start, kept across runs of the recursion over the
// same candidate tables: entry j * N + t for candidate j; a negative first kept sample marks a part not yet
// measured.
struct MemberParts {
  std::int32_t* cost = nullptr;
  std::int32_t* begin = nullptr;
  std::int32_t* end = nullptr;

  // The rows of the candidate whose entries begin at `offset`, indexed by the start.
  KeptPartRows rowsAt(std::size_t offset) const {
    return KeptPartRows{cost + offset, nullptr, begin + offset, end + offset};
  }

  // Measures the parts not yet measured at the starts of `window` in the rows at `offset`, each run of
  // neighbouring starts by one measure(run, rows).
  template <class Measure>
  void complete(std::size_t offset, StartWindow window, Measure&& measure) const {
    const KeptPartRows rows = rowsAt(offset);
    for (std::int32_t t = window.lo; t <= window.hi;) {
      if (rows.b[t] >= 0) {
        ++t;
        continue;
      }
      const std::int32_t from = t;
      while (t <= window.hi && rows.b[t] < 0) ++t;
      measure(StartWindow{from, t - 1}, rows);
    }
  }
};

struct PulseProblem {
  const std::int16_t* x = nullptr;  // observed samples
  std::uint16_t L = 0;
  std::uint16_t Tmin = 0;
  std::uint16_t Tmax = 0;
  std::int32_t M = 0;
  WindowSource windows;
  PulseCandidates candidates;
  // With one rotating candidate per pulse, where the parts of each candidate are kept; may be null.
  const MemberParts* memberParts = nullptr;
};

// The problem of a chain of M pulses over the series' observed samples, with computed windows and no
// candidates yet.
PulseProblem pulseProblem(const SeriesHeader& series, std::uint16_t Tmin, std::uint16_t Tmax, std::int32_t M);

struct RecursionEnd {
  std::int32_t cost = kWinnerSentinel;  // the value of the end choice
  std::int32_t end = -1;                // start of the last pulse, -1 when no end was chosen
};

// Fills the rows pulse by pulse and makes the end choice.
RecursionEnd runPulseRecursion(const PulseProblem& problem, const PulseRows& rows);

// The back-track from the chosen end: writes the M starts, each pulse's start the cheapest admissible
// predecessor below the predecessor start value (the smallest start among equal costs), or, where every
// admissible one costs that much or more, the cheapest of them. False when there is no end, or when some
// pulse's predecessor range meets no start of the previous window, so that the rows hold no chain.
bool backTrackStarts(const PulseProblem& problem, const PulseRows& rows, std::int32_t end,
                     std::int16_t* starts);

// The work memory of a run of the recursion, in two blocks: the row table (row pointers, the candidates and
// the chains), named ppDw in its failure message, and the data block (the pulse rows and the prefix energies
// of the candidates).
struct RecursionLayout {
  std::int32_t pulses = 0;     // rows for this many pulses
  std::uint32_t N = 0;         // starts per row
  std::size_t candidates = 0;  // candidate tables to hold
  std::uint16_t L = 0;         // pulse length
  bool etalonRows = false;     // keep the etalon of the best kept part per pulse and start
  bool memberParts = false;    // keep the parts of every candidate at every start, where they fit the cap
  bool detectedChain = false;  // a second chain that keeps the cheapest one read back
  bool zeroed = false;         // clear the data block
  const char* dataBlockName = "ppDw[m]";
};

class RecursionWork {
 public:
  // Allocates both blocks; on a failure reports it, frees what it holds and returns false.
  bool allocate(platform::Window* owner, const RecursionLayout& layout);
  void release() { blocks_.release(); }

  PulseRows rows() const { return PulseRows{costRows_, rangeRows_, etalonRows_, layout_.N, scratch_}; }

  // Builds the candidate tables of the usable numbers among list[0..count), in list order, and returns how
  // many there are.
  template <class Number>
  std::size_t addCandidates(const PulseHeader* etalons, const Number* list, std::size_t count,
                            std::uint16_t level) {
    const std::size_t usable = tables_.addUsable(etalons, list, count, layout_.candidates, layout_.L, level);
    forgetMemberParts();
    return usable;
  }
  const Candidate* candidates() const { return tables_.candidates; }
  // The kept parts of the candidates when the layout asks for them, else null.
  const MemberParts* memberParts() const { return layout_.memberParts ? &memberParts_ : nullptr; }

  // The chain being read back, `pulses` entries.
  TupleChain chain;
  // The cheapest chain read back so far, when the layout asks for it.
  TupleChain detected;

 private:
  void carveRowTable(WorkCarver& carver);
  void carveDataBlock(WorkCarver& carver);
  void forgetMemberParts();

  RecursionLayout layout_;
  WorkBlocks blocks_;
  std::int32_t** costRows_ = nullptr;
  std::int32_t** rangeRows_ = nullptr;
  std::int32_t** etalonRows_ = nullptr;
  CandidateTables tables_;
  MemberParts memberParts_;
  RangeScratch scratch_;
};

// Reads the chain of M pulses back from the rows into work.chain: starts by the back-track, then each pulse's
// kept range (and, with etalon rows, its etalon number) at its start. False when the rows hold no chain.
bool readChain(const PulseProblem& problem, const PulseRows& rows, std::int32_t end, RecursionWork& work);

// Follows a tuple of a members, its candidates in work, under entry shifts 0..shifts - 1: each pulse has the
// one candidate its rotated member names. Every chain read back, with its etalon numbers and tuple
// boundaries, goes to take(chain, cost); a shift whose rows hold no chain gives none.
template <class Take>
void followEntryShifts(PulseProblem problem, RecursionWork& work, std::uint32_t a, std::uint32_t shifts,
                       Take&& take) {
  problem.candidates = PulseCandidates{work.candidates(), a, 1, 0, true};
  problem.memberParts = work.memberParts();
  TupleChain& chain = work.chain;
  for (std::uint32_t s = 0; s < shifts; ++s) {
    problem.candidates.shift = s;
    const RecursionEnd end = runPulseRecursion(problem, work.rows());
    if (!readChain(problem, work.rows(), end.end, work)) continue;
    for (std::int32_t r = 0; r < problem.M; ++r) {
      chain.etalons[r] = work.candidates()[problem.candidates.firstFor(r)].number;
    }
    chain.formTuples(a, s);
    take(static_cast<const TupleChain&>(chain), end.cost);
  }
}

}  // namespace engine::search
