// Series making: the noiseless series of a SeriesHeader built from the etalon table, and the observed series
// made from it by adding Gaussian noise. Every random choice comes from the engine's generator states.
#pragma once

#include <cstdint>

#include "engine/pulse_header.h"
#include "engine/series_header.h"

namespace platform {
class Window;
}

namespace engine {

// Sizes record for the series (getCutOffSeriesHeader) and makes a series of Q pulses in it (makeExtSeries).
// record is the caller's pointer and is updated in place: it is none afterwards only when the constructor
// failed (and freed it). Returns true when a new series was made. Inputs that break the limits of series
// making, and a count outside the possible ones, are refused with a message before anything is touched, so
// the old series stays whole.
bool getCutOffSeries(platform::Window* owner, std::uint16_t a, PulseHeader* etalons, std::uint16_t L,
                     std::uint16_t Tmin, std::uint16_t Tmax, std::uint32_t N, std::uint16_t Q,
                     std::uint16_t* sequence, std::int16_t A, std::uint16_t P, SeriesHeader*& record);

// As getCutOffSeries, with the pulse count drawn from seedPulsesNumber among the possible counts (the Q given
// is ignored). When no count is possible it returns false without a message and leaves record as it was.
bool getRandomNumberCutOffSeries(platform::Window* owner, std::uint16_t a, PulseHeader* etalons,
                                 std::uint16_t L, std::uint16_t Tmin, std::uint16_t Tmax, std::uint32_t N,
                                 std::uint16_t Q, std::uint16_t* sequence, std::int16_t A, std::uint16_t P,
                                 SeriesHeader*& record);

// Fills a record already sized for N, L, Tmin and Tmax with a series of Q pulses: inserts the pattern tuple
// into the caller's etalon sequence, replaces numbers outside 1..a by 1 (in the sequence too), places an
// anchor pulse and then the pulses after and before it, each cut to a part that keeps more than P percent of
// its energy. Returns true when the series was made; a refusal changes neither the record nor the sequence.
bool makeExtSeries(platform::Window* owner, std::uint16_t a, PulseHeader* etalons, std::uint16_t L,
                   std::uint16_t Tmin, std::uint16_t Tmax, std::uint32_t N, std::uint16_t Q,
                   std::uint16_t* sequence, std::int16_t A, std::uint16_t P, SeriesHeader* record);

// As getCutOffSeries with makeSequentialSeries in place of makeExtSeries. Not called by the program.
bool getSequentialCutOffSeries(platform::Window* owner, std::uint16_t a, PulseHeader* etalons,
                               std::uint16_t L, std::uint16_t Tmin, std::uint16_t Tmax, std::uint32_t N,
                               std::uint16_t Q, std::uint16_t* sequence, std::int16_t A, std::uint16_t P,
                               SeriesHeader*& record);

// Fills a record sized for N, L, Tmin and Tmax with a series whose pulses are placed one after another from
// its start: the first where a first pulse of some possible count may start, each next Tmin to Tmax after
// the one before, while the start does not pass where a last pulse may start. Q is checked as makeExtSeries
// checks it (refused with a one-line message) but not followed: the count is the number of pulses placed,
// stored as wImpulseQuantity. No pattern tuple is inserted; a number outside 1..a is replaced by one drawn
// from seedPulsesNumber, in the sequence too, which must therefore hold wMaxPulses entries. Returns true
// when the series was made; a refusal changes neither the record nor the sequence. Not called by the
// program.
bool makeSequentialSeries(platform::Window* owner, std::uint16_t a, PulseHeader* etalons, std::uint16_t L,
                          std::uint16_t Tmin, std::uint16_t Tmax, std::uint32_t N, std::uint16_t Q,
                          std::uint16_t* sequence, std::int16_t A, std::uint16_t P, SeriesHeader* record);

// The highest noise level: a level is a signed 16-bit standard deviation.
inline constexpr std::int16_t kHighestNoiseLevel = 32767;

// Replaces the observed series by the noiseless one plus Gaussian noise of the given level drawn from state,
// each sum kept to 16 bits. The amplitude does not enter the result.
void addNoiseToSeries(platform::Window* owner, std::int16_t level, std::int16_t amplitude,
                      SeriesHeader* record, std::uint16_t& state);

}  // namespace engine
