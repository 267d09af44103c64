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

// A jump made `times` times over: another affine map modulo the same power of 2.
constexpr Jump repeated(Jump jump, int times) {
  Jump total;
  for (int i = 0; i < times; ++i) {
    total.multiplier = (total.multiplier * jump.multiplier) & (kStates - 1);
    total.increment = (total.increment * jump.multiplier + jump.increment) & (kStates - 1);
  }
  return total;
}

std::uint32_t jumped(std::uint32_t state, Jump jump) {
  return (state * jump.multiplier + jump.increment) & (kStates - 1);
}

// Deviates taken side by side in addGaussianDeviates, each lane jumping over the others' deviates.
constexpr int kLanes = 4;
constexpr Jump kLaneJump = repeated(kTwelveSteps, kLanes);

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

// Twelve uniform values of mean 16383.5 sum to about 196608 with a spread of 32768 per unit deviation. The
// product leaves 32 bits once |sigma| exceeds 10922; in 64 bits it is exact, and the arithmetic shift floors
// negative products as the deviate requires.
std::int32_t deviate(std::int32_t sum, std::int16_t sigma) {
  return static_cast<std::int32_t>((std::int64_t{sum - 196608} * sigma) >> 15);
}

}  // namespace

std::uint16_t getRandom(std::uint16_t& state) {
  state = step(state);
  return state;
}

std::int32_t getGaussRandom(std::uint16_t& state, std::int16_t mean, std::int16_t sigma) {
  // The state is 15 bits after any step; a state with its top bit set steps as the same state without it.
  const std::uint32_t start = state & (kStates - 1);
  const std::int32_t sum = twelveValueSums().sum[start];
  state = static_cast<std::uint16_t>(jumped(start, kTwelveSteps));
  return mean + deviate(sum, sigma);
}

void addGaussianDeviates(std::uint16_t& state, std::int16_t sigma, const std::int16_t* from, std::int16_t* to,
                         std::uint32_t count) {
  if (count == 0) return;
  const std::int32_t* sums = twelveValueSums().sum.data();
  // The states of successive deviates depend on each other only through the jump, so lane j starts j
  // deviates on and every lane jumps kLanes deviates at a time: the lanes' chains of steps overlap.
  std::uint32_t lanes[kLanes];
  lanes[0] = state & (kStates - 1);
  for (int j = 1; j < kLanes; ++j) lanes[j] = jumped(lanes[j - 1], kTwelveSteps);
  std::uint32_t i = 0;
  for (; count - i >= kLanes; i += kLanes) {
    for (int j = 0; j < kLanes; ++j) {
      to[i + j] = static_cast<std::int16_t>(from[i + j] + deviate(sums[lanes[j]], sigma));
      lanes[j] = jumped(lanes[j], kLaneJump);
    }
  }
  std::uint32_t last = lanes[0];
  for (; i < count; ++i) {
    to[i] = static_cast<std::int16_t>(from[i] + deviate(sums[last], sigma));
    last = jumped(last, kTwelveSteps);
  }
  state = static_cast<std::uint16_t>(last);
}

}  // namespace engine
