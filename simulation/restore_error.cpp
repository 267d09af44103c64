/*
 * Measures how far a series rebuilt from detected pulses lies from the noiseless samples, as a sum
 * of squared differences. Both entry points pack pulse arrays into RestoredPulses, taken either
 * from the series' estimates or from row 0 of a chain record. Each then calls restoreErrorOf,
 * which walks every sample with one current pulse.
 */
#include "simulation/restore_error.h"

#include <algorithm>

#include "simulation/error_measures.h"

namespace simulation {
namespace {

// Samples of the pulse's etalon it may read, or none when the pulse has no etalon.
struct PulseSamples {
  const std::int16_t* data = nullptr;
  std::int32_t size = 0;
};

PulseSamples samplesOf(const engine::SeriesHeader& series, std::int16_t number) {
  // Numbers outside both the list's size and its capacity give empty samples, so that pulse
  // restores zeros.
  if (number < 1 || number > series.wPulsesListSize || number > series.wMaxPulsesList) return {};
  const engine::PulseHeader* etalon = series.lpPulsesList[number - 1];
  if (etalon == nullptr || etalon->lpData == nullptr) return {};
  // Taking the smaller of wSize and wMaxSize keeps reads inside the allocated samples.
  return {etalon->lpData, std::min(etalon->wSize, etalon->wMaxSize)};
}

// The walk's current pulse: where its span starts and ends and which samples it keeps.
struct CurrentPulse {
  std::int64_t start = 0;
  std::int64_t last = 0;
  std::int32_t begin = 0;
  // With begin 0 and end -1 no index is kept, so a default pulse restores nothing.
  std::int32_t end = -1;
  PulseSamples samples;
};

CurrentPulse pulseAt(const engine::SeriesHeader& series, const RestoredPulses& pulses, std::int32_t i) {
  CurrentPulse pulse;
  pulse.start = pulses.starts[i];
  // The span holds wImpulseSize samples: start 10 with size 4 gives last 13.
  pulse.last = pulse.start + series.wImpulseSize - 1;
  pulse.begin = pulses.begins[i];
  pulse.end = pulses.ends[i];
  pulse.samples = samplesOf(series, pulses.etalons[i]);
  return pulse;
}

}  // namespace

std::int32_t restoreErrorOf(const engine::SeriesHeader& series, const RestoredPulses& pulses) {
  std::int64_t sum = 0;
  std::int32_t i = 0;
  bool active = pulses.count > 0;
  CurrentPulse pulse = active ? pulseAt(series, pulses, 0) : CurrentPulse{};
  std::int32_t s = 0;
  const std::uint32_t N = std::min(series.dwSeriesSize, series.dwMaxSeriesSize);
  for (std::int64_t t = 0; t < N; ++t) {
    std::int32_t restored = 0;
    if (active && t >= pulse.start && t <= pulse.last) {
      // s counts from the span's first sample: with begin 1 and end 2, only the second and third
      // samples of the span are restored.
      const bool kept = s >= pulse.begin && s <= pulse.end && s < pulse.samples.size;
      if (kept) restored = pulse.samples.data[s];
      ++s;
    }
    const std::int64_t difference = std::int64_t{series.lpPureData[t]} - restored;
    sum += difference * difference;
    // A next pulse that starts inside this span becomes current only after it, with s reset to 0.
    if (active && t == pulse.last) {
      active = ++i < pulses.count;
      if (active) pulse = pulseAt(series, pulses, i);
      s = 0;
    }
  }
  return saturate32(sum);
}

std::int32_t getSeriesRestoreError(platform::Window* /*owner*/, const engine::SeriesHeader* series) {
  if (series == nullptr) return 0;
  const RestoredPulses pulses{std::min(series->wEstQuantity, series->wMaxPulsesAlloc),
                              series->lpEstEtalonNumbers, series->lpEstPositions, series->lpEstBegins,
                              series->lpEstEnds};
  return restoreErrorOf(*series, pulses);
}

std::int32_t getChainRestoreErrorCopy(platform::Window* /*owner*/, const engine::ChainsHeader* chains,
                                      const engine::SeriesHeader* series) {
  if (chains == nullptr || series == nullptr) return 0;
  RestoredPulses pulses;
  // Without rows, count stays 0 and the error is the sum of squared noiseless samples.
  if (chains->wMaxSize > 0 && chains->pulsesList != nullptr) {
    pulses = {std::min(chains->wSeekingPulsesQuantity, chains->wMaxPulses), chains->pulsesList[0],
              chains->positionsList[0], chains->beginsList[0], chains->endsList[0]};
  }
  return restoreErrorOf(*series, pulses);
}

}  // namespace simulation
