// The predecessor search of a forward pass over start positions, kept up as the starts go by.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/search/start_windows.h"

namespace engine::search {

struct Predecessor {
  std::int32_t value = 0;
  std::int32_t start = -1;  // -1 while no cost lies below the start value
};

// The window of a previous row that every start s >= 0 may stand in.
constexpr StartWindow kEveryStart{0, std::numeric_limits<std::int32_t>::max()};

// What a scan of costs[lo..hi] in ascending order with strictly smaller costs replacing makes of `best`: the
// first start of the least cost when that is below the best's value. The least cost is found by a plain
// minimum, which the compiler vectorises, and only then its first start.
inline void takeCheapest(const std::int32_t* costs, std::int32_t lo, std::int32_t hi, Predecessor& best) {
  if (hi < lo) return;
  std::int32_t least = costs[lo];
  for (std::int32_t s = lo + 1; s <= hi; ++s) least = std::min(least, costs[s]);
  if (!(least < best.value)) return;
  std::int32_t s = lo;
  while (costs[s] != least) ++s;
  best = Predecessor{least, s};
}

// The cheapest start s of a previous row with t - Tmax <= s <= t - Tmin inside its window, for every start t
// of a row visited in ascending order; only costs strictly below the start value count, and the smallest s
// wins among equal costs. The ranges of successive starts only move up, so the cheapest start found stays
// valid until it leaves the range, and only the starts that enter need a look: the result is the one that a
// full scan of each range gives, as long as no cost in a range changes once it has entered (Tmin >= 1 and
// the row written at t alone).
class SlidingPredecessor {
 public:
  SlidingPredecessor(const std::int32_t* costs, StartWindow previous, std::int32_t startValue,
                     std::int32_t Tmin, std::int32_t Tmax)
      : costs_(costs), previous_(previous), startValue_(startValue), Tmin_(Tmin), Tmax_(Tmax) {}

  Predecessor at(std::int32_t t) {
    const std::int32_t from = std::max(t - Tmax_, previous_.lo);
    const std::int32_t to = std::min(t - Tmin_, previous_.hi);
    if (best_.start >= 0 && best_.start < from) {
      // The cheapest start has left the range: the rest of the range needs another look.
      best_ = Predecessor{startValue_, -1};
      scanned_ = from - 1;
    }
    takeCheapest(costs_, std::max(scanned_ + 1, from), to, best_);
    scanned_ = std::max(scanned_, to);
    return best_;
  }

 private:
  const std::int32_t* costs_;
  StartWindow previous_;
  std::int32_t startValue_;
  std::int32_t Tmin_;
  std::int32_t Tmax_;
  Predecessor best_{startValue_, -1};
  std::int32_t scanned_ = std::numeric_limits<std::int32_t>::min();  // last start looked at
};

}  // namespace engine::search
