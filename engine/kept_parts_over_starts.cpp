// The best kept part at every start of a range, four neighbouring starts at a time.
//
// Which parts of a candidate are admissible depends on the candidate alone, not on the start, so the work
// for four starts is the same sequence of steps in four lanes, with no branch that depends on the series:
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
// lanes' tables, or starts past the last full group of four go to the search at one start, which gives the
// same parts.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/search_machinery.h"

namespace engine::search {
namespace {

constexpr std::int32_t kLanes = 4;
constexpr std::int32_t kLongestPulse = 64;

// The admissible b of a candidate in ascending order, each with the first end e = fmin(b) + 1 of its parts.
struct AdmissibleBegins {
  std::int32_t count = 0;
  std::int32_t begin[kLongestPulse];
  std::int32_t firstEnd[kLongestPulse];
  std::int32_t lowestEnd = kLongestPulse + 1;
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
    begins.lowestEnd = std::min(begins.lowestEnd, e);
  }
  return begins;
}

// Four starts' values in one vector (the compiler's vector extension), wrapping unsigned or signed.
using Lanes = std::int32_t __attribute__((vector_size(kLanes * sizeof(std::int32_t))));
using UnsignedLanes = std::uint32_t __attribute__((vector_size(kLanes * sizeof(std::uint32_t))));
using SampleLanes = std::int16_t __attribute__((vector_size(kLanes * sizeof(std::int16_t))));

Lanes load(const std::int32_t* from) {
  Lanes lanes;
  std::memcpy(&lanes, from, sizeof lanes);
  return lanes;
}

void store(const Lanes& lanes, std::int32_t* to) {
  std::memcpy(to, &lanes, sizeof lanes);
}

// The best so far at four starts.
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

// Prefix sums of the cost terms at starts t..t + 3: P[e] for e = 0..L, wrapped.
void prefixTerms(const Candidate& candidate, const std::int16_t* x, std::int32_t t, std::int32_t L,
                 UnsignedLanes* P) {
  P[0] = UnsignedLanes{};
  for (std::int32_t k = 0; k < L; ++k) {
    const std::int32_t p = candidate.samples[k];
    SampleLanes covered;
    std::memcpy(&covered, x + t + k, sizeof covered);
    // |p x| < 2^31, so the product is exact; the terms and their sums wrap as unsigned values.
    const Lanes cross = p * __builtin_convertvector(covered, Lanes);
    P[k + 1] = P[k] + static_cast<std::uint32_t>(p * p) - 2u * __builtin_convertvector(cross, UnsignedLanes);
  }
}

// One candidate at four starts against the best so far (none when first).
void takeCandidate(const Candidate& candidate, const AdmissibleBegins& begins, std::int32_t index,
                   const std::int16_t* x, std::int32_t t, std::int32_t L, bool first, LaneBest& best) {
  UnsignedLanes P[kLongestPulse + 1];
  prefixTerms(candidate, x, t, L, P);
  const Lanes whole = __builtin_convertvector(P[L], Lanes);
  if (first) {
    best = LaneBest{whole, Lanes{} + index, Lanes{}, Lanes{} + (L - 1)};
  } else {
    best.take(whole < best.cost, whole, index, Lanes{}, Lanes{} + (L - 1));
  }
  if (begins.count == 0) return;
  // Least P over e..L and the smallest e holding it, for every first end e that a b may have; P does not
  // wrap for a candidate with parts.
  Lanes least[kLongestPulse + 1];
  Lanes leastAt[kLongestPulse + 1];
  least[L] = whole;
  leastAt[L] = Lanes{} + L;
  for (std::int32_t e = L - 1; e >= begins.lowestEnd; --e) {
    const Lanes value = __builtin_convertvector(P[e], Lanes);
    const Lanes chosen = value <= least[e + 1];
    least[e] = chosen ? value : least[e + 1];
    leastAt[e] = chosen ? Lanes{} + e : leastAt[e + 1];
  }
  const auto partFrom = [&](std::int32_t i) {
    return least[begins.firstEnd[i]] - __builtin_convertvector(P[begins.begin[i]], Lanes);
  };
  Lanes cost = partFrom(0);
  Lanes partB = Lanes{} + begins.begin[0];
  Lanes partEnd = leastAt[begins.firstEnd[0]];
  for (std::int32_t i = 1; i < begins.count; ++i) {
    const Lanes part = partFrom(i);
    const Lanes chosen = part < cost;
    cost = chosen ? part : cost;
    partB = chosen ? begins.begin[i] : partB;
    partEnd = chosen ? leastAt[begins.firstEnd[i]] : partEnd;
  }
  best.take(cost < best.cost, cost, index, partB, partEnd - 1);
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
    for (std::size_t j = 0; j < count; ++j) {
      const std::size_t index = (first + j) % listSize;
      const AdmissibleBegins begins = admissibleBegins(list[index], L);
      for (std::int32_t group = starts.lo; group + kLanes - 1 <= starts.hi; group += kLanes) {
        LaneBest best;
        if (j > 0) {
          best.cost = load(out.cost + group);
          best.b = load(out.b + group);
          best.f = load(out.f + group);
          if (out.candidate != nullptr) best.candidate = load(out.candidate + group);
        }
        takeCandidate(list[index], begins, static_cast<std::int32_t>(index), x, group, L, j == 0, best);
        store(best.cost, out.cost + group);
        store(best.b, out.b + group);
        store(best.f, out.f + group);
        if (out.candidate != nullptr) store(best.candidate, out.candidate + group);
      }
    }
    t += (starts.hi - starts.lo + 1) / kLanes * kLanes;
  }
  for (; t <= starts.hi; ++t) write(out, t, bestKeptPart(list, listSize, first, count, x, t, L));
}

}  // namespace engine::search
