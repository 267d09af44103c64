/*
 * Sums the wrapped cost terms of one kept part, so an overflowing part wraps like every other
 * cost.
 */
#include "engine/search/search_costs.h"

#include "engine/wrapping.h"

namespace engine::search {

std::int32_t leastSquaresCost(const std::int16_t* p, const std::int16_t* x, std::int32_t t, std::int32_t b,
                              std::int32_t f) {
  std::int32_t cost = 0;
  // With f below b the loop never runs and the cost is 0.
  for (std::int32_t k = b; k <= f; ++k) cost = wrapAdd(cost, costTerm(p[k], x[t + k]));
  return cost;
}

}  // namespace engine::search
