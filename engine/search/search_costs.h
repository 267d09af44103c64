// The least-squares cost of a kept part and the values every search starts its minima and back pointers
// with.
//
// All cost arithmetic is signed 32-bit and wraps explicitly; sentinels are added into costs like any other
// value, so a chain cost is a plain wrapped sum and no cost is ever compared with a sentinel for equality.
#pragma once

#include <cstdint>

#include "engine/wrapping.h"

namespace engine::search {

// Initial cost and back pointer of every start of the start-position sweep; start value of the later-only
// predecessor search and of its end choice.
constexpr std::int32_t kSweepSentinel = 99999999;
// Start value of every minimum that picks an end or a winner; a winner must be strictly below it.
constexpr std::int32_t kWinnerSentinel = 9999999;
// Start value of the predecessor search of the pulse-by-pulse recursion.
constexpr std::int32_t kPredecessorSentinel = 999999;
// Start value of the minimum searches of tuple recognition for a count to be found.
constexpr std::int32_t kTupleRecognitionSentinel = 999999999;
// Start value of the shared-pass predecessor search: only a predecessor of negative cost extends a chain.
constexpr std::int32_t kSharedPredecessorStart = 0;

// Back-pointer codes: a chain begins here (first-only starts), or no predecessor was taken.
constexpr std::int32_t kChainBegins = -1;
constexpr std::int32_t kNoPredecessor = -2;

// One term of the least-squares cost: p * (p - 2x), wrapped. The difference always fits; the product may not.
inline std::int32_t costTerm(std::int16_t p, std::int16_t x) {
  return wrapMul(p, static_cast<std::int32_t>(p) - 2 * static_cast<std::int32_t>(x));
}

// Sum over k = b..f of p[k] * (p[k] - 2 * x[t + k]), wrapped.
std::int32_t leastSquaresCost(const std::int16_t* p, const std::int16_t* x, std::int32_t t, std::int32_t b,
                              std::int32_t f);

}  // namespace engine::search
