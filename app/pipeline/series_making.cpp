/*
 * Builds the current series with one of two engine makers, chosen by whether the series type draws
 * its pulse count; both get the same arguments.
 */
#include "app/pipeline/series_making.h"

#include "app/model/document.h"
#include "engine/series_generation.h"

namespace app {

bool makeCurrentSeries(platform::Window& window, Settings& settings, Document& document) {
  const SeriesParameters& p = settings.series;
  const bool randomCount = seriesTypeDrawsPulseCount(settings.task.seriesType);
  const auto maker = randomCount ? engine::getRandomNumberCutOffSeries : engine::getCutOffSeries;
  const bool made = maker(&window, etalonsCount, document.etalons.data(), etalonLength, p.wTmin, p.wTmax,
                          p.seriesLength, settings.pulses.seriesPulses, document.sequences.etalonSequence,
                          etalonAmplitude, p.savedEnergyCreate, document.lpSeriesHeader);
  // A maker that reports success but leaves no series header still counts as a failure.
  if (!made || document.lpSeriesHeader == nullptr) return false;
  // Only the drawing maker's count is copied back; the other maker was given seriesPulses and used
  // it.
  if (randomCount) settings.pulses.seriesPulses = document.lpSeriesHeader->wImpulseQuantity;
  return true;
}

}  // namespace app
