// The best kept part summed as its definition reads: for each candidate in turn the whole etalon, then every
// part [b, f] in ascending b and f that passes the tail test and the saved-energy rule, each replacing the
// best only when strictly cheaper. The oracle of the engine's O(L) search; as a kept-part search of its own,
// one start at a time, it runs every search on the literal sum for the oracle tests and the benchmark.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/search/best_kept_part.h"
#include "engine/search/kept_part_search.h"
#include "engine/search/search_candidates.h"

namespace reference {

engine::search::KeptPart literalBestKeptPart(const engine::search::Candidate* list, std::size_t listSize,
                                             std::size_t first, std::size_t count, const std::int16_t* x,
                                             std::int32_t t, std::uint16_t L);

// literalBestKeptPart at every start of `starts`, written to `out` as bestKeptParts writes it.
void literalBestKeptParts(const engine::search::Candidate* list, std::size_t listSize, std::size_t first,
                          std::size_t count, const std::int16_t* x, engine::search::StartWindow starts,
                          std::uint16_t L, const engine::search::KeptPartRows& out);

inline constexpr engine::search::KeptPartSearch kLiteralKeptParts{literalBestKeptPart, literalBestKeptParts};

}  // namespace reference
