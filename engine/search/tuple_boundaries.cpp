/*
 * Splits a chain of K pulses into tuples: the first holds a - s pulses, each later one a, and the
 * last is cut off at K.
 */
#include "engine/search/tuple_boundaries.h"

#include <algorithm>

namespace engine::search {

std::int32_t tupleBoundaries(std::int32_t K, std::int32_t a, std::int32_t s, std::int16_t* first,
                             std::int16_t* last) {
  if (K < 1 || a < 1) return 0;
  std::int32_t count = 0;
  // Example: K = 7, a = 3, s = 1 gives tuples 1..2, 3..5 and 6..7.
  std::int32_t m = std::min(a - s, K);
  first[count] = 1;
  last[count++] = static_cast<std::int16_t>(m);
  while (m < K) {
    first[count] = static_cast<std::int16_t>(m + 1);
    m = std::min(m + a, K);
    last[count++] = static_cast<std::int16_t>(m);
  }
  return count;
}

}  // namespace engine::search
