// The predecessor values of a whole row at once, for a row whose previous row is complete.
#pragma once

#include <cstdint>

#include "engine/search/start_windows.h"

namespace engine::search {

// Two rows of scratch values indexed by start, as long as the rows they serve.
struct RangeScratch {
  std::int32_t* fromBlockStart = nullptr;
  std::int32_t* toBlockEnd = nullptr;
};

// For every start t of `window`, the least of startValue and the costs of the previous row at the starts s of
// `previous` with t - Tmax <= s <= t - Tmin, added to row[t] with wrapping. That is the value a scan of each
// range in ascending order with strictly smaller costs replacing gives, whichever start holds it, so it
// serves where only the value is needed (the back-track looks for the start itself).
//
// The previous window is cut into blocks of W = Tmax - Tmin + 1 starts, each with the least cost from its
// start up to every s and from every s up to its end. A range holds at most W starts, so it is either a
// block's head, a block's tail (the last block ends at the window's end), or the tail of one block and the
// head of the next: the least of at most two values looked up, with no branch on the costs. Requires
// Tmin <= Tmax and costs that stay as they are while the row is filled.
void addRangeMinima(const std::int32_t* costs, StartWindow previous, std::int32_t startValue,
                    std::int32_t Tmin, std::int32_t Tmax, StartWindow window, std::int32_t* row,
                    const RangeScratch& scratch);

// The scratch of rangeMinimaWithStarts: the block minima and the first start that holds each.
struct RangeStartScratch {
  RangeScratch minima;
  std::int32_t* firstFromBlockStart = nullptr;
  std::int32_t* firstToBlockEnd = nullptr;
};

// The same ranges with the start of their least cost: for every start t of `window`, values[t] is the least
// of startValue and the costs in range, and starts[t] the first start of the range that holds its least
// cost, -1 for an empty range. The block heads keep their first least start (a later cost replaces only
// when strictly smaller) and the tails theirs (a cost replaces when smaller or equal, as the tail is built
// from its end); where a range joins a tail and a head, the tail comes first in the range and wins a tie.
// Where that least cost lies strictly below startValue, starts[t] is thus the start a full scan of the range
// with strictly smaller costs replacing takes; elsewhere the scan takes none, and the caller, who knows the
// costs, tells the two apart (the start is written either way, so that the loops need no branch). Requires
// what addRangeMinima requires.
void rangeMinimaWithStarts(const std::int32_t* costs, StartWindow previous, std::int32_t startValue,
                           std::int32_t Tmin, std::int32_t Tmax, StartWindow window, std::int32_t* values,
                           std::int16_t* starts, const RangeStartScratch& scratch);

}  // namespace engine::search
