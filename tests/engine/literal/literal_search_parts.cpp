// The best kept parts of the literal engine: every admissible part scanned in turn by
// oracle::literalBestKeptPart, one start at a time.
#include "engine/search/best_kept_part.h"
#include "engine/search/search_candidates.h"
#include "engine/search/start_windows.h"
#include "tests/engine/literal_kept_part.h"

namespace engine::search {

KeptPart bestKeptPart(const Candidate* list, std::size_t listSize, std::size_t first, std::size_t count,
                      const std::int16_t* x, std::int32_t t, std::uint16_t L) {
  return oracle::literalBestKeptPart(list, listSize, first, count, x, t, L);
}

void bestKeptParts(const Candidate* list, std::size_t listSize, std::size_t first, std::size_t count,
                   const std::int16_t* x, StartWindow starts, std::uint16_t L, const KeptPartRows& out) {
  if (listSize == 0 || count == 0) return;
  for (std::int32_t t = starts.lo; t <= starts.hi; ++t) {
    const KeptPart part = oracle::literalBestKeptPart(list, listSize, first, count, x, t, L);
    out.cost[t] = part.cost;
    if (out.candidate != nullptr) out.candidate[t] = part.candidate;
    if (out.b == nullptr) continue;
    out.b[t] = part.b;
    out.f[t] = part.f;
  }
}

}  // namespace engine::search
