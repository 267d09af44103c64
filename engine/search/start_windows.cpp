/*
 * Turns the bounds of a pulse's starts, whether computed by the formulas or stored in the series,
 * into windows that are clipped to the starts 0..N - L.
 */
#include "engine/search/start_windows.h"

#include <algorithm>

#include "engine/series_limits.h"
#include "engine/wrapping.h"

namespace engine::search {

namespace {

// Works in 64 bits so no bound wraps before clipping; with N = 100 and L = 20, hi 95 becomes 80,
// and lo 90 then lies above it, giving the empty default window.
StartWindow clippedWindow(std::int64_t lo, std::int64_t hi, std::uint32_t N, std::uint16_t L) {
  lo = std::max<std::int64_t>(lo, 0);
  hi = std::min<std::int64_t>(hi, static_cast<std::int64_t>(N) - L);
  if (hi < lo) return StartWindow{};
  return StartWindow{clampToInt32(lo), clampToInt32(hi)};
}

}  // namespace

StartWindow computedWindow(std::uint32_t N, std::uint16_t L, std::uint16_t Tmin, std::uint16_t Tmax,
                           std::int32_t M, std::int32_t r) {
  const StartBounds bounds = startBounds(N, L, Tmin, Tmax, M, r);
  return clippedWindow(bounds.low, bounds.high, N, L);
}

StartWindow storedWindow(const SeriesHeader& series, std::int32_t r) {
  return clippedWindow(series.lpMinPositions[r], series.lpMaxPositions[r], series.dwSeriesSize,
                       series.wImpulseSize);
}

}  // namespace engine::search
