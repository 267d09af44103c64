/*
 * Checks a search run's series, chain record and limits before any work memory is taken. It
 * returns the text of the first check that fails, or an empty string. The checks go in order: the
 * series itself, then Tmin and Tmax, then the pulse count the run needs against the series' room,
 * then the chain length Tmin allows, then the work of a run at every count, and last the chain
 * record. refuseRun shows that text in a warning box and tells its caller to stop.
 */
#include "engine/search/run_refusal.h"

#include <algorithm>

#include "engine/search/start_windows.h"
#include "engine/series_limits.h"
#include "platform/message_box.h"
#include "platform/text_format.h"

namespace engine::search {

std::int32_t longestChain(std::uint32_t N, std::uint16_t L, std::uint16_t Tmin) {
  // A Tmin of zero would divide by zero, and a series shorter than a pulse holds no start, so both
  // give 0. For example, N = 100, L = 10, Tmin = 30 gives 90 / 30 + 1 = 4 starts (0, 30, 60, 90);
  // the clamp keeps the count inside int32_t.
  if (Tmin == 0 || N < L) return 0;
  return static_cast<std::int32_t>(std::min<std::uint32_t>((N - L) / Tmin + 1, 0x7FFFFFFF));
}

std::uint64_t eachCountCells(const SeriesHeader& series, std::uint16_t Tmin, std::uint16_t Tmax,
                             std::uint64_t recursions, std::uint64_t bound) {
  std::uint64_t cells = 0;
  // Counts start from at least 1, so a wMinPulses of 0 adds no empty chain.
  for (std::int32_t M = std::max<std::int32_t>(series.wMinPulses, 1); M <= series.wMaxPulses; ++M) {
    for (std::int32_t r = 0; r < M; ++r) {
      const StartWindow window = computedWindow(series.dwSeriesSize, series.wImpulseSize, Tmin, Tmax, M, r);
      // An empty window still counts one cell, so every pulse of every count adds work even where
      // no start fits.
      const std::uint64_t width = window.empty() ? 1 : static_cast<std::uint64_t>(window.hi - window.lo) + 1;
      cells += width * recursions;
      // Returns as soon as the total passes bound, so the caller only learns that the bound was
      // passed, not the full total.
      if (cells > bound) return cells;
    }
  }
  return cells;
}

std::string runRefusal(const SeriesHeader* series, const ChainsHeader* chains, const SearchLimits& limits) {
  if (series == nullptr) return "No series is given to the search.";
  const std::uint32_t N = series->dwSeriesSize;
  const std::uint16_t L = series->wImpulseSize;
  // N < L is tested before N - L, so the unsigned difference never wraps when it is compared with
  // kLongestSeries.
  if (L == 0 || N < L || N - L > kLongestSeries || series->lpNoisyData == nullptr) {
    return platform::formatted("The pulse length %u does not fit the series of %u samples.", L, N);
  }
  if (limits.Tmin == 0) return "Tmin must be at least 1.";
  if (limits.Tmax < L) return platform::formatted("Tmax %u is below the pulse length %u.", limits.Tmax, L);
  // With Tmin above Tmax no pulse has a predecessor, and the sweep would end every chain in sentinel-laden
  // pulses; the recursions simply find no chain.
  if (limits.kind == ChainCountKind::kUnknownCount && limits.Tmin > limits.Tmax) {
    return platform::formatted("Tmin %u is above Tmax %u.", limits.Tmin, limits.Tmax);
  }
  // Runs at every count and of unknown count need rows for wMaxPulses pulses; a known-count run
  // needs only the series' own pulse count, which must be nonzero.
  std::uint32_t width = series->wMaxPulses;
  if (limits.kind == ChainCountKind::kKnownCount) {
    width = series->wImpulseQuantity;
    if (width == 0) return "The series holds no pulse to search for.";
  }
  if (width > series->wMaxPulsesAlloc) {
    return platform::formatted("The series has room for %u pulses; this run needs %u.",
                               series->wMaxPulsesAlloc, width);
  }
  if (limits.kind == ChainCountKind::kUnknownCount) {
    // Only a run of unknown count bounds its chains by the spacing: a Tmin below the series' own
    // lets more pulses fit than wMaxPulses has room for.
    const auto longest = static_cast<std::uint32_t>(longestChain(N, L, limits.Tmin));
    if (longest > series->wMaxPulses) {
      return platform::formatted(
          "With Tmin %u a chain may hold %u pulses, more than the %u the series has room for (its Tmin "
          "is %u).",
          limits.Tmin, longest, series->wMaxPulses, series->wMinInterval);
    }
  }
  // kEachCountWorkLimit serves as both the counting bound and the limit, so the count stops at the
  // first total past it; a recursionsPerCount of 0 skips this check.
  if (limits.kind == ChainCountKind::kEachCount && limits.recursionsPerCount > 0 &&
      eachCountCells(*series, limits.Tmin, limits.Tmax, limits.recursionsPerCount, kEachCountWorkLimit) >
          kEachCountWorkLimit) {
    return platform::formatted(
        "At every count from %u to %u this run would fill more than %u cells, past the work a search "
        "may take.",
        std::max<unsigned>(series->wMinPulses, 1), series->wMaxPulses,
        static_cast<unsigned>(kEachCountWorkLimit));
  }
  if (chains == nullptr) {
    // Without a chain record the run goes on only when the search never reads chains.
    if (limits.needsChains) return "No chains record is given to the search.";
    return {};
  }
  if (chains->wMaxPulses < width) {
    return platform::formatted("The chains record holds chains of %u pulses; this run needs %u.",
                               chains->wMaxPulses, width);
  }
  return {};
}

bool refuseRun(platform::Window* owner, const char* searchName, const SeriesHeader* series,
               const ChainsHeader* chains, const SearchLimits& limits) {
  const std::string refusal = runRefusal(series, chains, limits);
  if (refusal.empty()) return false;
  const std::string caption = std::string(" ") + searchName + " ";
  platform::messageBox(owner, refusal, caption.c_str(), platform::kMessageOk | platform::kMessageIconWarning);
  return true;
}

}  // namespace engine::search
