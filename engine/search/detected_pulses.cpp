/*
 * Copies a chain's K pulses into the series record's detected count and arrays, from four caller
 * arrays or from one pretender's rows of the chain record.
 */
#include "engine/search/detected_pulses.h"

#include <algorithm>

namespace engine::search {

void writeDetectedFields(SeriesHeader& series, std::int32_t K, const std::int16_t* etalons,
                         const std::int16_t* starts, const std::int16_t* begins, const std::int16_t* ends) {
  series.wEstQuantity = static_cast<std::uint16_t>(K);
  // The count is still written when K is zero or less, but the arrays are left as they were.
  if (K <= 0) return;
  std::copy_n(starts, K, series.lpEstPositions);
  std::copy_n(etalons, K, series.lpEstEtalonNumbers);
  std::copy_n(begins, K, series.lpEstBegins);
  std::copy_n(ends, K, series.lpEstEnds);
}

void writeDetectedFromPretender(SeriesHeader& series, const ChainsHeader& chains, std::uint16_t pretender,
                                std::int32_t K) {
  writeDetectedFields(series, K, chains.pulsesList[pretender], chains.positionsList[pretender],
                      chains.beginsList[pretender], chains.endsList[pretender]);
}

}  // namespace engine::search
