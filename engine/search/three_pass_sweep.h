// The three-pass sweep over start positions for a pulse count to be found: one value per start, the least
// cost of a chain whose last pulse stands there, with a back pointer to the previous pulse. The same tables
// serve every possible count at once.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/chains_header.h"
#include "engine/search/search_candidates.h"
#include "engine/search/start_sets.h"
#include "engine/search/work_memory.h"

namespace engine::search {

// The per-start arrays, N values each. etalon may be null when every pulse has one fixed etalon.
// The all-starts pass measures the cost of each start's best kept part and its candidate; its range is
// measured only at the starts of the chains offered, the first time one of them is read: until then B holds
// kRangeToMeasure and etalon the candidate's index in the list.
struct SweepArrays {
  std::int32_t* G = nullptr;       // cost of the best kept part at t
  std::int32_t* Q = nullptr;       // least cost of a chain ending at t
  std::int32_t* back = nullptr;    // previous start, or a back-pointer code
  std::int32_t* etalon = nullptr;  // 0-based etalon index of the best kept part
  std::int32_t* B = nullptr;       // first kept sample
  std::int32_t* F = nullptr;       // last kept sample
};

constexpr std::int32_t kRangeToMeasure = -1;

// Carves the arrays (etalon only when withEtalon) from a work block of N values each.
SweepArrays carveSweepArrays(WorkCarver& carver, std::uint32_t N, bool withEtalon);

// Initial values: G, Q and back 99999999, etalon 0, B 0, F L - 1.
void initSweepArrays(const SweepArrays& arrays, std::uint32_t N, std::uint16_t L);

// The all-starts pass: the best kept part over the candidates at every start of the all-starts set.
void fillBestParts(platform::Window* owner, StartSets& sets, const SweepArrays& arrays, const Candidate* list,
                   std::size_t count, const std::int16_t* x, std::uint16_t L);

// The first-only, shared and later-only passes, in this order.
void runThreePassSweep(platform::Window* owner, StartSets& sets, const SweepArrays& arrays,
                       std::uint16_t Tmin, std::uint16_t Tmax);

// Least Q over the ends (omega_plus), starting from 99999999, strictly smaller winning.
std::int32_t cheapestEnd(platform::Window* owner, StartSets& sets, const SweepArrays& arrays);

// Pulses of the chain that ends at t: back pointers are followed while they name an earlier start.
std::int32_t sweepChainLength(const SweepArrays& arrays, std::int32_t t);

// Offers the chain ending at every end of omega_plus, in ascending order, by chain insertion with cost Q[t].
// Each pulse has etalon number etalon[.] + 1, or fixedEtalon when that is not 0. The candidates, series and
// pulse length are those of fillBestParts, for the kept ranges still to measure.
void offerSweepChains(platform::Window* owner, StartSets& sets, const SweepArrays& arrays,
                      ChainsHeader& chains, const Candidate* list, std::size_t count, const std::int16_t* x,
                      std::uint16_t L, std::int16_t fixedEtalon);

}  // namespace engine::search
