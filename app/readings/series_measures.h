// The measures the results view prints for a series, and the vertical scale of its graphs.
#pragma once

#include <cstdint>

#include "engine/series_header.h"

namespace app {

// Sums over the series: the energy of the noiseless series, the energy of the noise over the whole series and
// over the spans of the true pulses (a whole etalon length from each start, whatever part of the pulse was
// kept), and the two noise-to-signal ratios, 0 without pure energy. The sums are 64-bit: a noise level of a
// few thousand already takes the noise energy of a series past 32 bits, and a wrapped sum printed a ratio of
// another series (or a negative one).
struct SeriesMeasures {
  std::int64_t pureEnergy = 0;
  std::int64_t wholeNoise = 0;
  std::int64_t pulseNoise = 0;
  double wholeNoiseRatio = 0.0;  // allN/S
  double pulseNoiseRatio = 0.0;  // N/S
};
SeriesMeasures measureSeries(const engine::SeriesHeader& series);

// The series amplitude, or for a series made without one 128 doubled while below the noise level, up to
// 32768, the largest power of two the value holds.
std::uint16_t displayAmplitude(std::uint16_t amplitude, std::uint16_t noiseLevel);

// The vertical half-range of the graphs: the amplitude, or 8/3 of the noise level when that is larger, plus
// an eighth. Limited to 1..32767 so that the graphs can divide by it.
std::int16_t graphHalfRange(std::uint16_t displayAmplitude, std::uint16_t noiseLevel);

}  // namespace app
