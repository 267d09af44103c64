// Sets of sample positions as sorted, disjoint, closed intervals of unsigned 16-bit values.
#pragma once

#include <cstdint>

namespace platform {
class Window;
}

namespace engine {

// lpLow owns the one block of 2 * wMaxSize values; lpHigh points right after the low ends.
struct IntervalSet {
  std::uint16_t wMaxSize = 0;
  std::uint16_t wSize = 0;
  std::uint16_t* lpLow = nullptr;
  std::uint16_t* lpHigh = nullptr;
};

// Intervals that share a position are merged; merely adjacent ones stay apart. Operations that change a set
// work within its capacity, never allocate, and report 0 (leaving the set as it was) when a new separate
// interval or a split would not fit. The owner window is taken for uniformity and never used: none of them
// shows a message.

// The set emptied (every entry zero) with room for at least capacity intervals; a given set whose capacity
// suffices keeps its block. Null when memory fails, and then a given set has been freed as well.
IntervalSet* getIntervalSet(platform::Window* owner, IntervalSet* set, std::uint16_t capacity);
// Frees the set and its block (null is accepted); returns null for the caller to store back.
IntervalSet* freeIntervalSet(IntervalSet* set);

// Union with [a, b]. 0 when the set is null, b < a, or [a, b] touches no interval and the set is full.
int addIntervalToSet(platform::Window* owner, IntervalSet* set, std::uint16_t a, std::uint16_t b);
// Adds the other set's intervals in ascending order; those that do not fit are left out. 0 when either is
// null.
int addSetToSet(platform::Window* owner, IntervalSet* set, const IntervalSet* other);
// Difference with [a, b]. 0 when the set is null, b < a, or [a, b] splits an interval of a full set.
int removeIntervalFromSet(platform::Window* owner, IntervalSet* set, std::uint16_t a, std::uint16_t b);
// Removes the other set's intervals in ascending order, skipping splits that do not fit. 0 when either is
// null.
int removeSetFromSet(platform::Window* owner, IntervalSet* set, const IntervalSet* other);
// The destination (made when null, else kept with at least the source's capacity) holding the source's
// intervals. Null when the source is null (the destination is then untouched) or memory fails (the
// destination has then been freed).
IntervalSet* copyIntervalSet(platform::Window* owner, IntervalSet* destination, const IntervalSet* source);
// Intersection with [a, b]; never needs capacity. 0 when the set is null or b < a.
int clipSetToInterval(platform::Window* owner, IntervalSet* set, std::uint16_t a, std::uint16_t b);
// Intersection with the other set, within the set's own capacity: the first pieces in ascending order that
// fit. It reads the set from a copy, the one allocation of the operations: 0 when either set is null or the
// copy cannot be made, and the set is then as it was.
int intersectSets(platform::Window* owner, IntervalSet* set, const IntervalSet* other);
// The intersection of set and other written into result, within result's own capacity as intersectSets
// does; it allocates nothing and so cannot fail for memory. 0, with result untouched, when any of them is
// null or result is one of the other two.
int intersectionOfSets(platform::Window* owner, IntervalSet* result, const IntervalSet* set,
                       const IntervalSet* other);

}  // namespace engine
