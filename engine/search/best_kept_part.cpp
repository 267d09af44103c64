// The best kept part at a start in O(L) per candidate instead of summing each of the L (L + 1) / 2 parts.
//
// With S[j] the sum of the cost terms j..L - 1, the cost of [b, f] is S[b] - S[f + 1], so for one b the
// cheapest admissible part ends where S[f + 1] is greatest over the admissible ends. The prefix energies
// grow with f, so the admissible ends of b are the suffix fmin(b)..L - 1, and fmin only moves down as b
// does. One backward pass over b therefore keeps both the first admissible end and the greatest S over the
// ends from there on: equal S go to the smaller end, equal costs to the smaller b, which is the order in
// which scanEveryPart, the plain scan that defines the best kept part, meets them.
//
// This equals the wrapped sums of scanEveryPart exactly when nothing wraps: every term and every sum of terms
// fits in 32 bits (the sum of their magnitudes does) and the prefix energies do not wrap (they never
// decrease). A candidate whose samples keep every sum in 32 bits against any series is scanned in 32-bit
// sums; another one in 64-bit sums that check this at each start, and where it fails the candidate is
// measured there by scanEveryPart itself. A candidate that no b passes the tail test for
// has only its whole etalon to measure.
#include <cstdint>
#include <limits>

#include "engine/search/best_kept_part.h"
#include "engine/search/search_candidates.h"
#include "engine/search/search_costs.h"
#include "engine/wrapping.h"

namespace engine::search {
namespace {

constexpr std::int64_t kLargestCost = std::numeric_limits<std::int32_t>::max();

KeptPart part(std::int32_t cost, std::size_t candidate, std::int32_t b, std::int32_t f) {
  return KeptPart{cost, static_cast<std::int32_t>(candidate), static_cast<std::int16_t>(b),
                  static_cast<std::int16_t>(f)};
}

// The definition of the best kept part for one candidate, summed as it reads: the whole etalon (unless a best
// is given), then every part that passes the tail test and the saved-energy rule, in ascending b and f, each
// replacing the best only when strictly cheaper.
void scanEveryPart(const Candidate& candidate, std::size_t index, const std::int16_t* covered,
                   std::uint16_t L, bool first, KeptPart& best) {
  const std::int16_t* p = candidate.samples;
  const std::int32_t* PE = candidate.prefix;
  const std::int32_t whole = leastSquaresCost(p, covered, 0, 0, L - 1);
  if (first || whole < best.cost) best = part(whole, index, 0, L - 1);
  for (std::int32_t b = 0; b < L; ++b) {
    if (!(wrapSub(PE[L], PE[b]) > candidate.threshold)) continue;  // no part from b can qualify
    std::int32_t cost = 0;
    for (std::int32_t f = b; f < L; ++f) {
      cost = wrapAdd(cost, costTerm(p[f], covered[f]));
      if (wrapSub(PE[f + 1], PE[b]) > candidate.threshold && cost < best.cost) best = part(cost, index, b, f);
    }
  }
}

// The cheapest admissible part of one candidate, the whole etalon's cost and whether both are exact.
template <class Sum>
struct PartScan {
  Sum whole = 0;
  Sum cost = 0;
  std::int32_t b = -1;  // -1: no part is admissible
  std::int32_t f = -1;
  bool exact = true;
};

// Sum is 32-bit for a candidate that never wraps, else 64-bit with the checks that tell whether the wrapped
// sums of scanEveryPart would differ.
template <class Sum>
PartScan<Sum> scanBackward(const Candidate& candidate, const std::int16_t* covered, std::int32_t L) {
  constexpr bool checked = sizeof(Sum) > sizeof(std::int32_t);
  const std::int16_t* p = candidate.samples;
  const std::int32_t* PE = candidate.prefix;
  const auto term = [&](std::int32_t k) {
    return static_cast<Sum>(p[k]) * (static_cast<Sum>(p[k]) - 2 * static_cast<Sum>(covered[k]));
  };
  PartScan<Sum> scan;
  Sum fromB = 0;                 // S[b]
  std::int64_t magnitude = 0;    // sum of |term| over b..L - 1
  std::int32_t firstEnd = L;     // fmin(b); L while no end is admissible
  std::int32_t nextEnd = L + 1;  // S[j] is known for j >= nextEnd
  Sum fromEnd = 0;               // S[nextEnd]
  Sum greatest = 0;              // greatest S[j] over j >= nextEnd, at its smallest j
  std::int32_t greatestAt = -1;
  for (std::int32_t b = L - 1; b >= 0; --b) {
    const Sum t = term(b);
    fromB += t;
    if constexpr (checked) {
      magnitude += t < 0 ? -t : t;
      if (PE[b + 1] < PE[b]) scan.exact = false;
    }
    while (firstEnd > b && wrapSub(PE[firstEnd], PE[b]) > candidate.threshold) --firstEnd;
    if (firstEnd == L) continue;
    while (nextEnd > firstEnd + 1) {
      --nextEnd;
      if (nextEnd < L) fromEnd += term(nextEnd);
      if (greatestAt < 0 || fromEnd >= greatest) {
        greatest = fromEnd;
        greatestAt = nextEnd;
      }
    }
    if (scan.b < 0 || fromB - greatest <= scan.cost) {
      scan.cost = fromB - greatest;
      scan.b = b;
      scan.f = greatestAt - 1;
    }
  }
  scan.whole = fromB;
  if (magnitude > kLargestCost) scan.exact = false;
  return scan;
}

// The candidate's whole etalon and its cheapest admissible part against the best so far, in scanEveryPart's
// order.
template <class Sum>
void takeScan(const PartScan<Sum>& scan, std::size_t index, std::uint16_t L, bool first, KeptPart& best) {
  const auto whole = static_cast<std::int32_t>(scan.whole);
  if (first || whole < best.cost) best = part(whole, index, 0, L - 1);
  if (scan.b >= 0 && scan.cost < best.cost) {
    best = part(static_cast<std::int32_t>(scan.cost), index, scan.b, scan.f);
  }
}

}  // namespace

KeptPart bestKeptPart(const Candidate* list, std::size_t listSize, std::size_t first, std::size_t count,
                      const std::int16_t* x, std::int32_t t, std::uint16_t L) {
  KeptPart best;
  const std::int16_t* covered = x + t;
  for (std::size_t j = 0; j < count && listSize > 0; ++j) {
    const std::size_t index = (first + j) % listSize;
    const Candidate& candidate = list[index];
    const bool isFirst = j == 0;
    if (!candidate.partsPossible) {
      // No b passes the tail test: scanEveryPart would try the whole etalon alone.
      const std::int32_t whole = leastSquaresCost(candidate.samples, covered, 0, 0, L - 1);
      if (isFirst || whole < best.cost) best = part(whole, index, 0, L - 1);
    } else if (candidate.neverWraps) {
      takeScan(scanBackward<std::int32_t>(candidate, covered, L), index, L, isFirst, best);
    } else {
      const PartScan<std::int64_t> scan = scanBackward<std::int64_t>(candidate, covered, L);
      if (scan.exact) {
        takeScan(scan, index, L, isFirst, best);
      } else {
        scanEveryPart(candidate, index, covered, L, isFirst, best);
      }
    }
  }
  return best;
}

}  // namespace engine::search
