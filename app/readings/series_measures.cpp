/*
 * Computes the energy and noise figures of one series and the vertical scale of its graphs.
 * measureSeries sums over the readable samples, then sums again over each true pulse span clipped
 * to those samples. displayAmplitude gives the amplitude that graphHalfRange widens to cover the
 * noise.
 */
#include "app/readings/series_measures.h"

#include <algorithm>

#include "app/readings/record_bounds.h"

namespace app {
namespace {

// A difference of two samples squared reaches 65535 * 65535, past the signed 32-bit range.
std::int64_t squared(std::int32_t v) {
  return std::int64_t{v} * v;
}

double ratio(std::int64_t energy, std::int64_t pureEnergy) {
  return pureEnergy > 0 ? static_cast<double>(energy) / static_cast<double>(pureEnergy) : 0.0;
}

}  // namespace

SeriesMeasures measureSeries(const engine::SeriesHeader& series) {
  SeriesMeasures m;
  const std::int32_t n = readableSamples(series);
  const std::int16_t* p = series.lpPureData;
  const std::int16_t* x = series.lpNoisyData;
  for (std::int32_t t = 0; t < n; ++t) {
    m.pureEnergy += squared(p[t]);
    m.wholeNoise += squared(x[t] - p[t]);
  }
  const PulseRows pulses = truePulses(series);
  for (std::int32_t i = 0; i < pulses.count; ++i) {
    // A pulse at -5 with wImpulseSize 20 adds samples 0 to 14, because each span is cut to 0..n
    // and so stays within the readable samples.
    const std::int32_t start = std::max<std::int32_t>(pulses.positions[i], 0);
    const std::int32_t end = std::min<std::int32_t>(pulses.positions[i] + series.wImpulseSize, n);
    for (std::int32_t t = start; t < end; ++t) m.pulseNoise += squared(x[t] - p[t]);
  }
  m.wholeNoiseRatio = ratio(m.wholeNoise, m.pureEnergy);
  m.pulseNoiseRatio = ratio(m.pulseNoise, m.pureEnergy);
  return m;
}

std::uint16_t displayAmplitude(std::uint16_t amplitude, std::uint16_t noiseLevel) {
  if (amplitude != 0) return amplitude;
  std::uint32_t a = 128;
  // Doubling past 32768 would wrap the 16-bit value to 0 and never reach a higher noise level.
  while (a < noiseLevel && a < 32768) a *= 2;
  return static_cast<std::uint16_t>(a);
}

std::int16_t graphHalfRange(std::uint16_t displayAmplitude, std::uint16_t noiseLevel) {
  const std::int32_t noiseBound = 8 * static_cast<std::int32_t>(noiseLevel) / 3;
  // Example: amplitude 512 and noise 300 give a bound of 800, which wins, and 800 + 100 gives 900.
  // Amplitude and noise both 0 give 0, which the clamp raises to 1.
  const std::int32_t h = displayAmplitude > noiseBound ? displayAmplitude : noiseBound;
  return static_cast<std::int16_t>(std::clamp<std::int32_t>(h + h / 8, 1, 32767));
}

}  // namespace app
