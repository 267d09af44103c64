/*
 * Holds a traced chain as six arrays carved from work memory: four per-pulse arrays of K entries,
 * plus the first and last pulse of each of `tuples` tuples. carve must run before any other call,
 * since every array pointer starts null. formTuples fills the tuple arrays from K. offerTo and
 * writeDetected then hand the chain to the record or to the series through the shared insertion
 * and writing rules.
 */
#include "engine/search/tuple_chain.h"
#include "engine/search/chain_insertion.h"
#include "engine/search/detected_pulses.h"
#include "engine/search/search_candidates.h"
#include "engine/search/tuple_boundaries.h"
#include "engine/search/work_memory.h"

#include <algorithm>

namespace engine::search {

bool tupleFollowable(const PulseHeader* etalons, std::uint32_t a, const std::int32_t* tuple,
                     std::uint16_t L) {
  // A zero-length tuple is not followable, and neither is a missing member list.
  if (a == 0 || tuple == nullptr) return false;
  for (std::uint32_t j = 0; j < a; ++j) {
    if (!usableEtalon(etalons, tuple[j], L)) return false;
  }
  return true;
}

void TupleChain::carve(WorkCarver& carver, std::uint64_t capacity) {
  std::int16_t** arrays[] = {&etalons, &starts, &begins, &ends, &tupleFirst, &tupleLast};
  for (std::int16_t** array : arrays) *array = carver.take<std::int16_t>(capacity);
}

void TupleChain::formTuples(std::uint32_t a, std::uint32_t s) {
  // Entry shifts lie below the length; a length beyond 32 bits behaves as any length longer than the chain.
  const auto length = static_cast<std::int32_t>(std::min<std::uint32_t>(a, 0x7FFFFFFF));
  tuples = tupleBoundaries(K, length, static_cast<std::int32_t>(s), tupleFirst, tupleLast);
}

void TupleChain::copyFrom(const TupleChain& other) {
  K = other.K;
  tuples = other.tuples;
  // K and tuples are taken first because they give the lengths of the copies below, so both chains
  // need capacity for those counts.
  std::copy_n(other.etalons, K, etalons);
  std::copy_n(other.starts, K, starts);
  std::copy_n(other.begins, K, begins);
  std::copy_n(other.ends, K, ends);
  std::copy_n(other.tupleFirst, tuples, tupleFirst);
  std::copy_n(other.tupleLast, tuples, tupleLast);
}

std::uint16_t TupleChain::offerTo(ChainsHeader& chains, std::int32_t cost) const {
  return insertChain(chains, cost, K, etalons, starts, begins, ends);
}

void TupleChain::writeDetected(SeriesHeader& series) const {
  writeDetectedFields(series, K, etalons, starts, begins, ends);
  series.wTuplesQuantity = static_cast<std::uint16_t>(tuples);
  std::copy_n(tupleFirst, tuples, series.lpTupleFirst);
  std::copy_n(tupleLast, tuples, series.lpTupleLast);
}

void reportNoDetectedChain(SeriesHeader& series, ChainsHeader* chains) {
  series.wEstQuantity = 0;
  series.wTuplesQuantity = 0;
  if (chains != nullptr) chains->wSeekingPulsesQuantity = 0;
}

}  // namespace engine::search
