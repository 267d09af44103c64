#include "engine/search/kept_part_search.h"

namespace engine::search {
namespace {

// Per thread, so that a scope on one thread leaves the searches of the simulation's workers, or of another
// test, on the parts they were given.
thread_local const KeptPartSearch* current = &kEngineKeptParts;

}  // namespace

const KeptPartSearch& keptPartSearch() {
  return *current;
}

KeptPartSearchScope::KeptPartSearchScope(const KeptPartSearch& search) : previous_(current) {
  current = &search;
}

KeptPartSearchScope::~KeptPartSearchScope() {
  current = previous_;
}

}  // namespace engine::search
