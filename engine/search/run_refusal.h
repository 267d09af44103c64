// The checks that refuse a search run before it reads or writes past its records, and the refusal's
// message.
#pragma once

#include <cstdint>
#include <string>

#include "engine/chains_header.h"
#include "engine/series_header.h"

namespace platform {
class Window;
}

namespace engine::search {

// What a run writes, for the checks that refuse it.
enum class ChainCountKind {
  kKnownCount,   // chains of the series' own pulse count
  kEachCount,    // chains of every possible count, up to the series' wMaxPulses
  kUnknownCount  // chains of any count that the spacing allows
};

struct SearchLimits {
  ChainCountKind kind = ChainCountKind::kKnownCount;
  std::uint16_t Tmin = 0;
  std::uint16_t Tmax = 0;
  bool needsChains = true;  // the search reads the chain record at its end
  // For a run of the recursion at every count: the recursions at each count, whose work is bounded; 0 for
  // the other runs.
  std::uint64_t recursionsPerCount = 0;
};

// The most cells that the recursions of a run at every count may fill together: about seconds of work on
// one core. The widest series at the program's spacings stays well below it; a run that would take far
// longer (tiny spacings over thousands of counts) is refused instead of holding its caller for hours.
constexpr std::uint64_t kEachCountWorkLimit = std::uint64_t{1} << 30;

// The cells that `recursions` recursions at every count wMinPulses..wMaxPulses fill with computed windows,
// each pulse counting at least one: counted only up to the first total past `bound`.
std::uint64_t eachCountCells(const SeriesHeader& series, std::uint16_t Tmin, std::uint16_t Tmax,
                             std::uint64_t recursions, std::uint64_t bound);

// Empty when the run can go on, otherwise the text of the refusal. A refused run would read or write past
// the records (chains longer than their rows, windows that wrap, starts outside the series).
std::string runRefusal(const SeriesHeader* series, const ChainsHeader* chains, const SearchLimits& limits);

// Shows the refusal and returns true when the run must not go on.
bool refuseRun(platform::Window* owner, const char* searchName, const SeriesHeader* series,
               const ChainsHeader* chains, const SearchLimits& limits);

// Largest pulse count of a chain whose starts lie in 0..N - L at least Tmin apart.
std::int32_t longestChain(std::uint32_t N, std::uint16_t L, std::uint16_t Tmin);

}  // namespace engine::search
