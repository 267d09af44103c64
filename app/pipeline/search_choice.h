// The candidates the processing stage gives the search the table chooses: the required etalons, the selected
// pattern tuple or every reserved one.
#pragma once

#include <cstdint>

#include "engine/search_table.h"

namespace app {

struct RequiredEtalons;
struct PatternTuples;

engine::Candidates candidatesFor(engine::Search search, const RequiredEtalons& required,
                                 const PatternTuples& tuples, std::uint16_t subsetProceeding);

}  // namespace app
