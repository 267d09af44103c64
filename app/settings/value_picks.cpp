/*
 * Moves picked list values into the requested series parameters and derives pulse limits from the
 * applied duration limits. It then copies requested or pending values into the applied ones. A
 * pick writes only the requested copies, so applyRequestedParameters or applyPendingLimits must
 * run before the applied copies change.
 */
#include "app/settings/value_picks.h"

namespace app {

void takeSeriesLengthPick(const ValueListIndexes& lists, SeriesParameters& p) {
  p.requestedSeriesLength = seriesLengthValues.valueAt(lists.seriesLengthIndex);
}

void takeNoiseLevelPick(const ValueListIndexes& lists, SeriesParameters& p) {
  p.requestedNoiseLevel = static_cast<std::int16_t>(noiseLevelValues.valueAt(lists.noiseLevelIndex));
}

void takeLostDataPick(const ValueListIndexes& lists, SeriesParameters& p) {
  p.requestedLostDataLevel = static_cast<std::int16_t>(lostDataValues.valueAt(lists.lostDataIndex));
  // Both saved energies follow the requested level, not the applied one. Example: a level of 25
  // gives 75.
  p.requestedSavedEnergyCreate = savedEnergyFor(p.requestedLostDataLevel);
  p.requestedSavedEnergyProcess = savedEnergyFor(p.requestedLostDataLevel);
}

void takeListPicks(const ValueListIndexes& lists, SeriesParameters& p) {
  takeSeriesLengthPick(lists, p);
  takeNoiseLevelPick(lists, p);
  takeLostDataPick(lists, p);
}

void takePulseLimits(std::uint32_t length, const SeriesParameters& p, PulseCounts& c) {
  const engine::PulseCountLimits counts =
      possiblePulseCounts(length, p.wTmin, p.wTmax, engine::SmallestPulseCount::kAsDivided);
  c.minPulses = counts.wMinPulses;
  c.maxPulses = counts.wMaxPulses;
}

void takePulseLimits(const SeriesParameters& p, PulseCounts& c) {
  takePulseLimits(p.requestedSeriesLength, p, c);
}

void takePulseLimitsAndMiddle(std::uint32_t length, const SeriesParameters& p, PulseCounts& c) {
  takePulseLimits(length, p, c);
  // Example: limits of 0 and 29 give a middle count of 14.
  c.requestedPulses = middlePulseCount(c.minPulses, c.maxPulses);
}

void takePulseLimitsAndMiddle(const SeriesParameters& p, PulseCounts& c) {
  takePulseLimitsAndMiddle(p.requestedSeriesLength, p, c);
}

void applyRequestedParameters(SeriesParameters& p) {
  p.seriesLength = p.requestedSeriesLength;
  p.noiseLevel = p.requestedNoiseLevel;
  p.lostDataLevel = p.requestedLostDataLevel;
  p.savedEnergyCreate = p.requestedSavedEnergyCreate;
  p.savedEnergyProcess = p.requestedSavedEnergyProcess;
}

void applyPendingLimits(SeriesParameters& p, PulseCounts& c) {
  // The length reaches only its requested copy, so seriesLength keeps its value until
  // applyRequestedParameters runs. The saved energies, in contrast, go straight to the applied
  // copies.
  p.requestedSeriesLength = p.pendingSeriesLength;
  p.wTmin = p.pendingTmin;
  p.wTmax = p.pendingTmax;
  p.savedEnergyCreate = p.pendingSavedEnergyCreate;
  p.savedEnergyProcess = p.pendingSavedEnergyProcess;
  c.minPulses = c.pendingMinPulses;
  c.maxPulses = c.pendingMaxPulses;
}

}  // namespace app
