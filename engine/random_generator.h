// The engine's own 15-bit random generator.
//
// Every random choice of the engine comes from here and not from the standard library, so that each run of
// the program makes the same etalons and the same sequence of series. The states live in engineState().seeds;
// each is passed by reference and advanced only by its own uses.
#pragma once

#include <cstdint>

namespace engine {

// One uniform step: state <- (state * 12869 + 6925) mod 32768. Returns the new state, 0 to 32767.
std::uint16_t getRandom(std::uint16_t& state);

// Approximately Gaussian deviate: twelve uniform steps summed and centred, scaled by sigma / 32768 and
// rounded toward minus infinity. Never further than 6 * sigma from the mean. Callers keep the low 16 bits.
std::int32_t getGaussRandom(std::uint16_t& state, std::int16_t mean, std::int16_t sigma);

// to[i] = from[i] + getGaussRandom(state, 0, sigma) for i = 0 .. count - 1 in order, kept to 16 bits, with
// the state advanced as those calls advance it.
void addGaussianDeviates(std::uint16_t& state, std::int16_t sigma, const std::int16_t* from, std::int16_t* to,
                         std::uint32_t count);

}  // namespace engine
