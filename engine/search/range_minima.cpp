#include "engine/search/range_minima.h"

#include <algorithm>

#include "engine/wrapping.h"

namespace engine::search {
namespace {

// The two passes of a block go side by side, so that neither waits on the other's chain of minima.
void blockMinima(const std::int32_t* costs, StartWindow previous, std::int32_t W, const RangeScratch& out) {
  for (std::int32_t start = previous.lo; start <= previous.hi; start += W) {
    const std::int32_t end = std::min(start + W - 1, previous.hi);
    std::int32_t head = costs[start];
    std::int32_t tail = costs[end];
    for (std::int32_t i = 0; i <= end - start; ++i) {
      out.fromBlockStart[start + i] = head = std::min(head, costs[start + i]);
      out.toBlockEnd[end - i] = tail = std::min(tail, costs[end - i]);
    }
  }
}

// The same minima with their first starts.
void blockMinimaWithStarts(const std::int32_t* costs, StartWindow previous, std::int32_t W,
                           const RangeStartScratch& out) {
  for (std::int32_t start = previous.lo; start <= previous.hi; start += W) {
    const std::int32_t end = std::min(start + W - 1, previous.hi);
    std::int32_t head = costs[start];
    std::int32_t headAt = start;
    std::int32_t tail = costs[end];
    std::int32_t tailAt = end;
    for (std::int32_t s = start, u = end; s <= end; ++s, --u) {
      headAt = costs[s] < head ? s : headAt;
      head = std::min(head, costs[s]);
      tailAt = costs[u] <= tail ? u : tailAt;
      tail = std::min(tail, costs[u]);
      out.minima.fromBlockStart[s] = head;
      out.firstFromBlockStart[s] = headAt;
      out.minima.toBlockEnd[u] = tail;
      out.firstToBlockEnd[u] = tailAt;
    }
  }
}

// Visits every start t of `window` with the pieces that its range t - Tmax..t - Tmin within `previous` takes
// from the blocks of W starts cut from previous.lo: none(t) for an empty range, head(t, b) for the head of a
// block up to b, tail(t, a) for the tail of a block from a, and tailHead(t, a, b) for the tail from a and the
// head of the next block up to b. Each loop serves one kind of range, so that the pieces need no branch.
template <class Pieces>
void forEachRange(StartWindow previous, std::int32_t Tmin, std::int32_t Tmax, StartWindow window,
                  Pieces&& pieces) {
  const std::int32_t W = Tmax - Tmin + 1;
  std::int32_t t = window.lo;
  if (previous.empty() || W <= 0) {
    for (; t <= window.hi; ++t) pieces.none(t);
    return;
  }
  const std::int32_t lo = previous.lo;
  const std::int32_t hi = previous.hi;
  // Ranges cut short by the window's start: nothing yet, then a head of the first block (all of the window
  // when it is narrower than a range).
  for (const std::int32_t last = std::min(window.hi, lo + Tmin - 1); t <= last; ++t) pieces.none(t);
  const std::int32_t headsEnd = std::min(window.hi, lo + Tmax - 1);
  for (const std::int32_t last = std::min(headsEnd, hi + Tmin); t <= last; ++t) pieces.head(t, t - Tmin);
  for (; t <= headsEnd; ++t) pieces.head(t, hi);
  // Whole ranges of W starts: a whole block, or the tail of one and the head of the next.
  for (const std::int32_t last = std::min(window.hi, hi + Tmin); t <= last; ++t) {
    pieces.tailHead(t, t - Tmax, t - Tmin);
  }
  // Ranges cut short by the window's end, which start in the last block or the one before: the tail of the
  // last block, or the tail of the one before and the head of the last; then nothing.
  const std::int32_t lastBlock = lo + (hi - lo) / W * W;
  for (const std::int32_t last = std::min(window.hi, lastBlock - 1 + Tmax); t <= last; ++t) {
    pieces.tailHead(t, t - Tmax, hi);
  }
  for (const std::int32_t last = std::min(window.hi, hi + Tmax); t <= last; ++t) pieces.tail(t, t - Tmax);
  for (; t <= window.hi; ++t) pieces.none(t);
}

// The range minima added to a row. The pieces hold copies of the row pointers, so that no store into a row
// can be taken to change them.
struct AddedMinima {
  const std::int32_t* fromBlockStart;
  const std::int32_t* toBlockEnd;
  std::int32_t startValue;
  std::int32_t* row;

  void none(std::int32_t t) const { add(t, startValue); }
  void head(std::int32_t t, std::int32_t b) const { add(t, std::min(startValue, fromBlockStart[b])); }
  void tail(std::int32_t t, std::int32_t a) const { add(t, std::min(startValue, toBlockEnd[a])); }
  void tailHead(std::int32_t t, std::int32_t a, std::int32_t b) const {
    add(t, std::min(startValue, std::min(toBlockEnd[a], fromBlockStart[b])));
  }
  void add(std::int32_t t, std::int32_t least) const { row[t] = wrapAdd(least, row[t]); }
};

// The range minima with their first starts.
struct MinimaWithStarts {
  const std::int32_t* fromBlockStart;
  const std::int32_t* toBlockEnd;
  const std::int32_t* firstFromBlockStart;
  const std::int32_t* firstToBlockEnd;
  std::int32_t startValue;
  std::int32_t* values;
  std::int16_t* starts;

  void none(std::int32_t t) const { take(t, startValue, -1); }
  void head(std::int32_t t, std::int32_t b) const { take(t, fromBlockStart[b], firstFromBlockStart[b]); }
  void tail(std::int32_t t, std::int32_t a) const { take(t, toBlockEnd[a], firstToBlockEnd[a]); }
  // Both starts are loaded before either is chosen, so that the choice is a select and the loops vectorise.
  void tailHead(std::int32_t t, std::int32_t a, std::int32_t b) const {
    const std::int32_t tailLeast = toBlockEnd[a];
    const std::int32_t headLeast = fromBlockStart[b];
    const std::int32_t tailAt = firstToBlockEnd[a];
    const std::int32_t headAt = firstFromBlockStart[b];
    take(t, std::min(tailLeast, headLeast), tailLeast <= headLeast ? tailAt : headAt);
  }
  void take(std::int32_t t, std::int32_t least, std::int32_t at) const {
    values[t] = std::min(least, startValue);
    starts[t] = static_cast<std::int16_t>(at);
  }
};

}  // namespace

void addRangeMinima(const std::int32_t* costs, StartWindow previous, std::int32_t startValue,
                    std::int32_t Tmin, std::int32_t Tmax, StartWindow window, std::int32_t* row,
                    const RangeScratch& scratch) {
  if (!previous.empty() && Tmin <= Tmax) blockMinima(costs, previous, Tmax - Tmin + 1, scratch);
  forEachRange(previous, Tmin, Tmax, window,
               AddedMinima{scratch.fromBlockStart, scratch.toBlockEnd, startValue, row});
}

void rangeMinimaWithStarts(const std::int32_t* costs, StartWindow previous, std::int32_t startValue,
                           std::int32_t Tmin, std::int32_t Tmax, StartWindow window, std::int32_t* values,
                           std::int16_t* starts, const RangeStartScratch& scratch) {
  if (!previous.empty() && Tmin <= Tmax) blockMinimaWithStarts(costs, previous, Tmax - Tmin + 1, scratch);
  forEachRange(
      previous, Tmin, Tmax, window,
      MinimaWithStarts{scratch.minima.fromBlockStart, scratch.minima.toBlockEnd, scratch.firstFromBlockStart,
                       scratch.firstToBlockEnd, startValue, values, starts});
}

}  // namespace engine::search
