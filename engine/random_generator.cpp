#include "engine/random_generator.h"

namespace engine {

std::uint16_t getRandom(std::uint16_t& state) {
  state = static_cast<std::uint16_t>((std::uint32_t{state} * 12869u + 6925u) & 0x7FFFu);
  return state;
}

std::int32_t getGaussRandom(std::uint16_t& state, std::int16_t mean, std::int16_t sigma) {
  // Twelve uniform values of mean 16383.5 sum to about 196608 with a spread of 32768 per unit deviation.
  std::int32_t sum = 0;
  for (int step = 0; step < 12; ++step) sum += getRandom(state);
  // The product leaves 32 bits once |sigma| exceeds 10922; in 64 bits it is exact, and the arithmetic shift
  // floors negative products as the deviate requires.
  const std::int64_t product = std::int64_t{sum - 196608} * sigma;
  return mean + static_cast<std::int32_t>(product >> 15);
}

}  // namespace engine
