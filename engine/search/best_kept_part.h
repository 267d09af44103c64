// The best kept part of a candidate at a start: whole etalons and the parts the saved-energy rule admits,
// at one start or at every start of a window.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/search/search_candidates.h"
#include "engine/search/start_windows.h"

namespace engine::search {

struct KeptPart {
  std::int32_t cost = 0;
  std::int32_t candidate = -1;  // index into the candidate list, -1 when the list is empty
  std::int16_t b = 0;
  std::int16_t f = 0;
};

// The best kept part at start t over count candidates taken cyclically from list, beginning at index first:
// whole etalons and every part that the saved-energy rule admits, replacing the best only on a strictly
// smaller cost (earlier candidate, whole etalon, smaller b, smaller f win ties). Each candidate costs O(L)
// at a start (engine/search/best_kept_part.cpp says when and why that equals summing every part afresh).
KeptPart bestKeptPart(const Candidate* list, std::size_t listSize, std::size_t first, std::size_t count,
                      const std::int16_t* x, std::int32_t t, std::uint16_t L);

// Where the best kept parts at a range of starts go, each array indexed by the start. Rows without b and f
// keep the costs and candidates alone, which takes less work at every start; the range of the part at a
// start is then bestKeptPart over its candidate alone, where it is needed.
struct KeptPartRows {
  std::int32_t* cost = nullptr;
  std::int32_t* candidate = nullptr;  // index into the candidate list; may be null
  std::int32_t* b = nullptr;          // null together with f
  std::int32_t* f = nullptr;

  // Writes the part at start t into the rows there are.
  void put(std::int32_t t, const KeptPart& part) const {
    cost[t] = part.cost;
    if (candidate != nullptr) candidate[t] = part.candidate;
    if (b == nullptr) return;
    b[t] = part.b;
    f[t] = part.f;
  }
};

// The builds of bestKeptParts' lane loops, narrowest first: the base x86-64 instruction set, AVX2 and
// AVX-512. bestKeptParts takes the widest that the processor runs (the default) up to the widest allowed
// here; all give the same parts, and the choice is there so that tests can hold each to that.
enum class LaneBuild { kBase, kAvx2, kAvx512 };
void useLaneBuilds(LaneBuild widest);

// bestKeptPart at every start of `starts`, written to `out` (engine/search/kept_parts_over_starts.cpp).
void bestKeptParts(const Candidate* list, std::size_t listSize, std::size_t first, std::size_t count,
                   const std::int16_t* x, StartWindow starts, std::uint16_t L, const KeptPartRows& out);

}  // namespace engine::search
