/*
 * Scans the candidates in list order from `first`, wrapping around the list, and for each one
 * scores the whole etalon against x at start t, then every part [b, f] that passes both prefix
 * tests, keeping the cheapest. literalBestKeptParts repeats this for each start of a window and
 * stores each result through the rows.
 */
#include "reference/literal_kept_part.h"

#include "engine/search/best_kept_part.h"
#include "engine/search/search_candidates.h"
#include "engine/search/search_costs.h"
#include "engine/wrapping.h"

namespace reference {

using engine::wrapAdd;
using engine::wrapSub;
namespace search = engine::search;

search::KeptPart literalBestKeptPart(const search::Candidate* list, std::size_t listSize, std::size_t first,
                                     std::size_t count, const std::int16_t* x, std::int32_t t,
                                     std::uint16_t L) {
  search::KeptPart best;
  for (std::size_t j = 0; j < count && listSize > 0; ++j) {
    // The modulo lets first + j run past the end: with first 3, count 4 and listSize 5 the indices
    // are 3, 4, 0, 1.
    const std::size_t index = (first + j) % listSize;
    const search::Candidate& c = list[index];
    const auto chosen = [&](std::int32_t cost, std::int32_t b, std::int32_t f) {
      return search::KeptPart{cost, static_cast<std::int32_t>(index), static_cast<std::int16_t>(b),
                              static_cast<std::int16_t>(f)};
    };
    const std::int32_t whole = search::leastSquaresCost(c.samples, x, t, 0, L - 1);
    // The first candidate's whole cost seeds best unconditionally, so later comparisons never meet
    // an unset cost, and ties keep the earlier choice.
    if (j == 0 || whole < best.cost) best = chosen(whole, 0, L - 1);
    for (std::int32_t b = 0; b < L; ++b) {
      // A start b is skipped entirely when the part running from b to the end fails the prefix
      // test.
      if (!(wrapSub(c.prefix[L], c.prefix[b]) > c.threshold)) continue;
      // Wrapped addition is associative, so the cost of [b, f] summed along f is the one summed afresh.
      std::int32_t cost = 0;
      for (std::int32_t f = b; f < L; ++f) {
        cost = wrapAdd(cost, search::costTerm(c.samples[f], x[t + f]));
        // A part is taken only when its own prefix difference passes the threshold and its cost is
        // strictly below the best so far.
        if (wrapSub(c.prefix[f + 1], c.prefix[b]) > c.threshold && cost < best.cost)
          best = chosen(cost, b, f);
      }
    }
  }
  return best;
}

void literalBestKeptParts(const search::Candidate* list, std::size_t listSize, std::size_t first,
                          std::size_t count, const std::int16_t* x, search::StartWindow starts,
                          std::uint16_t L, const search::KeptPartRows& out) {
  // Nothing is written for an empty list or a zero count, so the rows of the window keep whatever
  // they held.
  if (listSize == 0 || count == 0) return;
  for (std::int32_t t = starts.lo; t <= starts.hi; ++t) {
    out.put(t, literalBestKeptPart(list, listSize, first, count, x, t, L));
  }
}

}  // namespace reference
