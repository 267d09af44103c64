#include "engine/range_minima.h"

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

}  // namespace

void addRangeMinima(const std::int32_t* costs, StartWindow previous, std::int32_t startValue,
                    std::int32_t Tmin, std::int32_t Tmax, StartWindow window, std::int32_t* row,
                    const RangeScratch& scratch) {
  const std::int32_t W = Tmax - Tmin + 1;
  std::int32_t t = window.lo;
  if (previous.empty() || W <= 0) {
    // Every range is empty.
    for (; t <= window.hi; ++t) row[t] = wrapAdd(startValue, row[t]);
    return;
  }
  blockMinima(costs, previous, W, scratch);
  const std::int32_t lo = previous.lo;
  const std::int32_t hi = previous.hi;
  // Ranges cut short by the window's start: nothing yet, then a head of the first block (all of the window
  // when it is narrower than a range).
  for (const std::int32_t last = std::min(window.hi, lo + Tmin - 1); t <= last; ++t) {
    row[t] = wrapAdd(startValue, row[t]);
  }
  const std::int32_t headsEnd = std::min(window.hi, lo + Tmax - 1);
  for (const std::int32_t last = std::min(headsEnd, hi + Tmin); t <= last; ++t) {
    row[t] = wrapAdd(std::min(startValue, scratch.fromBlockStart[t - Tmin]), row[t]);
  }
  for (; t <= headsEnd; ++t) row[t] = wrapAdd(std::min(startValue, scratch.fromBlockStart[hi]), row[t]);
  // Whole ranges of W starts: a whole block, or the tail of one and the head of the next.
  for (const std::int32_t last = std::min(window.hi, hi + Tmin); t <= last; ++t) {
    const std::int32_t least = std::min(scratch.toBlockEnd[t - Tmax], scratch.fromBlockStart[t - Tmin]);
    row[t] = wrapAdd(std::min(startValue, least), row[t]);
  }
  // Ranges cut short by the window's end: the tail of the last block, maybe after the tail of the one before.
  std::int32_t blockOfA = lo + std::max(t - Tmax - lo, 0) / W * W;
  for (; t <= window.hi; ++t) {
    const std::int32_t a = t - Tmax;
    std::int32_t least = startValue;
    if (a <= hi) {
      while (a >= blockOfA + W) blockOfA += W;
      least = std::min(least, scratch.toBlockEnd[a]);
      if (hi >= blockOfA + W) least = std::min(least, scratch.fromBlockStart[hi]);
    }
    row[t] = wrapAdd(least, row[t]);
  }
}

}  // namespace engine::search
