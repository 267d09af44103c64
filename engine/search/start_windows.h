// The windows of starts a pulse of a chain can take, from the formulas or as the series maker stored them.
#pragma once

#include <cstdint>

#include "engine/series_header.h"

namespace engine::search {

// A closed range of starts; empty when hi < lo.
struct StartWindow {
  std::int32_t lo = 0;
  std::int32_t hi = -1;
  bool empty() const { return hi < lo; }
};

// Window of pulse r of a chain of M pulses from the formulas, computed wide and clipped to the starts
// 0..N - L that a pulse can take, so that no bound wraps on its way into 16-bit sets.
StartWindow computedWindow(std::uint32_t N, std::uint16_t L, std::uint16_t Tmin, std::uint16_t Tmax,
                           std::int32_t M, std::int32_t r);

// Window of true pulse r as the series maker stored it, clipped to 0..N - L.
StartWindow storedWindow(const SeriesHeader& series, std::int32_t r);

}  // namespace engine::search
