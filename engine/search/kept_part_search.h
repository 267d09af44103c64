// Which kept-part search the searches call. The engine's own, bestKeptPart and bestKeptParts, serves unless
// the caller of a search puts another in its place for the searches it runs on its thread: the tests run the
// searches on the literal sum (reference/literal_kept_part.h) to hold the engine's parts to it field for
// field, and the benchmark times the searches on it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/search/best_kept_part.h"
#include "engine/search/search_candidates.h"
#include "engine/search/start_windows.h"

namespace engine::search {

struct KeptPartSearch {
  // The best kept part at start t, as bestKeptPart gives it.
  KeptPart (*atStart)(const Candidate* list, std::size_t listSize, std::size_t first, std::size_t count,
                      const std::int16_t* x, std::int32_t t, std::uint16_t L);
  // The best kept part at every start of `starts`, written to `out`, as bestKeptParts writes it.
  void (*overStarts)(const Candidate* list, std::size_t listSize, std::size_t first, std::size_t count,
                     const std::int16_t* x, StartWindow starts, std::uint16_t L, const KeptPartRows& out);
};

inline constexpr KeptPartSearch kEngineKeptParts{bestKeptPart, bestKeptParts};

// The kept-part search of the searches that run on the calling thread.
const KeptPartSearch& keptPartSearch();

// Puts `search` in place of the calling thread's kept-part search while it lives; the one before comes back
// when it goes. Other threads keep theirs.
class KeptPartSearchScope {
 public:
  explicit KeptPartSearchScope(const KeptPartSearch& search);
  ~KeptPartSearchScope();
  KeptPartSearchScope(const KeptPartSearchScope&) = delete;
  KeptPartSearchScope& operator=(const KeptPartSearchScope&) = delete;

 private:
  const KeptPartSearch* previous_;
};

}  // namespace engine::search
