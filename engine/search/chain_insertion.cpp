/*
 * Keeps the chain record's pretenders ranked by ascending cost, ties in order of arrival, with
 * wPretenders counting the stored ones up to wMaxSize. resetChains sets the counts before a run
 * and may clear the rows. reserveChainPlace finds a chain's place, shifts later pretenders down
 * with copyPretender and stores its cost and K. insertChain then copies the pulses into that row.
 */
#include "engine/search/chain_insertion.h"

#include <algorithm>

namespace engine::search {

namespace {

void copyPretender(ChainsHeader& chains, std::uint16_t from, std::uint16_t to) {
  chains.distance[to] = chains.distance[from];
  chains.pulsesQuantity[to] = chains.pulsesQuantity[from];
  // Copies only the pulses the source row holds, bounded to 0..wMaxPulses so that no count runs
  // past a row.
  const std::int32_t count = std::clamp<std::int32_t>(chains.pulsesQuantity[from], 0, chains.wMaxPulses);
  std::int16_t** tables[] = {chains.pulsesList, chains.positionsList, chains.beginsList, chains.endsList};
  for (std::int16_t** rows : tables) std::copy_n(rows[from], count, rows[to]);
}

}  // namespace

void resetChains(ChainsHeader& chains, std::uint16_t askedPulses, std::uint16_t foundPulses,
                 std::uint16_t width, bool clearRows) {
  chains.wPretenders = 0;
  chains.wQuanPulses = askedPulses;
  chains.wSeekingPulsesQuantity = foundPulses;
  if (!clearRows) return;
  const std::uint16_t entries = std::min(width, chains.wMaxPulses);
  for (std::uint16_t i = 0; i < chains.wMaxSize; ++i) {
    chains.distance[i] = 0;
    std::fill_n(chains.pulsesList[i], entries, std::int16_t{0});
    std::fill_n(chains.positionsList[i], entries, std::int16_t{0});
    std::fill_n(chains.beginsList[i], entries, std::int16_t{0});
    std::fill_n(chains.endsList[i], entries, std::int16_t{0});
  }
}

std::uint16_t reserveChainPlace(ChainsHeader& chains, std::int32_t cost, std::int32_t K) {
  const std::uint16_t stored = chains.wPretenders;
  std::uint16_t place = 0;
  while (place < stored && !(chains.distance[place] > cost)) ++place;
  if (place < stored) {
    // A full record overwrites its last pretender, which drops out.
    const std::uint16_t last = stored < chains.wMaxSize ? stored : static_cast<std::uint16_t>(stored - 1);
    for (std::uint16_t to = last; to > place; --to)
      copyPretender(chains, static_cast<std::uint16_t>(to - 1), to);
  }
  // Reached when the record is full and no pretender costs more.
  if (place >= chains.wMaxSize) return chains.wMaxSize;
  chains.distance[place] = cost;
  chains.pulsesQuantity[place] = K;
  if (chains.wPretenders < chains.wMaxSize) ++chains.wPretenders;
  return place;
}

std::uint16_t insertChain(ChainsHeader& chains, std::int32_t cost, std::int32_t K,
                          const std::int16_t* etalons, const std::int16_t* starts, const std::int16_t* begins,
                          const std::int16_t* ends) {
  const std::uint16_t place = reserveChainPlace(chains, cost, K);
  // The rows are written only for a placed chain with pulses.
  if (place < chains.wMaxSize && K > 0) {
    std::copy_n(etalons, K, chains.pulsesList[place]);
    std::copy_n(starts, K, chains.positionsList[place]);
    std::copy_n(begins, K, chains.beginsList[place]);
    std::copy_n(ends, K, chains.endsList[place]);
  }
  return place;
}

}  // namespace engine::search
