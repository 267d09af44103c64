// A private copy of a series record, for work that reads and writes a series while the original goes on
// being remade.
#pragma once

#include <cstddef>

#include "engine/series_header.h"

namespace simulation {

// Makes *copy (a record of its own, made when none is given) an exact copy of original: every field, and
// blocks of the original's capacities holding what the original's blocks hold; its pointers point into its
// own blocks (the etalon table is shared). Blocks of the right capacities are reused, so copying the same
// shape again allocates nothing. False when a block could not be obtained; the copy can then still be freed
// with engine::freeSeriesHeader. Shows no message.
bool copySeries(const engine::SeriesHeader& original, engine::SeriesHeader*& copy);

// Bytes of the blocks a copy of the record holds.
std::size_t seriesCopyBytes(const engine::SeriesHeader& record);

}  // namespace simulation
