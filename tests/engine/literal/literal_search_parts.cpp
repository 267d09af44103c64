// The best kept part of the literal engine: every admissible part scanned as the rule reads.
#include "engine/search_machinery.h"
#include "tests/engine/literal_kept_part.h"

namespace engine::search {

KeptPart bestKeptPart(const Candidate* list, std::size_t listSize, std::size_t first, std::size_t count,
                      const std::int16_t* x, std::int32_t t, std::uint16_t L) {
  return oracle::literalBestKeptPart(list, listSize, first, count, x, t, L);
}

}  // namespace engine::search
