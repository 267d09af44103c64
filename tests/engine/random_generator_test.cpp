/*
 * Checks the engine's uniform generator and its Gaussian deviates against fixed values from known
 * states, the full 15-bit period, sigma zero, floored negative quotients and products that need
 * more than 32 bits. The Gaussian results are also held against twelveStepDeviate, a direct sum of
 * twelve uniform steps, for every 16-bit start and for runs of deviates added to samples. Each
 * comparison checks the value and also the state left behind, since later draws depend on it. The
 * last test reads the module's seeds after resetting the engine state.
 */
#include "engine/random_generator.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/engine_state.h"
#include "tests/support/generator_states.h"

namespace {

using engine::getGaussRandom;
using engine::getRandom;

TEST(RandomGenerator, UniformStepsFromKnownStates) {
  std::uint16_t state = 0;
  // The value returned is also the new state, so a step can be chained from its own result.
  EXPECT_EQ(getRandom(state), 6925);
  EXPECT_EQ(state, 6925);

  state = 12345;
  EXPECT_EQ(getRandom(state), 15466);
  EXPECT_EQ(getRandom(state), 6047);
  EXPECT_EQ(getRandom(state), 1768);
  EXPECT_EQ(state, 1768);

  state = 123;
  EXPECT_EQ(getRandom(state), 16948);
}

TEST(RandomGenerator, UniformStepHasFullPeriodWithin15Bits) {
  std::set<std::uint16_t> seen;
  std::uint16_t state = 7737;
  // 32768 steps from one state must give every value of 0..32767 exactly once and come back to the
  // starting state.
  for (int i = 0; i < 32768; ++i) {
    const std::uint16_t value = getRandom(state);
    ASSERT_LE(value, 32767);
    seen.insert(value);
  }
  EXPECT_EQ(seen.size(), 32768u);
  EXPECT_EQ(state, 7737);
}

TEST(RandomGenerator, GaussianDeviatesFromKnownStates) {
  std::uint16_t state = 10597;
  EXPECT_EQ(getGaussRandom(state, 0, 20), 21);
  EXPECT_EQ(state, 27129);

  state = 123;
  EXPECT_EQ(getGaussRandom(state, 0, 64), -55);
}

TEST(RandomGenerator, GaussianWithSigmaZeroReturnsMeanAndStillStepsTwelveTimes) {
  std::uint16_t state = 10597;
  std::uint16_t expected = 10597;
  for (int i = 0; i < 12; ++i) getRandom(expected);
  // With sigma 0 the scaled term is 0, so the mean comes back unchanged, yet the state must still
  // advance by the same twelve steps as a nonzero sigma.
  EXPECT_EQ(getGaussRandom(state, -300, 0), -300);
  EXPECT_EQ(state, expected);
}

TEST(RandomGenerator, NegativeProductIsFlooredNotTruncated) {
  // From state 0 the twelve steps sum to 196608 - 24770: the quotient -24770 / 32768 floors to -1.
  std::uint16_t state = 0;
  EXPECT_EQ(getGaussRandom(state, 7, 1), 6);
  EXPECT_EQ(state, 5124);
}

TEST(RandomGenerator, LargeSigmaGivesTheExactFlooredQuotient) {
  // From state 16876 the steps sum to 196608 + 126830; with |sigma| above 10922 the product needs 33 bits.
  struct Case {
    std::int16_t mean;
    std::int16_t sigma;
    std::int32_t deviate;
  };
  // Every case starts from the same state, so the state after the draw is the same whatever mean
  // and sigma are.
  const Case cases[] = {
      {0, 32767, 126826},    // 126830 * 32767 = 4155838610
      {0, -32768, -126830},  // exactly -126830 * 32768
      {100, 10922, 42374},   // the largest sigma whose product fits in 32 bits
      {-5, 10923, 42272},
  };
  for (const Case& c : cases) {
    std::uint16_t state = 16876;
    EXPECT_EQ(getGaussRandom(state, c.mean, c.sigma), c.deviate) << c.sigma;
    EXPECT_EQ(state, 31664);
  }
}

// The deviate as it is defined: twelve uniform steps, summed, centred and scaled.
std::int32_t twelveStepDeviate(std::uint16_t& state, std::int16_t mean, std::int16_t sigma) {
  std::int32_t sum = 0;
  for (int i = 0; i < 12; ++i) sum += getRandom(state);
  // 196608 is 12 * 16384, which centres the sum of twelve values of 0..32767 near zero; the
  // product is taken in 64 bits so a sigma of -32768 cannot overflow, and the shift by 15 divides
  // by 32768 rounding down, so -24770 gives -1 rather than 0.
  return mean + static_cast<std::int32_t>((std::int64_t{sum - 196608} * sigma) >> 15);
}

TEST(RandomGenerator, GaussianDeviatesEqualTwelveStepsFromEveryState) {
  // Every 16-bit start is tried, including states with the top bit set, which no step ever
  // returns.
  for (std::uint32_t start = 0; start <= 0xFFFF; ++start) {
    for (const std::int16_t sigma : {std::int16_t{1}, std::int16_t{30}, std::int16_t{-32768}}) {
      std::uint16_t fast = static_cast<std::uint16_t>(start);
      std::uint16_t literal = fast;
      ASSERT_EQ(getGaussRandom(fast, -4, sigma), twelveStepDeviate(literal, -4, sigma)) << start;
      ASSERT_EQ(fast, literal) << start;
    }
  }
}

// A run of deviates added to samples: every count around the lanes' width and a series' length, states with
// and without their top bit, samples that leave 16 bits and wrap.
TEST(RandomGenerator, DeviatesAddedToSamplesEqualTwelveStepsInOrder) {
  std::vector<std::int16_t> from(1203);
  for (std::size_t i = 0; i < from.size(); ++i) {
    // Every third sample sits just below 32767, so adding a deviate pushes it past 16 bits; the
    // others run from -40000 up, and the cast wraps those below -32768.
    from[i] = static_cast<std::int16_t>(i % 3 == 0 ? 32767 - static_cast<int>(i % 7)
                                                   : static_cast<int>(i * 97) - 40000);
  }
  const std::uint32_t counts[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 1200, 1203};
  for (const std::uint16_t start :
       {std::uint16_t{0}, std::uint16_t{12345}, std::uint16_t{32767}, std::uint16_t{40000}}) {
    for (const std::int16_t sigma :
         {std::int16_t{0}, std::int16_t{30}, std::int16_t{-32768}, std::int16_t{32767}}) {
      for (const std::uint32_t count : counts) {
        std::uint16_t fast = start;
        std::uint16_t literal = start;
        // Both vectors start at 77, so entries at and past count must stay 77, showing that
        // nothing beyond count is written.
        std::vector<std::int16_t> to(from.size(), 77);
        std::vector<std::int16_t> expected(from.size(), 77);
        engine::addGaussianDeviates(fast, sigma, from.data(), to.data(), count);
        for (std::uint32_t i = 0; i < count; ++i) {
          // The mean is 0 here, so each deviate is added to its sample and wrapped back into 16
          // bits, in the same order as the draws.
          expected[i] = static_cast<std::int16_t>(from[i] + twelveStepDeviate(literal, 0, sigma));
        }
        ASSERT_EQ(to, expected) << start << " " << sigma << " " << count;
        ASSERT_EQ(fast, literal) << start << " " << sigma << " " << count;
      }
    }
  }
}

TEST(RandomGenerator, ModuleStatesStartAtTheirValues) {
  // The seeds are reset first, so earlier tests that drew from them cannot change what is read.
  testing_support::resetEngineState();
  const engine::GeneratorStates& seeds = engine::engineState().seeds;
  EXPECT_EQ(seeds.seedCutBegin, 7737);
  EXPECT_EQ(seeds.seedCutEnd, 3373);
  EXPECT_EQ(seeds.seedPositions, 12345);
  EXPECT_EQ(seeds.seedPulsesNumber, 13579);
  EXPECT_EQ(seeds.seedSubset, 11357);
  EXPECT_EQ(seeds.seedSubsetMultiple, 11357);
  EXPECT_EQ(seeds.seedEtalonNoise, 123);
  EXPECT_EQ(seeds.seedNoise, 10597);
}

}  // namespace
