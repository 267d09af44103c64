// The chain record's reset before a run and the insertion of a chain among its ranked pretenders.
#pragma once

#include <cstdint>

#include "engine/chains_header.h"

namespace engine::search {

// The chains reset: no pretenders, the asked and the found pulse counts, and (when clearRows) every cost and
// the first width entries of every row cleared.
void resetChains(ChainsHeader& chains, std::uint16_t askedPulses, std::uint16_t foundPulses,
                 std::uint16_t width, bool clearRows);

// Chain insertion, first half: finds the place of a chain of cost c behind every pretender of equal or
// smaller cost, moves the later pretenders down (the last one drops out of a full record), stores c and K and
// returns the place; returns wMaxSize when the chain is dropped. The caller then writes the K pulses into
// row `place` of the four tables.
std::uint16_t reserveChainPlace(ChainsHeader& chains, std::int32_t cost, std::int32_t K);

// Chain insertion of a chain held in four arrays of K values; returns the place or wMaxSize.
std::uint16_t insertChain(ChainsHeader& chains, std::int32_t cost, std::int32_t K,
                          const std::int16_t* etalons, const std::int16_t* starts, const std::int16_t* begins,
                          const std::int16_t* ends);

}  // namespace engine::search
