/*
 * Zeroes a series' detected counts and, when a chain record is given, that record's pretender and
 * pulse counts.
 */
#include "app/pipeline/shown_detection.h"

namespace app {

void forgetDetection(engine::SeriesHeader& series, engine::ChainsHeader* chains) {
  series.wEstQuantity = 0;
  series.wTuplesQuantity = 0;
  series.wRecognizedSubset = 0;
  if (chains == nullptr) return;
  chains->wPretenders = 0;
  chains->wQuanPulses = 0;
  chains->wSeekingPulsesQuantity = 0;
}

void keepChainsOnlyWithDetection(engine::SeriesHeader& series, engine::ChainsHeader* chains) {
  // The chains are cleared only when no pulse was detected.
  if (series.wEstQuantity == 0) forgetDetection(series, chains);
}

}  // namespace app
