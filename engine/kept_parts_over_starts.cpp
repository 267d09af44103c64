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
// lanes' tables, or starts past the last full group of eight go to the search at one start, which gives the
// same parts.
//
// A candidate with only its whole etalon to measure (a level of 100 or more, or no b passing the tail test)
// needs no prefix sums: its cost at t is E - 2 D(t) with D(t) the dot product of its samples with the covered
// ones. Modulo 2^32 that is the rule's wrapped sum of its terms whatever the order of the sums, and every
// product of two 16-bit samples is exact in 32 bits, so the dot products are taken over eight starts at once
// in 16-bit multiplies that add pairs of products (the compiler's choice for this loop shape).
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/search_machinery.h"

// The lane loops are built twice, for the base instruction set and for AVX2, and the loader picks the one
// the processor runs. Both are the same integer code, so both give the same values; AVX2 multiplies 32-bit
// lanes in one instruction where the base set has to build the product from two.
// What they call is inlined into each, so that it is built for both as well.
#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__)
#define VELMARIC_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#define VELMARIC_INLINED_INTO_CLONES [[gnu::always_inline]] inline
#else
#define VELMARIC_VECTOR_CLONES
#define VELMARIC_INLINED_INTO_CLONES inline
#endif

namespace engine::search {
namespace {

constexpr std::int32_t kLanes = 8;
constexpr std::int32_t kDotStarts = 8;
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
void load(const std::int32_t* from, Lanes& lanes) {
  std::memcpy(&lanes, from, sizeof lanes);
}

void store(const Lanes& lanes, std::int32_t* to) {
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

// Prefix sums of the cost terms at starts t..t + kLanes - 1: P[e] for e = 0..L, wrapped. The energies in
// them are the candidate's prefix energies, so that each step adds one product: P[e] = PE[e] - 2 C[e] with
// C[e] the sum of p[k] x[t + k] over k < e, which modulo 2^32 is the sum of the terms.
VELMARIC_INLINED_INTO_CLONES void prefixTerms(const Candidate& candidate, const std::int16_t* x,
                                              std::int32_t t, std::int32_t L, UnsignedLanes* P) {
  P[0] = UnsignedLanes{};
  UnsignedLanes cross{};
  for (std::int32_t k = 0; k < L; ++k) {
    SampleLanes covered;
    std::memcpy(&covered, x + t + k, sizeof covered);
    // |p x| < 2^31, so the product is exact; the sums wrap as unsigned values.
    cross += __builtin_convertvector(candidate.samples[k] * __builtin_convertvector(covered, Lanes),
                                     UnsignedLanes);
    P[k + 1] = static_cast<std::uint32_t>(candidate.prefix[k + 1]) - 2u * cross;
  }
}

// One candidate at kLanes starts against the best so far (none when first).
VELMARIC_INLINED_INTO_CLONES void takeCandidate(const Candidate& candidate, const AdmissibleBegins& begins,
                                                std::int32_t index, const std::int16_t* x, std::int32_t t,
                                                std::int32_t L, bool first, LaneBest& best) {
  UnsignedLanes P[kLongestPulse + 1];
  prefixTerms(candidate, x, t, L, P);
  const Lanes whole = __builtin_convertvector(P[L], Lanes);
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

// The whole etalon's cost at kDotStarts neighbouring starts from t, wrapped.
VELMARIC_INLINED_INTO_CLONES void wholeCosts(const Candidate& candidate, std::uint32_t energy,
                                             const std::int16_t* x, std::int32_t t, std::int32_t L,
                                             std::int32_t* costs) {
  std::uint32_t dot[kDotStarts] = {};
  for (std::int32_t k = 0; k < L; ++k) {
    const std::int16_t p = candidate.samples[k];
    for (std::int32_t i = 0; i < kDotStarts; ++i) dot[i] += static_cast<std::uint32_t>(p * x[t + k + i]);
  }
  for (std::int32_t i = 0; i < kDotStarts; ++i) costs[i] = static_cast<std::int32_t>(energy - 2u * dot[i]);
}

// One candidate that has only its whole etalon to measure, at every start of `starts`, against the best so
// far in the rows (none when first).
VELMARIC_VECTOR_CLONES void takeWholeEtalon(const Candidate& candidate, std::int32_t index,
                                            const std::int16_t* x, StartWindow starts, std::int32_t L,
                                            bool first, const KeptPartRows& out) {
  std::uint32_t energy = 0;
  for (std::int32_t k = 0; k < L; ++k) {
    energy += static_cast<std::uint32_t>(candidate.samples[k] * candidate.samples[k]);
  }
  for (std::int32_t group = starts.lo; group <= starts.hi; group += kDotStarts) {
    std::int32_t costs[kDotStarts];
    const std::int32_t count = std::min(kDotStarts, starts.hi - group + 1);
    if (count == kDotStarts) {
      wholeCosts(candidate, energy, x, group, L, costs);
    } else {
      // The last few starts: the loop over kDotStarts starts would read past the series.
      for (std::int32_t i = 0; i < count; ++i)
        costs[i] = leastSquaresCost(candidate.samples, x, group + i, 0, L - 1);
    }
    for (std::int32_t i = 0; i < count; ++i) {
      const std::int32_t t = group + i;
      if (!first && !(costs[i] < out.cost[t])) continue;
      out.cost[t] = costs[i];
      if (out.candidate != nullptr) out.candidate[t] = index;
      out.b[t] = 0;
      out.f[t] = L - 1;
    }
  }
}

// One candidate at every start of `starts` (a multiple of kLanes starts), kLanes at a time, against the best
// so far in the rows (none when first).
VELMARIC_VECTOR_CLONES void takeCandidateInGroups(const Candidate& candidate, const AdmissibleBegins& begins,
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

void write(const KeptPartRows& out, std::int32_t t, const KeptPart& part) {
  out.cost[t] = part.cost;
  if (out.candidate != nullptr) out.candidate[t] = part.candidate;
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
  if (lanesServe(list, listSize, first, count, L)) {
    // The candidates in the outer loop, so that each one's admissible begins are found once; the best so
    // far waits in the output rows between candidates.
    const StartWindow grouped{starts.lo, starts.lo + (starts.hi - starts.lo + 1) / kLanes * kLanes - 1};
    for (std::size_t j = 0; j < count; ++j) {
      const std::size_t index = (first + j) % listSize;
      const AdmissibleBegins begins = admissibleBegins(list[index], L);
      if (begins.count == 0) {
        takeWholeEtalon(list[index], static_cast<std::int32_t>(index), x, grouped, L, j == 0, out);
        continue;
      }
      takeCandidateInGroups(list[index], begins, static_cast<std::int32_t>(index), x, grouped, L, j == 0,
                            out);
    }
    t = grouped.hi + 1;
  }
  for (; t <= starts.hi; ++t) write(out, t, bestKeptPart(list, listSize, first, count, x, t, L));
}

}  // namespace engine::search
