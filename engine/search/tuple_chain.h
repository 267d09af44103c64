// What the tuple searches share beyond the search machinery: whether a tuple can be followed, and a chain
// with its tuple boundaries as the searches trace and report it.
#pragma once

#include <cstdint>

#include "engine/chains_header.h"
#include "engine/pulse_header.h"
#include "engine/search/work_memory.h"
#include "engine/series_header.h"

namespace engine::search {

// True when the tuple has members and every one names a usable etalon; the others are passed over.
bool tupleFollowable(const PulseHeader* etalons, std::uint32_t a, const std::int32_t* tuple, std::uint16_t L);

// A chain of K pulses in order of start, with its tuple boundaries; arrays of a fixed capacity.
struct TupleChain {
  std::int16_t* etalons = nullptr;
  std::int16_t* starts = nullptr;
  std::int16_t* begins = nullptr;
  std::int16_t* ends = nullptr;
  std::int16_t* tupleFirst = nullptr;
  std::int16_t* tupleLast = nullptr;
  std::int32_t K = 0;
  std::int32_t tuples = 0;

  // Carves the six arrays of `capacity` entries.
  void carve(WorkCarver& carver, std::uint64_t capacity);
  // The tuple boundaries of the K pulses for a tuple of length a entered at member s.
  void formTuples(std::uint32_t a, std::uint32_t s);
  void copyFrom(const TupleChain& other);
  // Chain insertion with the given cost; returns the place, wMaxSize when the chain was dropped.
  std::uint16_t offerTo(ChainsHeader& chains, std::int32_t cost) const;
  // Writing the detected fields, the tuple count and the tuple boundaries included.
  void writeDetected(SeriesHeader& series) const;
};

// No detected chain: the pulse and tuple counts become 0 (and the found count of the record, when given);
// the arrays keep their entries.
void reportNoDetectedChain(SeriesHeader& series, ChainsHeader* chains);

}  // namespace engine::search
