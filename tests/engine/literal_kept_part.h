// The best kept part summed as its definition reads: for each candidate in turn the whole etalon, then every
// part [b, f] in ascending b and f that passes the tail test and the saved-energy rule, each replacing the
// best only when strictly cheaper. The oracle of the engine's O(L) search; the benchmark builds a copy of the
// engine on it to time the searches as they were.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/search/best_kept_part.h"
#include "engine/search/search_candidates.h"

namespace engine::oracle {

search::KeptPart literalBestKeptPart(const search::Candidate* list, std::size_t listSize, std::size_t first,
                                     std::size_t count, const std::int16_t* x, std::int32_t t,
                                     std::uint16_t L);

}  // namespace engine::oracle
