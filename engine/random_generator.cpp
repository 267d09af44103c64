#include "engine/random_generator.h"

#include <array>

namespace engine {
namespace {

constexpr std::uint32_t kMultiplier = 12869;
constexpr std::uint32_t kIncrement = 6925;
constexpr std::uint32_t kStates = 0x8000;
constexpr int kGaussSteps = 12;

std::uint16_t step(std::uint32_t state) {
  return static_cast<std::uint16_t>((state * kMultiplier + kIncrement) & (kStates - 1));
}

// Twelve steps at once: s12 = (A s + C) mod 32768 with A = a^12 and C = c (a^11 + ... + a + 1), both taken
// modulo 32768, which is what twelve single steps give since every step is affine modulo the same power of 2.
struct Jump {
  std::uint32_t multiplier = 1;
  std::uint32_t increment = 0;
};

constexpr Jump twelveSteps() {
  Jump jump;
  for (int i = 0; i < kGaussSteps; ++i) {
    jump.multiplier = (jump.multiplier * kMultiplier) & (kStates - 1);
    jump.increment = (jump.increment * kMultiplier + kIncrement) & (kStates - 1);
  }
  return jump;
}

constexpr Jump kTwelveSteps = twelveSteps();

// The generator has only 32768 states, so the sum of the twelve values that follow each one is a table,
// made once on first use. A deviate then takes one look-up and one jump instead of twelve dependent steps.
struct TwelveValueSums {
  std::array<std::int32_t, kStates> sum{};

  TwelveValueSums() {
    for (std::uint32_t start = 0; start < kStates; ++start) {
      std::uint32_t state = start;
      std::int32_t total = 0;
      for (int i = 0; i < kGaussSteps; ++i) {
        state = step(state);
        total += static_cast<std::int32_t>(state);
      }
      sum[start] = total;
    }
  }
};

const TwelveValueSums& twelveValueSums() {
  static const TwelveValueSums sums;
  return sums;
}

}  // namespace

std::uint16_t getRandom(std::uint16_t& state) {
  state = step(state);
  return state;
}

std::int32_t getGaussRandom(std::uint16_t& state, std::int16_t mean, std::int16_t sigma) {
  // Twelve uniform values of mean 16383.5 sum to about 196608 with a spread of 32768 per unit deviation.
  // The state is 15 bits after any step; a state with its top bit set steps as the same state without it.
  const std::uint32_t start = state & (kStates - 1);
  const std::int32_t sum = twelveValueSums().sum[start];
  state =
      static_cast<std::uint16_t>((start * kTwelveSteps.multiplier + kTwelveSteps.increment) & (kStates - 1));
  // The product leaves 32 bits once |sigma| exceeds 10922; in 64 bits it is exact, and the arithmetic shift
  // floors negative products as the deviate requires.
  const std::int64_t product = std::int64_t{sum - 196608} * sigma;
  return mean + static_cast<std::int32_t>(product >> 15);
}

}  // namespace engine
