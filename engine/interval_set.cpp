#include "engine/interval_set.h"

#include <algorithm>
#include <cstring>

#include "platform/allocation.h"

namespace engine {
namespace {

// The searches call these inside their sweeps over start positions, so the helpers below find places by
// binary search and move whole runs of entries with one memmove each instead of walking interval by interval.

std::uint16_t indexOf(const std::uint16_t* base, const std::uint16_t* at) {
  return static_cast<std::uint16_t>(at - base);
}

// First interval whose high end reaches a, at or after from (wSize when there is none). Valid because the
// high ends ascend as the intervals do.
std::uint16_t firstReaching(const IntervalSet& set, std::uint16_t from, std::uint16_t a) {
  return indexOf(set.lpHigh, std::lower_bound(set.lpHigh + from, set.lpHigh + set.wSize, a));
}

// One past the last interval whose low end is not above b, searching from `from` on.
std::uint16_t endNotAbove(const IntervalSet& set, std::uint16_t from, std::uint16_t b) {
  return indexOf(set.lpLow, std::upper_bound(set.lpLow + from, set.lpLow + set.wSize, b));
}

void moveEntries(IntervalSet& set, std::uint16_t to, std::uint16_t from, std::uint16_t count) {
  std::memmove(set.lpLow + to, set.lpLow + from, count * sizeof(std::uint16_t));
  std::memmove(set.lpHigh + to, set.lpHigh + from, count * sizeof(std::uint16_t));
}

// Puts [a, b] in as interval j, moving j and the intervals after it up by one; the caller has checked room.
void insertAt(IntervalSet& set, std::uint16_t j, std::uint16_t a, std::uint16_t b) {
  moveEntries(set, j + 1, j, set.wSize - j);
  set.lpLow[j] = a;
  set.lpHigh[j] = b;
  ++set.wSize;
}

// Drops intervals first..end - 1; the later ones move down to close the gap.
void removeRange(IntervalSet& set, std::uint16_t first, std::uint16_t end) {
  if (first >= end) return;
  moveEntries(set, first, end, set.wSize - end);
  set.wSize = static_cast<std::uint16_t>(set.wSize - (end - first));
}

// What making a set and copying one into it share: room for at least the capacity and no intervals, the
// entries left as they are for the caller to clear or overwrite.
IntervalSet* reserveIntervalSet(IntervalSet* set, std::uint16_t capacity) {
  if (set != nullptr && set->wMaxSize < capacity) {
    platform::release(set->lpLow);
    set->lpLow = nullptr;
    set->lpHigh = nullptr;
  }
  if (set == nullptr) {
    set = platform::allocateRecord<IntervalSet>();
    if (set == nullptr) return nullptr;
  }
  if (set->lpLow == nullptr) {
    std::uint16_t* block = platform::allocateArray<std::uint16_t>(std::size_t{2} * capacity);
    if (block == nullptr) {
      platform::release(set);
      return nullptr;
    }
    set->lpLow = block;
    set->lpHigh = block + capacity;
    set->wMaxSize = capacity;
  }
  set->wSize = 0;
  return set;
}

}  // namespace

IntervalSet* getIntervalSet(platform::Window* /*owner*/, IntervalSet* set, std::uint16_t capacity) {
  set = reserveIntervalSet(set, capacity);
  if (set == nullptr) return nullptr;
  std::memset(set->lpLow, 0, set->wMaxSize * sizeof(std::uint16_t));
  std::memset(set->lpHigh, 0, set->wMaxSize * sizeof(std::uint16_t));
  return set;
}

IntervalSet* freeIntervalSet(IntervalSet* set) {
  if (set != nullptr) {
    platform::release(set->lpLow);
    platform::release(set);
  }
  return nullptr;
}

int addIntervalToSet(platform::Window* /*owner*/, IntervalSet* set, std::uint16_t a, std::uint16_t b) {
  if (set == nullptr || b < a) return 0;
  const std::uint16_t n = set->wSize;
  // Sets mostly grow in ascending order, so try the end first.
  const std::uint16_t j = (n == 0 || set->lpHigh[n - 1] < a) ? n : firstReaching(*set, 0, a);
  if (j == n || b < set->lpLow[j]) {
    if (n >= set->wMaxSize) return 0;
    insertAt(*set, j, a, b);
    return 1;
  }
  // Intervals j..end - 1 share positions with [a, b] and become one.
  const std::uint16_t end = endNotAbove(*set, j, b);
  set->lpLow[j] = std::min(set->lpLow[j], a);
  set->lpHigh[j] = std::max(set->lpHigh[end - 1], b);
  removeRange(*set, j + 1, end);
  return 1;
}

int addSetToSet(platform::Window* owner, IntervalSet* set, const IntervalSet* other) {
  if (set == nullptr || other == nullptr) return 0;
  if (other == set) return 1;
  for (std::uint16_t i = 0; i < other->wSize; ++i) {
    addIntervalToSet(owner, set, other->lpLow[i], other->lpHigh[i]);
  }
  return 1;
}

int removeIntervalFromSet(platform::Window* /*owner*/, IntervalSet* set, std::uint16_t a, std::uint16_t b) {
  if (set == nullptr || b < a) return 0;
  const std::uint16_t j = firstReaching(*set, 0, a);
  if (j == set->wSize || b < set->lpLow[j]) return 1;
  if (set->lpLow[j] < a && b < set->lpHigh[j]) {
    // [a, b] lies inside interval j without touching either end: the interval splits in two.
    if (set->wSize >= set->wMaxSize) return 0;
    insertAt(*set, j + 1, static_cast<std::uint16_t>(b + 1), set->lpHigh[j]);
    set->lpHigh[j] = static_cast<std::uint16_t>(a - 1);
    return 1;
  }
  std::uint16_t first = j;
  std::uint16_t end = endNotAbove(*set, j, b);
  if (set->lpLow[j] < a) {
    set->lpHigh[j] = static_cast<std::uint16_t>(a - 1);
    first = j + 1;
  }
  const std::uint16_t last = end - 1;
  if (last >= first && set->lpHigh[last] > b) {
    set->lpLow[last] = static_cast<std::uint16_t>(b + 1);
    end = last;
  }
  removeRange(*set, first, end);
  return 1;
}

int removeSetFromSet(platform::Window* owner, IntervalSet* set, const IntervalSet* other) {
  if (set == nullptr || other == nullptr) return 0;
  if (other == set) {
    // Walking a set while removing its own intervals would skip every other one.
    set->wSize = 0;
    return 1;
  }
  for (std::uint16_t i = 0; i < other->wSize; ++i) {
    removeIntervalFromSet(owner, set, other->lpLow[i], other->lpHigh[i]);
  }
  return 1;
}

IntervalSet* copyIntervalSet(platform::Window* /*owner*/, IntervalSet* destination,
                             const IntervalSet* source) {
  if (source == nullptr) return nullptr;
  // Emptying the destination first would lose a source that is the destination itself.
  if (destination == source) return destination;
  destination = reserveIntervalSet(destination, source->wMaxSize);
  if (destination == nullptr) return nullptr;
  std::memcpy(destination->lpLow, source->lpLow, source->wSize * sizeof(std::uint16_t));
  std::memcpy(destination->lpHigh, source->lpHigh, source->wSize * sizeof(std::uint16_t));
  destination->wSize = source->wSize;
  return destination;
}

int clipSetToInterval(platform::Window* /*owner*/, IntervalSet* set, std::uint16_t a, std::uint16_t b) {
  if (set == nullptr || b < a) return 0;
  const std::uint16_t first = firstReaching(*set, 0, a);
  const std::uint16_t end = endNotAbove(*set, first, b);
  if (first >= end) {
    set->wSize = 0;
    return 1;
  }
  const std::uint16_t kept = end - first;
  moveEntries(*set, 0, first, kept);
  set->wSize = kept;
  set->lpLow[0] = std::max(set->lpLow[0], a);
  set->lpHigh[kept - 1] = std::min(set->lpHigh[kept - 1], b);
  return 1;
}

int intersectionOfSets(platform::Window* owner, IntervalSet* result, const IntervalSet* set,
                       const IntervalSet* other) {
  if (result == nullptr || set == nullptr || other == nullptr || result == set || result == other) return 0;
  result->wSize = 0;
  std::uint16_t from = 0;
  for (std::uint16_t i = 0; i < other->wSize; ++i) {
    const std::uint16_t a = other->lpLow[i];
    const std::uint16_t b = other->lpHigh[i];
    // The intervals of other ascend, so intervals of set that end before this one cannot meet any later one.
    from = firstReaching(*set, from, a);
    for (std::uint16_t k = from; k < set->wSize && set->lpLow[k] <= b; ++k) {
      addIntervalToSet(owner, result, std::max(set->lpLow[k], a), std::min(set->lpHigh[k], b));
    }
  }
  return 1;
}

int intersectSets(platform::Window* owner, IntervalSet* set, const IntervalSet* other) {
  if (set == nullptr || other == nullptr) return 0;
  // The result is written over the set, so the set is read from a copy; without one the set stays as it
  // was and the caller hears of it, rather than getting a smaller intersection than the true one.
  IntervalSet* saved = copyIntervalSet(owner, nullptr, set);
  if (saved == nullptr) return 0;
  intersectionOfSets(owner, set, saved, other == set ? saved : other);
  freeIntervalSet(saved);
  return 1;
}

}  // namespace engine
