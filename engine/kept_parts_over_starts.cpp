// The best kept part at every start of a range, eight neighbouring starts at a time.
//
// Which parts of a candidate are admissible depends on the candidate alone, not on the start, so the work
// for eight starts is the same sequence of steps in eight lanes, with no branch that depends on the series:
// the compiler turns each lane loop into vector instructions. Per candidate and start, P[e] is the wrapped
// sum of the cost terms 0..e - 1, so the whole etalon costs P[L] and the part [b, f] costs P[f + 1] - P[b].
// The admissible ends of b are the suffix f >= fmin(b) (see engine/best_kept_part.cpp for when that holds),
// so the cheapest part from b ends where P is least over e = fmin(b) + 1..L, the smallest e among equal
// values; the cheapest over the admissible b, in ascending b with a strictly smaller cost replacing, then
// meets the whole etalon and the best of the earlier candidates in the rule's order.
//
// That equals the rule's wrapped sums exactly when nothing wraps, which a candidate's neverWraps promises
// for every series. A candidate with only its whole etalon to measure needs no promise: its cost is P[L]
// summed with wrapping. A list holding a candidate with parts and no promise, a pulse length beyond the
// lanes' tables, or fewer than eight starts go to the search at one start, which gives the same parts.
//
// A candidate with only its whole etalon to measure (a level of 100 or more, or no b passing the tail test)
// needs no prefix sums: its cost at t is E - 2 D(t) with D(t) the dot product of its samples with the covered
// ones. Modulo 2^32 that is the rule's wrapped sum of its terms whatever the order of the sums, and every
// product of two 16-bit samples is exact in 32 bits, so the dot products are summed in the lanes as they
// come.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/search_machinery.h"

// The lane loops are built twice, for the base instruction set and for AVX2, and the first search asks the
// processor which one it runs. Both are the same integer code, so both give the same values; AVX2 multiplies
// 32-bit lanes in one instruction where the base set has to build the product from two. What the lane loops
// call is inlined into each, so that it is built for both as well.
#if defined(__GNUC__) && defined(__x86_64__)
#define VELMARIC_AVX2_BUILD 1
#define VELMARIC_INLINED_INTO_CLONES [[gnu::always_inline]] inline
#else
#define VELMARIC_AVX2_BUILD 0
#define VELMARIC_INLINED_INTO_CLONES inline
#endif

namespace engine::search {
namespace {

constexpr std::int32_t kLanes = 8;
constexpr std::int32_t kLongestPulse = 64;

// The admissible b of a candidate in ascending order, each with the first end e = fmin(b) + 1 of its parts.
struct AdmissibleBegins {
  std::int32_t count = 0;
  std::int32_t begin[kLongestPulse];
  std::int32_t firstEnd[kLongestPulse];
};

AdmissibleBegins admissibleBegins(const Candidate& candidate, std::int32_t L) {
  AdmissibleBegins begins;
  if (!candidate.partsPossible) return begins;
  const std::int32_t* PE = candidate.prefix;
  std::int32_t e = 1;
  for (std::int32_t b = 0; b < L; ++b) {
    e = std::max(e, b + 1);
    while (e <= L && !(wrapSub(PE[e], PE[b]) > candidate.threshold)) ++e;
    if (e > L) break;  // the energies grow, so no later b has an admissible end either
    begins.begin[begins.count] = b;
    begins.firstEnd[begins.count] = e;
    ++begins.count;
  }
  return begins;
}

// The values at kLanes neighbouring starts in one vector (the compiler's vector extension), wrapping unsigned
// or signed.
using Lanes = std::int32_t __attribute__((vector_size(kLanes * sizeof(std::int32_t))));
using UnsignedLanes = std::uint32_t __attribute__((vector_size(kLanes * sizeof(std::uint32_t))));
using SampleLanes = std::int16_t __attribute__((vector_size(kLanes * sizeof(std::int16_t))));

// Vectors go by reference: wider than the base instruction set's registers, they would pass differently in
// the two builds of the lane loops.
VELMARIC_INLINED_INTO_CLONES void load(const std::int32_t* from, Lanes& lanes) {
  std::memcpy(&lanes, from, sizeof lanes);
}

VELMARIC_INLINED_INTO_CLONES void store(const Lanes& lanes, std::int32_t* to) {
  std::memcpy(to, &lanes, sizeof lanes);
}

// The best so far at kLanes starts.
struct LaneBest {
  Lanes cost{};
  Lanes candidate{};
  Lanes b{};
  Lanes f{};

  void take(const Lanes& chosen, const Lanes& costs, std::int32_t index, const Lanes& begins,
            const Lanes& ends) {
    cost = chosen ? costs : cost;
    candidate = chosen ? index : candidate;
    b = chosen ? begins : b;
    f = chosen ? ends : f;
  }
};

// Adds p times the samples covered[0..kLanes) to the lanes: |p x| < 2^31, so each product is exact, and the
// sums wrap as unsigned values.
VELMARIC_INLINED_INTO_CLONES void addProducts(std::int16_t p, const std::int16_t* covered,
                                              UnsignedLanes& sums) {
  SampleLanes samples;
  std::memcpy(&samples, covered, sizeof samples);
  sums += __builtin_convertvector(p * __builtin_convertvector(samples, Lanes), UnsignedLanes);
}

// Prefix sums of the cost terms at starts t..t + kLanes - 1: P[e] for e = 0..L, wrapped. The energies in
// them are the candidate's prefix energies, so that each step adds one product: P[e] = PE[e] - 2 C[e] with
// C[e] the sum of p[k] x[t + k] over k < e, which modulo 2^32 is the sum of the terms.
VELMARIC_INLINED_INTO_CLONES void prefixTerms(const Candidate& candidate, const std::int16_t* x,
                                              std::int32_t t, std::int32_t L, UnsignedLanes* P) {
  P[0] = UnsignedLanes{};
  UnsignedLanes cross{};
  for (std::int32_t k = 0; k < L; ++k) {
    addProducts(candidate.samples[k], x + t + k, cross);
    P[k + 1] = static_cast<std::uint32_t>(candidate.prefix[k + 1]) - 2u * cross;
  }
}

// The whole etalon's cost at starts t..t + kLanes - 1, wrapped, without the prefix sums.
VELMARIC_INLINED_INTO_CLONES void wholeCosts(const Candidate& candidate, const std::int16_t* x,
                                             std::int32_t t, std::int32_t L, Lanes& whole) {
  UnsignedLanes cross{};
  for (std::int32_t k = 0; k < L; ++k) {
    addProducts(candidate.samples[k], x + t + k, cross);
  }
  whole = __builtin_convertvector(static_cast<std::uint32_t>(candidate.prefix[L]) - 2u * cross, Lanes);
}

// One candidate at kLanes starts against the best so far (none when first).
VELMARIC_INLINED_INTO_CLONES void takeCandidate(const Candidate& candidate, const AdmissibleBegins& begins,
                                                std::int32_t index, const std::int16_t* x, std::int32_t t,
                                                std::int32_t L, bool first, LaneBest& best) {
  UnsignedLanes P[kLongestPulse + 1];
  Lanes whole;
  if (begins.count == 0) {
    wholeCosts(candidate, x, t, L, whole);
  } else {
    prefixTerms(candidate, x, t, L, P);
    whole = __builtin_convertvector(P[L], Lanes);
  }
  if (first) {
    best = LaneBest{whole, Lanes{} + index, Lanes{}, Lanes{} + (L - 1)};
  } else {
    best.take(whole < best.cost, whole, index, Lanes{}, Lanes{} + (L - 1));
  }
  if (begins.count == 0) return;
  // The admissible b from the last to the first: their first ends only move down, so one pass down over e
  // keeps the least P over e..L at its smallest e (P does not wrap for a candidate with parts), and a part
  // replaces the cheapest so far when it costs as much or less, which leaves the smallest b among equals.
  Lanes least = whole;
  Lanes leastAt = Lanes{} + L;
  std::int32_t e = L;
  Lanes cost{};
  Lanes partB{};
  Lanes partEnd{};
  for (std::int32_t i = begins.count - 1; i >= 0; --i) {
    for (; e > begins.firstEnd[i]; --e) {
      const Lanes value = __builtin_convertvector(P[e - 1], Lanes);
      const Lanes chosen = value <= least;
      least = chosen ? value : least;
      leastAt = chosen ? Lanes{} + (e - 1) : leastAt;
    }
    const Lanes part = least - __builtin_convertvector(P[begins.begin[i]], Lanes);
    const Lanes chosen = i == begins.count - 1 ? Lanes{} - 1 : part <= cost;
    cost = chosen ? part : cost;
    partB = chosen ? begins.begin[i] : partB;
    partEnd = chosen ? leastAt : partEnd;
  }
  best.take(cost < best.cost, cost, index, partB, partEnd - 1);
}

// The cost alone of one candidate's best kept part at kLanes starts, for rows that keep no b and f. One pass
// up over e: the begins admitted by e (those whose first end is e or lower) are the first few, so the
// greatest P over them grows with e, and the cheapest part ending before e costs P[e] less that greatest.
// Without the ranges to keep, this needs no choice per lane beyond a minimum and a maximum.
VELMARIC_INLINED_INTO_CLONES void candidateCost(const Candidate& candidate, const AdmissibleBegins& begins,
                                                const std::int16_t* x, std::int32_t t, std::int32_t L,
                                                Lanes& cost) {
  if (begins.count == 0) {
    wholeCosts(candidate, x, t, L, cost);
    return;
  }
  Lanes P[kLongestPulse + 1];
  P[0] = Lanes{};
  UnsignedLanes cross{};
  Lanes greatestBegin{};
  Lanes cheapestPart{};
  std::int32_t admitted = 0;
  for (std::int32_t k = 0; k < L; ++k) {
    addProducts(candidate.samples[k], x + t + k, cross);
    const std::int32_t e = k + 1;
    P[e] = __builtin_convertvector(static_cast<std::uint32_t>(candidate.prefix[e]) - 2u * cross, Lanes);
    if (e < begins.firstEnd[0]) continue;
    for (; admitted < begins.count && begins.firstEnd[admitted] == e; ++admitted) {
      const Lanes& begin = P[begins.begin[admitted]];
      greatestBegin = admitted == 0 ? begin : (begin > greatestBegin ? begin : greatestBegin);
    }
    const Lanes part = P[e] - greatestBegin;
    cheapestPart = e == begins.firstEnd[0] ? part : (part < cheapestPart ? part : cheapestPart);
  }
  cost = cheapestPart < P[L] ? cheapestPart : P[L];
}

// The costs and candidates alone at every start of `starts` (a multiple of kLanes starts), kLanes at a
// time, against the best so far in the rows (none when first).
VELMARIC_INLINED_INTO_CLONES void takeCandidateCostsInGroups(const Candidate& candidate,
                                                             const AdmissibleBegins& begins,
                                                             std::int32_t index, const std::int16_t* x,
                                                             StartWindow starts, std::int32_t L, bool first,
                                                             const KeptPartRows& out) {
  for (std::int32_t group = starts.lo; group <= starts.hi; group += kLanes) {
    Lanes cost;
    candidateCost(candidate, begins, x, group, L, cost);
    if (first) {
      store(cost, out.cost + group);
      if (out.candidate != nullptr) store(Lanes{} + index, out.candidate + group);
      continue;
    }
    Lanes best;
    load(out.cost + group, best);
    const Lanes chosen = cost < best;
    store(chosen ? cost : best, out.cost + group);
    if (out.candidate == nullptr) continue;
    Lanes bestCandidate;
    load(out.candidate + group, bestCandidate);
    store(chosen ? Lanes{} + index : bestCandidate, out.candidate + group);
  }
}

// One candidate at every start of `starts` (a multiple of kLanes starts), kLanes at a time, against the best
// so far in the rows (none when first).
VELMARIC_INLINED_INTO_CLONES void takeCandidatePartsInGroups(const Candidate& candidate,
                                                             const AdmissibleBegins& begins,
                                                             std::int32_t index, const std::int16_t* x,
                                                             StartWindow starts, std::int32_t L, bool first,
                                                             const KeptPartRows& out) {
  for (std::int32_t group = starts.lo; group <= starts.hi; group += kLanes) {
    LaneBest best;
    if (!first) {
      load(out.cost + group, best.cost);
      load(out.b + group, best.b);
      load(out.f + group, best.f);
      if (out.candidate != nullptr) load(out.candidate + group, best.candidate);
    }
    takeCandidate(candidate, begins, index, x, group, L, first, best);
    store(best.cost, out.cost + group);
    store(best.b, out.b + group);
    store(best.f, out.f + group);
    if (out.candidate != nullptr) store(best.candidate, out.candidate + group);
  }
}

VELMARIC_INLINED_INTO_CLONES void takeCandidateInGroups(const Candidate& candidate,
                                                        const AdmissibleBegins& begins, std::int32_t index,
                                                        const std::int16_t* x, StartWindow starts,
                                                        std::int32_t L, bool first, const KeptPartRows& out) {
  if (out.b == nullptr) {
    takeCandidateCostsInGroups(candidate, begins, index, x, starts, L, first, out);
  } else {
    takeCandidatePartsInGroups(candidate, begins, index, x, starts, L, first, out);
  }
}

void takeCandidateInGroupsBase(const Candidate& candidate, const AdmissibleBegins& begins, std::int32_t index,
                               const std::int16_t* x, StartWindow starts, std::int32_t L, bool first,
                               const KeptPartRows& out) {
  takeCandidateInGroups(candidate, begins, index, x, starts, L, first, out);
}

#if VELMARIC_AVX2_BUILD
__attribute__((target("avx2"))) void takeCandidateInGroupsAvx2(const Candidate& candidate,
                                                               const AdmissibleBegins& begins,
                                                               std::int32_t index, const std::int16_t* x,
                                                               StartWindow starts, std::int32_t L, bool first,
                                                               const KeptPartRows& out) {
  takeCandidateInGroups(candidate, begins, index, x, starts, L, first, out);
}
#endif

using LaneLoops = void (*)(const Candidate&, const AdmissibleBegins&, std::int32_t, const std::int16_t*,
                           StartWindow, std::int32_t, bool, const KeptPartRows&);

LaneLoops& chosenLaneLoops() {
#if VELMARIC_AVX2_BUILD
  static LaneLoops loops =
      __builtin_cpu_supports("avx2") ? takeCandidateInGroupsAvx2 : takeCandidateInGroupsBase;
#else
  static LaneLoops loops = takeCandidateInGroupsBase;
#endif
  return loops;
}

void write(const KeptPartRows& out, std::int32_t t, const KeptPart& part) {
  out.cost[t] = part.cost;
  if (out.candidate != nullptr) out.candidate[t] = part.candidate;
  if (out.b == nullptr) return;
  out.b[t] = part.b;
  out.f[t] = part.f;
}

bool lanesServe(const Candidate* list, std::size_t listSize, std::size_t first, std::size_t count,
                std::uint16_t L) {
  if (L > kLongestPulse) return false;
  for (std::size_t j = 0; j < count; ++j) {
    const Candidate& candidate = list[(first + j) % listSize];
    if (candidate.partsPossible && !candidate.neverWraps) return false;
  }
  return true;
}

}  // namespace

void bestKeptParts(const Candidate* list, std::size_t listSize, std::size_t first, std::size_t count,
                   const std::int16_t* x, StartWindow starts, std::uint16_t L, const KeptPartRows& out) {
  if (starts.empty() || listSize == 0 || count == 0) return;
  std::int32_t t = starts.lo;
  if (starts.hi - starts.lo + 1 >= kLanes && lanesServe(list, listSize, first, count, L)) {
    // The candidates in the outer loop, so that each one's admissible begins are found once; the best so
    // far waits in the output rows between candidates. The starts past the last full group are one more
    // group that ends at the last start: measured twice, the starts it shares with the group before get the
    // same part again, which replaces nothing, as only a strictly cheaper one would.
    const StartWindow grouped{starts.lo, starts.lo + (starts.hi - starts.lo + 1) / kLanes * kLanes - 1};
    const StartWindow last{starts.hi - kLanes + 1, starts.hi};
    for (std::size_t j = 0; j < count; ++j) {
      const std::size_t index = (first + j) % listSize;
      const AdmissibleBegins begins = admissibleBegins(list[index], L);
      const auto candidate = static_cast<std::int32_t>(index);
      chosenLaneLoops()(list[index], begins, candidate, x, grouped, L, j == 0, out);
      if (grouped.hi < starts.hi) chosenLaneLoops()(list[index], begins, candidate, x, last, L, j == 0, out);
    }
    t = starts.hi + 1;
  }
  for (; t <= starts.hi; ++t) write(out, t, bestKeptPart(list, listSize, first, count, x, t, L));
}

void keepToBaseInstructionSet(bool base) {
#if VELMARIC_AVX2_BUILD
  if (!base && __builtin_cpu_supports("avx2")) {
    chosenLaneLoops() = takeCandidateInGroupsAvx2;
    return;
  }
#endif
  chosenLaneLoops() = takeCandidateInGroupsBase;
}

}  // namespace engine::search
