// Rules that every search applies: the least-squares cost of a kept part, the candidate tables with their
// saved-energy rule, the best kept part at a start, start windows, the chain record's reset and insertion,
// writing the detected pulses, tuple boundaries, work memory and the checks that refuse a run.
//
// All cost arithmetic is signed 32-bit and wraps explicitly; sentinels are added into costs like any other
// value, so a chain cost is a plain wrapped sum and no cost is ever compared with a sentinel for equality.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/chains_header.h"
#include "engine/pulse_header.h"
#include "engine/series_header.h"
#include "engine/wrapping.h"

namespace platform {
class Window;
}

namespace engine::search {

// Initial cost and back pointer of every start of the start-position sweep; start value of the later-only
// predecessor search and of its end choice.
constexpr std::int32_t kSweepSentinel = 99999999;
// Start value of every minimum that picks an end or a winner; a winner must be strictly below it.
constexpr std::int32_t kWinnerSentinel = 9999999;
// Start value of the predecessor search of the pulse-by-pulse recursion.
constexpr std::int32_t kPredecessorSentinel = 999999;
// Start value of the minimum searches of tuple recognition for a count to be found.
constexpr std::int32_t kTupleRecognitionSentinel = 999999999;
// Start value of the shared-pass predecessor search: only a predecessor of negative cost extends a chain.
constexpr std::int32_t kSharedPredecessorStart = 0;

// Back-pointer codes: a chain begins here (first-only starts), or no predecessor was taken.
constexpr std::int32_t kChainBegins = -1;
constexpr std::int32_t kNoPredecessor = -2;

// One candidate etalon as the searches measure it: its first L samples, the prefix energies PE[0..L] and the
// part threshold. prefix and threshold live in the search's work memory.
// The two facts about the candidate that spare work at every start; their defaults are the ones that hold
// for any candidate.
struct Candidate {
  const std::int16_t* samples = nullptr;
  const std::int32_t* prefix = nullptr;
  std::int32_t threshold = 0;
  std::int16_t number = 0;    // 1-based etalon number
  bool partsPossible = true;  // some b passes the tail test, so a part may be tried
  bool neverWraps = false;    // no cost sum of its samples against any series leaves 32 bits
};

// The candidate over samples[0..L) with its table in prefix[0..L] and both facts found.
Candidate candidateOf(const std::int16_t* samples, std::uint16_t L, std::uint16_t level, std::int32_t* prefix,
                      std::int16_t number);

// True when number names an entry of the etalon table that holds at least L samples. Other numbers are passed
// over by the searches instead of being read out of the table.
bool usableEtalon(const PulseHeader* etalons, std::int32_t number, std::uint16_t L);

// (energy * level) / 100, computed without overflow. Where the value fits 32 bits it is the signed 32-bit
// quotient; a level so large that it does not fit saturates, which keeps "threshold at least E" for levels
// of 100 and more.
std::int32_t partThreshold(std::int32_t energy, std::uint16_t level);

// Fills prefix[0..L] with the wrapped prefix energies of the first L samples and returns the part threshold.
std::int32_t buildCandidateTable(const std::int16_t* samples, std::uint16_t L, std::uint16_t level,
                                 std::int32_t* prefix);

// Builds the candidate of etalon number into prefix[0..L] (the number must be usable).
Candidate makeCandidate(const PulseHeader* etalons, std::int32_t number, std::uint16_t L, std::uint16_t level,
                        std::int32_t* prefix);

// One term of the least-squares cost: p * (p - 2x), wrapped. The difference always fits; the product may not.
inline std::int32_t costTerm(std::int16_t p, std::int16_t x) {
  return wrapMul(p, static_cast<std::int32_t>(p) - 2 * static_cast<std::int32_t>(x));
}

// Sum over k = b..f of p[k] * (p[k] - 2 * x[t + k]), wrapped.
std::int32_t leastSquaresCost(const std::int16_t* p, const std::int16_t* x, std::int32_t t, std::int32_t b,
                              std::int32_t f);

struct KeptPart {
  std::int32_t cost = 0;
  std::int32_t candidate = -1;  // index into the candidate list, -1 when the list is empty
  std::int16_t b = 0;
  std::int16_t f = 0;
};

// The best kept part at start t over count candidates taken cyclically from list, beginning at index first:
// whole etalons and every part that the saved-energy rule admits, replacing the best only on a strictly
// smaller cost (earlier candidate, whole etalon, smaller b, smaller f win ties). Each candidate costs O(L)
// at a start (engine/best_kept_part.cpp says when and why that equals summing every part afresh).
KeptPart bestKeptPart(const Candidate* list, std::size_t listSize, std::size_t first, std::size_t count,
                      const std::int16_t* x, std::int32_t t, std::uint16_t L);

// A closed range of starts; empty when hi < lo.
struct StartWindow {
  std::int32_t lo = 0;
  std::int32_t hi = -1;
  bool empty() const { return hi < lo; }
};

// Where the best kept parts at a range of starts go, each array indexed by the start. Rows without b and f
// keep the costs and candidates alone, which takes less work at every start; the range of the part at a
// start is then bestKeptPart over its candidate alone, where it is needed.
struct KeptPartRows {
  std::int32_t* cost = nullptr;
  std::int32_t* candidate = nullptr;  // index into the candidate list; may be null
  std::int32_t* b = nullptr;          // null together with f
  std::int32_t* f = nullptr;
};

// The builds of bestKeptParts' lane loops, narrowest first: the base x86-64 instruction set, AVX2 and
// AVX-512. bestKeptParts takes the widest that the processor runs (the default) up to the widest allowed
// here; all give the same parts, and the choice is there so that tests can hold each to that.
enum class LaneBuild { kBase, kAvx2, kAvx512 };
void useLaneBuilds(LaneBuild widest);

// bestKeptPart at every start of `starts`, written to `out` (engine/kept_parts_over_starts.cpp).
void bestKeptParts(const Candidate* list, std::size_t listSize, std::size_t first, std::size_t count,
                   const std::int16_t* x, StartWindow starts, std::uint16_t L, const KeptPartRows& out);

// Window of pulse r of a chain of M pulses from the formulas, computed wide and clipped to the starts
// 0..N - L that a pulse can take, so that no bound wraps on its way into 16-bit sets.
StartWindow computedWindow(std::uint32_t N, std::uint16_t L, std::uint16_t Tmin, std::uint16_t Tmax,
                           std::int32_t M, std::int32_t r);

// Window of true pulse r as the series maker stored it, clipped to 0..N - L.
StartWindow storedWindow(const SeriesHeader& series, std::int32_t r);

// The chains reset: no pretenders, the asked and the found pulse counts, and (when clearRows) every cost and
// the first width entries of every row cleared.
void resetChains(ChainsHeader& chains, std::uint16_t askedPulses, std::uint16_t foundPulses,
                 std::uint16_t width, bool clearRows);

// Chain insertion, first half: finds the place of a chain of cost c behind every pretender of equal or
// smaller cost, moves the later pretenders down (the last one drops out of a full record), stores c and K and
// returns the place; returns wMaxSize when the chain is dropped. The caller then writes the K pulses into
// row `place` of the four tables.
std::uint16_t reserveChainPlace(ChainsHeader& chains, std::int32_t cost, std::int32_t K);

// Chain insertion of a chain held in four arrays of K values; returns the place or wMaxSize.
std::uint16_t insertChain(ChainsHeader& chains, std::int32_t cost, std::int32_t K,
                          const std::int16_t* etalons, const std::int16_t* starts, const std::int16_t* begins,
                          const std::int16_t* ends);

// Writing the detected fields from a chain of K pulses held in four arrays.
void writeDetectedFields(SeriesHeader& series, std::int32_t K, const std::int16_t* etalons,
                         const std::int16_t* starts, const std::int16_t* begins, const std::int16_t* ends);

// Writing the detected fields from pretender `pretender` of the record, K pulses.
void writeDetectedFromPretender(SeriesHeader& series, const ChainsHeader& chains, std::uint16_t pretender,
                                std::int32_t K);

// The tuple boundaries of a chain of K pulses following a tuple of length a entered at member s: writes the
// 1-based first and last pulse of each tuple and returns the tuple count.
std::int32_t tupleBoundaries(std::int32_t K, std::int32_t a, std::int32_t s, std::int16_t* first,
                             std::int16_t* last);

// Shows the work-memory failure for the named array: "Нет памяти для <name>!", no caption, OK button.
void reportWorkMemoryFailure(platform::Window* owner, const char* name);

// Carves one work block into typed arrays. A layout function takes its arrays in order from a carver twice:
// first from a measuring carver (no block) to learn the size, then from the allocated block.
class WorkCarver {
 public:
  explicit WorkCarver(void* block = nullptr) : block_(static_cast<unsigned char*>(block)) {}

  template <class T>
  T* take(std::uint64_t count) {
    offset_ = (offset_ + alignof(T) - 1) / alignof(T) * alignof(T);
    T* array = block_ != nullptr ? reinterpret_cast<T*>(block_ + offset_) : nullptr;
    offset_ += count * sizeof(T);
    return array;
  }
  std::uint64_t size() const { return offset_; }

 private:
  unsigned char* block_;
  std::uint64_t offset_ = 0;
};

// Carves `count` rows of `length` values; the measuring pass (no block) leaves the row pointers alone.
void carveRows(WorkCarver& carver, std::int32_t** rows, std::uint64_t count, std::uint64_t length);

// The candidate tables of a run: row pointers and candidates in a row table, the prefix energies (L + 1
// values per candidate) in a data block.
struct CandidateTables {
  std::int32_t** prefixRows = nullptr;
  Candidate* candidates = nullptr;

  void carveTable(WorkCarver& carver, std::uint64_t count);
  void carveRows(WorkCarver& carver, std::uint64_t count, std::uint16_t L) const;

  // Builds candidate i from the i-th usable number among list[0..count), in list order, at most `capacity`
  // of them, and returns how many there are.
  template <class Number>
  std::size_t addUsable(const PulseHeader* etalons, const Number* list, std::size_t count,
                        std::size_t capacity, std::uint16_t L, std::uint16_t level) const {
    std::size_t usable = 0;
    for (std::size_t e = 0; e < count && usable < capacity; ++e) {
      const std::int32_t number = static_cast<std::int32_t>(list[e]);
      if (!usableEtalon(etalons, number, L)) continue;
      candidates[usable] = makeCandidate(etalons, number, L, level, prefixRows[usable]);
      ++usable;
    }
    return usable;
  }
};

// A work block of the given size through the allocation helper (null on failure or past the size cap),
// cleared when asked.
void* allocateWork(std::uint64_t bytes, bool zeroed);
void releaseWork(void* block);

// Allocates the block that `layout` (a callable taking a WorkCarver&) describes and lets it carve the arrays;
// returns the block or null after reporting the work-memory failure for `name`.
template <class Layout>
void* allocateCarved(platform::Window* owner, const char* name, bool zeroed, Layout&& layout) {
  WorkCarver measure;
  layout(measure);
  void* block = allocateWork(measure.size(), zeroed);
  if (block == nullptr) {
    reportWorkMemoryFailure(owner, name);
    return nullptr;
  }
  WorkCarver carve(block);
  layout(carve);
  return block;
}

// One work block, given back when its owner goes, whichever way the run ends.
class WorkBlock {
 public:
  WorkBlock() = default;
  explicit WorkBlock(void* block) : block_(block) {}
  ~WorkBlock() { reset(); }
  WorkBlock(const WorkBlock&) = delete;
  WorkBlock& operator=(const WorkBlock&) = delete;

  void* get() const { return block_; }
  void reset(void* block = nullptr) {
    releaseWork(block_);
    block_ = block;
  }

 private:
  void* block_ = nullptr;
};

// The work memory of a run: blocks allocated in order and given back together, the last one first, when the
// owner goes or release() is called.
class WorkBlocks {
 public:
  // The block that `layout` describes; false after the work-memory failure for `name` has been reported, with
  // every block released.
  template <class Layout>
  bool add(platform::Window* owner, const char* name, bool zeroed, Layout&& layout) {
    void* block = allocateCarved(owner, name, zeroed, layout);
    if (block == nullptr) {
      release();
      return false;
    }
    blocks_[count_++].reset(block);
    return true;
  }
  void release() {
    while (count_ > 0) blocks_[--count_].reset();
  }

 private:
  WorkBlock blocks_[3];
  int count_ = 0;
};

// What a run writes, for the checks that refuse it.
enum class RunKind {
  kKnownCount,   // chains of the series' own pulse count
  kEachCount,    // chains of every possible count, up to the series' wMaxPulses
  kUnknownCount  // chains of any count that the spacing allows
};

struct RunLimits {
  RunKind kind = RunKind::kKnownCount;
  std::uint16_t Tmin = 0;
  std::uint16_t Tmax = 0;
  bool needsChains = true;  // the search reads the chain record at its end
  // For a run of the recursion at every count: the recursions at each count, whose work is bounded; 0 for
  // the other runs.
  std::uint64_t recursionsPerCount = 0;
};

// The most cells that the recursions of a run at every count may fill together: about seconds of work on
// one core. The widest series at the program's spacings stays well below it; a run that would take far
// longer (tiny spacings over thousands of counts) is refused instead of holding its caller for hours.
constexpr std::uint64_t kEachCountWorkLimit = std::uint64_t{1} << 30;

// The cells that `recursions` recursions at every count wMinPulses..wMaxPulses fill with computed windows,
// each pulse counting at least one: counted only up to the first total past `bound`.
std::uint64_t eachCountCells(const SeriesHeader& series, std::uint16_t Tmin, std::uint16_t Tmax,
                             std::uint64_t recursions, std::uint64_t bound);

// Empty when the run can go on, otherwise the text of the refusal. A refused run would read or write past
// the records (chains longer than their rows, windows that wrap, starts outside the series).
std::string runRefusal(const SeriesHeader* series, const ChainsHeader* chains, const RunLimits& limits);

// Shows the refusal and returns true when the run must not go on.
bool refuseRun(platform::Window* owner, const char* searchName, const SeriesHeader* series,
               const ChainsHeader* chains, const RunLimits& limits);

// Largest pulse count of a chain whose starts lie in 0..N - L at least Tmin apart.
std::int32_t longestChain(std::uint32_t N, std::uint16_t L, std::uint16_t Tmin);

}  // namespace engine::search
