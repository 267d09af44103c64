// The etalon table: twenty reference pulses from which every series is made and against which every search
// measures. Ten are shapes computed from formulas (each odd one followed by its negation), ten are Gaussian
// noise drawn from the generator state seedEtalonNoise.
#pragma once

#include <cstdint>

#include "engine/pulse_header.h"

namespace platform {
class Window;
}

namespace engine {

// Allocates (or reuses) the samples of the first count entries and fills them with the shapes. Returns 1, or
// 0 after a failed allocation, when the entries before the failing one are left without samples.
int makeEtalons(platform::Window* owner, std::int16_t amplitude, std::uint16_t count, std::uint16_t length,
                PulseHeader* table);

// Shape fillers: each writes n samples, every one the double value truncated toward zero.
void makeHalfSine(std::int16_t amplitude, std::int16_t n, std::int16_t* samples);
void makeSinePeriod(std::int16_t amplitude, std::int16_t n, std::int16_t* samples);
void makeDampedOscillation(std::int16_t amplitude, std::int16_t riseLength, std::int16_t periods,
                           std::int16_t n, std::int16_t* samples);
void makeExpPulse(std::int16_t amplitude, std::int16_t riseLength, std::int16_t n, std::int16_t* samples);
// As makeHalfSine, but the first sample is sin(0) = 0 and the last lies one step before the closing zero.
void makeHalfSineFromZero(std::int16_t amplitude, std::int16_t n, std::int16_t* samples);

// Integer linear resampling of a curve of sourceLength samples to destinationLength samples; the first and
// the last sample are kept. Equal lengths copy the curve exactly.
void resamplePulse(std::int16_t sourceLength, const std::int16_t* source, std::int16_t destinationLength,
                   std::int16_t* destination);
// resamplePulse, then every destination sample negated.
void makeInvertedPulse(std::int16_t sourceLength, const std::int16_t* source, std::int16_t destinationLength,
                       std::int16_t* destination);

// A separately allocated etalon of n samples copied from samples (zeros when none), or none after a failed
// allocation, which is reported.
PulseHeader* getPulseHeader(platform::Window* owner, std::uint16_t n, std::uint16_t number,
                            const std::int16_t* samples);
// Frees a record made by getPulseHeader with its samples; returns none.
PulseHeader* freePulseHeader(platform::Window* owner, PulseHeader* record);

}  // namespace engine
