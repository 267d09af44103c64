/*
 * Checks the pulse etalon table built by makeEtalons, the resampling and inversion helpers, the
 * shape fillers and the pulse record allocator. The table tests show ten fixed shapes, where each
 * odd-numbered etalon is followed by its exact negation, and Gaussian noise for every entry after
 * them. The noise is drawn in table order from the engine's seedEtalonNoise, so each test resets
 * the engine state first. Calling makeEtalons again on the same entries reuses blocks that are
 * already long enough. MessageRecorder captures the warnings. AllocationFailure makes one numbered
 * allocation fail, which exercises the failure paths, and liveAllocations shows whether memory
 * came back.
 */
#include "engine/etalons.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "engine/engine_state.h"
#include "engine/random_generator.h"
#include "platform/allocation.h"
#include "tests/support/generator_states.h"
#include "tests/support/message_recorder.h"

namespace {

using engine::PulseHeader;
using testing::ElementsAreArray;
using testing_support::AllocationFailure;
using testing_support::MessageRecorder;

// An etalon table that frees its samples when the test ends.
struct EtalonTable {
  // The entries start value-initialised with null lpData, so the first makeEtalons call allocates
  // every block it fills, and entries past the requested count stay null.
  explicit EtalonTable(std::size_t count = engine::kEtalonCount) : entries(count) {}
  ~EtalonTable() {
    // Releases whatever block each entry holds at the end, including blocks makeEtalons reused or
    // reallocated in between.
    for (PulseHeader& entry : entries) platform::release(entry.lpData);
  }
  std::vector<PulseHeader> entries;

  std::vector<std::int16_t> samples(std::size_t i) const {
    const PulseHeader& e = entries[i];
    // Copies the first wSize samples, so the comparisons below see only the filled length and not
    // the spare capacity.
    return std::vector<std::int16_t>(e.lpData, e.lpData + e.wSize);
  }
  std::int32_t energy(std::size_t i) const {
    // Sums the squares as int32. Etalon 1 has twenty samples of 60, which gives 20 × 3600 = 72000.
    std::int32_t sum = 0;
    for (std::int16_t v : samples(i)) sum += v * v;
    return sum;
  }
};

// The caller keeps n within v.size(). For the noise entries n is 0, so the comparison is between
// two empty vectors.
std::vector<std::int16_t> head(const std::vector<std::int16_t>& v, std::size_t n) {
  return std::vector<std::int16_t>(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(n));
}

class Etalons : public testing::Test {
 protected:
  // After the reset, seedEtalonNoise is 123 (see SmallCountFillsOnlyTheFirstShapes), so every test
  // draws the same noise sequence.
  void SetUp() override { testing_support::resetEngineState(); }
};

TEST_F(Etalons, DefaultTableHasTheTwentyEnergiesAndFirstSamples) {
  struct Expected {
    std::int32_t energy;
    std::vector<std::int16_t> first;
  };
  // The shape entries come in pairs with equal energy because the second of each pair is the
  // negation of the first. The noise entries check only their energy, which the fixed seed pins
  // down.
  const std::array<Expected, 20> expected = {{
      {72000, {60, 60, 60, 60}},
      {72000, {-60, -60, -60, -60}},
      {72834, {12, 24, 36, 47, 57}},
      {72834, {-12, -24, -36, -47}},
      {72834, {24, 47, 65, 78, 83}},
      {72834, {-24, -47, -65, -78}},
      {71797, {0, 117, 87, -90, -147, 0, 112}},
      {71797, {0, -117, -87, 90, 147}},
      {72156, {0, 102, 115, 117, 118, 91}},
      {72156, {0, -102, -115, -117}},
      {98277, {-55, 66, -105, -15, -9}},
      {60910, {}},
      {110246, {}},
      {50758, {}},
      {69822, {}},
      {50484, {}},
      {96515, {}},
      {62962, {}},
      {118604, {}},
      {79980, {}},
  }};
  MessageRecorder messages;
  EtalonTable table;
  // Returns 1 when every entry was filled and 0 when an allocation failed.
  ASSERT_EQ(engine::makeEtalons(nullptr, engine::kEtalonAmplitude, engine::kEtalonCount,
                                engine::kEtalonLength, table.entries.data()),
            1);
  // Filling entries that start empty raises no message. Only replacing an existing block that is
  // too short does.
  EXPECT_TRUE(messages.messages().empty());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i + 1);
    const PulseHeader& e = table.entries[i];
    EXPECT_EQ(e.wMaxSize, 20);
    EXPECT_EQ(e.wSize, 20);
    // wNumber is the 1-based position in the table.
    EXPECT_EQ(e.wNumber, i + 1);
    EXPECT_EQ(table.energy(i), expected[i].energy);
    EXPECT_THAT(head(table.samples(i), expected[i].first.size()), ElementsAreArray(expected[i].first));
  }
  // Etalon 7 crosses zero exactly every five samples.
  const std::vector<std::int16_t> damped = table.samples(6);
  EXPECT_EQ(damped[10], 0);
  EXPECT_EQ(damped[15], 0);
}

TEST_F(Etalons, EvenEtalonsAreExactNegationsAndNoiseStaysInRange) {
  EtalonTable table;
  // With amplitude 128 the noise has sigma 64 and is clamped to [-128, 127], as the next two tests
  // reconstruct.
  ASSERT_EQ(engine::makeEtalons(nullptr, 128, 20, 20, table.entries.data()), 1);
  // i runs over the second entry of each shape pair: (0,1), (2,3) up to (8,9).
  for (std::size_t i = 1; i < 10; i += 2) {
    const std::vector<std::int16_t> shape = table.samples(i - 1);
    const std::vector<std::int16_t> negated = table.samples(i);
    for (std::size_t k = 0; k < shape.size(); ++k) EXPECT_EQ(negated[k], -shape[k]) << i << ":" << k;
  }
  for (std::size_t i = 10; i < 20; ++i) {
    for (std::int16_t v : table.samples(i)) {
      EXPECT_GE(v, -128);
      EXPECT_LE(v, 127);
    }
  }
}

TEST_F(Etalons, NoiseEtalonsAreDrawnOneAfterAnotherFromOneState) {
  EtalonTable table;
  ASSERT_EQ(engine::makeEtalons(nullptr, 128, 20, 20, table.entries.data()), 1);
  // Starts from the value that the reset leaves in seedEtalonNoise and draws 10 × 20 values in
  // table order. This shows that all noise entries share one state that runs on from one entry to
  // the next.
  std::uint16_t state = 123;
  for (std::size_t i = 10; i < 20; ++i) {
    for (std::int16_t v : table.samples(i)) {
      std::int32_t expected = engine::getGaussRandom(state, 0, 64);
      expected = std::clamp(expected, -128, 127);
      ASSERT_EQ(v, expected);
    }
  }
  // The engine keeps the advanced state, so the next makeEtalons call continues the sequence
  // instead of repeating it.
  EXPECT_EQ(engine::engineState().seeds.seedEtalonNoise, state);
}

TEST_F(Etalons, NoiseIsLimitedToTheAmplitudeRange) {
  // Sigma 4 over 400 samples reaches beyond [-8, 7] many times.
  EtalonTable table(11);
  // Amplitude 8 gives sigma 4 and the range [-8, 7]. With 11 entries, index 10 is the only noise
  // entry, and it has 400 samples.
  ASSERT_EQ(engine::makeEtalons(nullptr, 8, 11, 400, table.entries.data()), 1);
  const std::vector<std::int16_t> noise = table.samples(10);
  EXPECT_EQ(*std::min_element(noise.begin(), noise.end()), -8);
  EXPECT_EQ(*std::max_element(noise.begin(), noise.end()), 7);
}

TEST_F(Etalons, SmallCountFillsOnlyTheFirstShapes) {
  EtalonTable table;
  // A count of 3 stops after the third shape. Entry 4 is never allocated and no noise is drawn, so
  // the seed stays at 123.
  ASSERT_EQ(engine::makeEtalons(nullptr, 128, 3, 20, table.entries.data()), 1);
  EXPECT_EQ(table.energy(2), 72834);
  EXPECT_EQ(table.entries[3].lpData, nullptr);
  EXPECT_EQ(engine::engineState().seeds.seedEtalonNoise, 123);
}

TEST_F(Etalons, LargeCountMakesEveryFurtherEntryANoiseEtalon) {
  EtalonTable small;
  ASSERT_EQ(engine::makeEtalons(nullptr, 128, 20, 20, small.entries.data()), 1);
  // The reset makes the larger table start its noise from the same seed as the small one.
  testing_support::resetEngineState();
  EtalonTable large(23);
  ASSERT_EQ(engine::makeEtalons(nullptr, 128, 23, 20, large.entries.data()), 1);
  for (std::size_t i = 0; i < 20; ++i) EXPECT_EQ(large.samples(i), small.samples(i)) << i;
  // Entries 21 to 23 continue the noise sequence right after etalon 20.
  std::uint16_t state = 123;
  // Skips the 200 draws used by etalons 11 to 20, each with 20 samples.
  for (int i = 0; i < 10 * 20; ++i) engine::getGaussRandom(state, 0, 64);
  for (std::size_t i = 20; i < 23; ++i) {
    EXPECT_EQ(large.entries[i].wNumber, i + 1);
    for (std::int16_t v : large.samples(i)) {
      ASSERT_EQ(v, std::clamp(engine::getGaussRandom(state, 0, 64), -128, 127));
    }
  }
}

TEST_F(Etalons, RefillingKeepsTheBlocksAndDrawsNewNoise) {
  EtalonTable table;
  ASSERT_EQ(engine::makeEtalons(nullptr, 128, 20, 20, table.entries.data()), 1);
  std::vector<const std::int16_t*> blocks;
  std::vector<std::vector<std::int16_t>> before;
  for (std::size_t i = 0; i < 20; ++i) {
    blocks.push_back(table.entries[i].lpData);
    before.push_back(table.samples(i));
  }
  MessageRecorder messages;
  // An unchanged live count shows that the second call allocated and freed nothing, because every
  // block already fits 20 samples.
  const std::int64_t live = platform::liveAllocations();
  ASSERT_EQ(engine::makeEtalons(nullptr, 128, 20, 20, table.entries.data()), 1);
  EXPECT_TRUE(messages.messages().empty());
  EXPECT_EQ(platform::liveAllocations(), live);
  for (std::size_t i = 0; i < 20; ++i) {
    EXPECT_EQ(table.entries[i].lpData, blocks[i]);
    if (i < 10) {
      EXPECT_EQ(table.samples(i), before[i]);
    } else {
      // The shapes are rebuilt identically, but the noise continues from the advanced seed and so
      // differs from the first fill.
      EXPECT_NE(table.samples(i), before[i]);
    }
  }
}

TEST_F(Etalons, TooShortBlocksAreReplacedWithOneDebugMessage) {
  EtalonTable table;
  // The first fill makes blocks of capacity 10, so the second fill at length 20 has to replace all
  // of them. Only one warning is expected for the whole table.
  ASSERT_EQ(engine::makeEtalons(nullptr, 128, 20, 10, table.entries.data()), 1);
  MessageRecorder messages;
  ASSERT_EQ(engine::makeEtalons(nullptr, 128, 20, 20, table.entries.data()), 1);
  ASSERT_EQ(messages.texts(), std::vector<std::string>{"Предварительное освобождение памяти!"});
  EXPECT_EQ(messages.caption(0), "Отладка");
  EXPECT_EQ(messages.messages()[0].flags, platform::kMessageOk | platform::kMessageIconWarning);
  for (const PulseHeader& e : table.entries) {
    EXPECT_EQ(e.wMaxSize, 20);
    EXPECT_EQ(e.wSize, 20);
  }
  // The replaced entry holds the full 20-sample shape, with energy 72000.
  EXPECT_EQ(table.energy(0), 72000);
}

TEST_F(Etalons, AllocationFailureFreesTheEarlierEntriesAndLeavesTheLaterOnes) {
  EtalonTable table;
  ASSERT_EQ(engine::makeEtalons(nullptr, 128, 20, 20, table.entries.data()), 1);
  // Freeing entry 3 (index 2) makes it the first entry that needs an allocation, so
  // AllocationFailure(1) hits its block.
  platform::release(table.entries[2].lpData);
  table.entries[2].lpData = nullptr;
  const std::int16_t* later = table.entries[3].lpData;
  const std::vector<std::int16_t> laterSamples = table.samples(3);
  // Saved to show that the failed call never reached the noise entries.
  const std::uint16_t noiseState = engine::engineState().seeds.seedEtalonNoise;

  MessageRecorder messages;
  {
    AllocationFailure failure(1);  // the block of entry 3 (the first one missing)
    EXPECT_EQ(engine::makeEtalons(nullptr, 128, 20, 20, table.entries.data()), 0);
  }
  ASSERT_EQ(messages.texts(), std::vector<std::string>{"Не могу выделить память!"});
  // The allocation failure is reported without the caption the debug warning uses.
  EXPECT_EQ(messages.caption(0), "<none>");
  EXPECT_EQ(messages.messages()[0].flags, platform::kMessageOk | platform::kMessageIconWarning);
  // The entries before the failure, including ones that held valid blocks, come back freed and
  // null.
  EXPECT_EQ(table.entries[0].lpData, nullptr);
  EXPECT_EQ(table.entries[1].lpData, nullptr);
  EXPECT_EQ(table.entries[2].lpData, nullptr);
  // The entries after the failing one keep their block and samples untouched.
  EXPECT_EQ(table.entries[3].lpData, later);
  EXPECT_EQ(table.samples(3), laterSamples);
  EXPECT_EQ(engine::engineState().seeds.seedEtalonNoise, noiseState);
}

// The first and last samples are copied exactly. Each interior value adds a step to the lower
// source sample, and the expected values show the step truncated toward zero. For example, {-7, 5,
// -3} stretched to 4 samples puts sample 2 one third past 5, so the step is -8/3 → -2, giving 3.
TEST(Resampling, KeepsEndsAndTruncatesTowardZero) {
  struct Case {
    std::vector<std::int16_t> source;
    std::vector<std::int16_t> expected;
  };
  const Case cases[] = {
      {{0, 10, 20, 30, 40}, {0, 20, 40}},
      {{0, 7, -9, 4, 1, 20}, {0, -3, 3, 20}},
      {{0, 100}, {0, 25, 50, 75, 100}},
      {{-7, 5, -3}, {-7, 1, 3, -3}},
      {{4, -4, 9}, {4, -4, 9}},
      {{13}, {13, 13, 13}},
      {{2, 9, 5}, {5}},  // one sample: the last one wins
  };
  for (const Case& c : cases) {
    // The destination is pre-filled with 99 so that any sample left unwritten shows up as a
    // mismatch.
    std::vector<std::int16_t> destination(c.expected.size(), 99);
    engine::resamplePulse(static_cast<std::int16_t>(c.source.size()), c.source.data(),
                          static_cast<std::int16_t>(destination.size()), destination.data());
    EXPECT_EQ(destination, c.expected);
    std::vector<std::int16_t> inverted(c.expected.size(), 99);
    engine::makeInvertedPulse(static_cast<std::int16_t>(c.source.size()), c.source.data(),
                              static_cast<std::int16_t>(inverted.size()), inverted.data());
    // makeInvertedPulse must give the negation of what resamplePulse gives for the same source.
    for (std::size_t i = 0; i < inverted.size(); ++i) EXPECT_EQ(inverted[i], -c.expected[i]);
  }
}

// Negating -32768 does not fit in int16, and the expected result is -32768 again.
TEST(Resampling, NegationWrapsTheMostNegativeSample) {
  const std::int16_t source[] = {-32768, 32767};
  std::int16_t destination[2] = {};
  engine::makeInvertedPulse(2, source, 2, destination);
  EXPECT_EQ(destination[0], -32768);
  EXPECT_EQ(destination[1], -32767);
}

// The samples are truncated: 100·sin 36° ≈ 58.8 gives 58, and 100·sin 72° ≈ 95.1 gives 95.
TEST(ShapeFillers, HalfSineFromZeroStartsAtZeroAndAdvancesAfterEachSample) {
  // Phases 0, 36, 72, 108 and 144 degrees; the half sine of four samples starts one step later.
  std::int16_t fromZero[5] = {};
  engine::makeHalfSineFromZero(100, 5, fromZero);
  EXPECT_THAT(fromZero, testing::ElementsAre(0, 58, 95, 95, 58));
  std::int16_t halfSine[4] = {};
  engine::makeHalfSine(100, 4, halfSine);
  EXPECT_THAT(halfSine, testing::ElementsAre(58, 95, 95, 58));
}

// Pulses of one or two samples must still produce defined values. The one-sample pulses overwrite
// the 5 with 0.
TEST(ShapeFillers, ShortPulsesDoNotDivideByZero) {
  std::int16_t one[1] = {5};
  engine::makeDampedOscillation(155, 0, 4, 1, one);
  EXPECT_EQ(one[0], 0);
  engine::makeExpPulse(118, 1, 1, one);
  EXPECT_EQ(one[0], 0);
  std::int16_t two[2] = {};
  engine::makeExpPulse(118, 2, 2, two);
  EXPECT_THAT(two, testing::ElementsAre(0, 115));
}

TEST(PulseRecords, CopyOrZeroTheSamples) {
  const std::int16_t samples[] = {3, -4, 5};
  // The arguments are window, size, number and source samples. Size sets both wMaxSize and wSize.
  PulseHeader* copy = engine::getPulseHeader(nullptr, 3, 7, samples);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->wMaxSize, 3);
  EXPECT_EQ(copy->wSize, 3);
  EXPECT_EQ(copy->wNumber, 7);
  EXPECT_THAT(std::vector<std::int16_t>(copy->lpData, copy->lpData + 3), testing::ElementsAre(3, -4, 5));
  // freePulseHeader returns null, so callers can clear their pointer with the result. A null
  // record is accepted too.
  EXPECT_EQ(engine::freePulseHeader(nullptr, copy), nullptr);

  // A null source gives a zeroed block instead of a copy.
  PulseHeader* zeros = engine::getPulseHeader(nullptr, 4, 1, nullptr);
  ASSERT_NE(zeros, nullptr);
  EXPECT_THAT(std::vector<std::int16_t>(zeros->lpData, zeros->lpData + 4), testing::ElementsAre(0, 0, 0, 0));
  EXPECT_EQ(engine::freePulseHeader(nullptr, zeros), nullptr);
  EXPECT_EQ(engine::freePulseHeader(nullptr, nullptr), nullptr);
}

// A record takes two allocations, the header and then its sample block. k picks which one fails,
// and each failure has its own message. The unchanged live count shows that the header is freed
// when the block fails.
TEST(PulseRecords, EachFailedAllocationIsReportedAndFreesTheRecord) {
  const std::int64_t live = platform::liveAllocations();
  const char* const texts[] = {"Нет памяти для newPulseHeader!", "Нет памяти для newPulseHeader->lpData!"};
  for (std::uint64_t k = 1; k <= 2; ++k) {
    MessageRecorder messages;
    AllocationFailure failure(k);
    EXPECT_EQ(engine::getPulseHeader(nullptr, 5, 1, nullptr), nullptr);
    ASSERT_EQ(messages.texts(), std::vector<std::string>{texts[k - 1]});
    EXPECT_EQ(messages.caption(0), "<none>");
    EXPECT_EQ(messages.messages()[0].flags, platform::kMessageOk);
    EXPECT_EQ(platform::liveAllocations(), live);
  }
}

}  // namespace
