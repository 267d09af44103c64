/*
 * Bounds every count, index and etalon lookup of the results view by the capacities and pointers
 * stored in the series and chain records. Counts are held with std::min or std::clamp to the
 * matching capacity field. A missing array gives 0 or empty rows instead of a read. Some readers
 * index a row without checking the index, so that index must come from the matching count reader.
 */
#include "app/readings/record_bounds.h"

#include <algorithm>

namespace app {

std::int32_t readableSamples(const engine::SeriesHeader& series) {
  if (series.lpPureData == nullptr || series.lpNoisyData == nullptr) return 0;
  // Both sample arrays must exist, and the length is held to the allocated size.
  return static_cast<std::int32_t>(std::min(series.dwSeriesSize, series.dwMaxSeriesSize));
}

namespace {

std::int32_t heldToCapacity(const engine::SeriesHeader& series, std::uint16_t count) {
  return std::min<std::int32_t>(count, series.wMaxPulsesAlloc);
}

}  // namespace

PulseRows truePulses(const engine::SeriesHeader& series) {
  // Only the positions pointer is checked; the etalon, begin and end pointers are passed on as the
  // record holds them.
  if (series.lpPositions == nullptr) return PulseRows{};
  return PulseRows{heldToCapacity(series, series.wImpulseQuantity), series.lpPositions,
                   series.lpEtalonNumbers, series.lpBegins, series.lpEnds};
}

PulseRows detectedPulses(const engine::SeriesHeader& series) {
  if (series.lpEstPositions == nullptr) return PulseRows{};
  return PulseRows{heldToCapacity(series, series.wEstQuantity), series.lpEstPositions,
                   series.lpEstEtalonNumbers, series.lpEstBegins, series.lpEstEnds};
}

std::int32_t detectedTupleCount(const engine::SeriesHeader& series) {
  if (series.lpTupleFirst == nullptr || series.lpTupleLast == nullptr) return 0;
  return heldToCapacity(series, series.wTuplesQuantity);
}

std::int32_t storedTupleCount(const engine::SeriesHeader& series) {
  const bool stored = series.selectedSubsetSize != nullptr && series.selectedSubsetList != nullptr;
  return stored ? std::min(series.wSubsetsQuantity, series.wMaxSubsets) : 0;
}

std::int32_t storedTupleLength(const engine::SeriesHeader& series, std::int32_t i) {
  // i is not checked here and must be below storedTupleCount.
  return std::clamp<std::int32_t>(series.selectedSubsetSize[i], 0, series.wMaxSubsetSize);
}

std::int32_t patternTupleLength(const engine::SeriesHeader& series) {
  return series.lpSelectedSubset != nullptr ? std::min(series.wSelectedSubsetSize, series.wMaxPulsesAlloc)
                                            : 0;
}

std::optional<TupleMembers> detectedTuple(const engine::SeriesHeader& series, std::int32_t i) {
  if (i < 0 || i >= detectedTupleCount(series)) return std::nullopt;
  const std::int32_t count = detectedPulses(series).count;
  const std::int32_t first = series.lpTupleFirst[i];
  const std::int32_t last = series.lpTupleLast[i];
  // The stored indexes are 1-based. First 3 and last 5 among 6 detected pulses give {2, 4}; a
  // stored 0 or 7 gives none.
  if (first < 1 || first > count || last < 1 || last > count) return std::nullopt;
  return TupleMembers{first - 1, last - 1};
}

const engine::PulseHeader* seriesEtalon(const engine::SeriesHeader* series, std::int32_t number) {
  if (series == nullptr || series->lpPulsesList == nullptr) return nullptr;
  if (number < 1 || number > series->wMaxPulsesList) return nullptr;
  return series->lpPulsesList[number - 1];
}

const engine::PulseHeader* listedEtalon(const engine::SeriesHeader& series, std::int32_t number) {
  // Together with the checks in seriesEtalon, the number must lie in 1..min(wPulsesListSize,
  // wMaxPulsesList).
  if (number > series.wPulsesListSize) return nullptr;
  const engine::PulseHeader* etalon = seriesEtalon(&series, number);
  if (etalon == nullptr || etalon->lpData == nullptr || etalon->wSize == 0) return nullptr;
  return etalon;
}

char etalonLetter(std::int32_t number) {
  const std::int32_t code = 96 + number;
  // Only codes 33..126 are printed: 1 gives "a", 26 gives "z", and -64 gives code 32 and so "?".
  return code > ' ' && code < 127 ? static_cast<char>(code) : '?';
}

std::int32_t readablePretenders(const engine::ChainsHeader& chains) {
  if (chains.distance == nullptr || chains.pulsesList == nullptr) return 0;
  return std::min(chains.wPretenders, chains.wMaxSize);
}

std::int32_t pretenderPulses(const engine::ChainsHeader& chains, std::int32_t r) {
  // r must be below readablePretenders; the stored count is held to 0..wMaxPulses.
  return std::clamp<std::int32_t>(chains.pulsesQuantity[r], 0, chains.wMaxPulses);
}

PulseRows pretenderRows(const engine::ChainsHeader& chains, std::int32_t r) {
  return PulseRows{pretenderPulses(chains, r), chains.positionsList[r], chains.pulsesList[r],
                   chains.beginsList[r], chains.endsList[r]};
}

bool hasChainRows(const engine::ChainsHeader& chains) {
  return chains.pulsesList != nullptr && chains.distance != nullptr && chains.wMaxSize > 0 &&
         chains.wMaxPulses > 0;
}

KeptRange keptSamples(std::int32_t begin, std::int32_t end, const engine::PulseHeader& etalon) {
  // For example, begin -3 and end 40 on an etalon of 32 samples give [0, 31]. An etalon of size 0
  // gives c = -1, so the range is empty.
  return KeptRange{std::max(begin, 0), std::min(end, static_cast<std::int32_t>(etalon.wSize) - 1)};
}

}  // namespace app
