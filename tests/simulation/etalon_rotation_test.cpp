/*
 * Checks how EtalonRotation picks the etalon for each pulse of a series across the repeats of one
 * grid point. rotationBlock gives the number of repeats between changes, by task; start resets the
 * one-based digits and the sequence for a new point, and advance, called with each repeat in turn,
 * rotates all pulses together through the list, steps the digits as an odometer, or moves to the
 * next stored tuple. runSchedule drives one grid point and records, after each advance, the
 * sequence, the tuple and the repeats at which something changed.
 */
#include "simulation/etalon_rotation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using simulation::EtalonRotation;
using simulation::rotationBlock;

// Arguments of rotationBlock, the task, repeats R, count C, list size n and tuple count T, with
// the expected block.
struct BlockCase {
  std::uint16_t task;
  std::uint32_t R;
  std::uint16_t C, n, T;
  std::int32_t block;
};

class RotationBlock : public testing::TestWithParam<BlockCase> {};

TEST_P(RotationBlock, FollowsTheTask) {
  const BlockCase c = GetParam();
  // Task 2 rounds R / n half up (101 / 2 gives 51, 5 / 20 gives 0); task 40 does the same with T,
  // 100 / 8 giving 13; task 36 keeps R; tasks 4 and 64 shift R * C right by C, as in 600 >> 6 = 9
  // and 500 >> 5 = 15.
  EXPECT_EQ(rotationBlock(c.task, c.R, c.C, c.n, c.T), c.block);
}

INSTANTIATE_TEST_SUITE_P(Tasks, RotationBlock,
                         testing::Values(BlockCase{2, 100, 6, 3, 0, 33}, BlockCase{2, 101, 6, 2, 0, 51},
                                         BlockCase{2, 5, 6, 20, 0, 0},  // more etalons than twice the repeats
                                         BlockCase{40, 100, 6, 3, 3, 33}, BlockCase{40, 100, 6, 3, 8, 13},
                                         BlockCase{36, 100, 6, 3, 0, 100}, BlockCase{4, 100, 6, 3, 0, 9},
                                         BlockCase{4, 100, 18, 3, 0, 0}, BlockCase{64, 100, 5, 3, 0, 15},
                                         BlockCase{4, 100, 32, 3, 0, 3200},  // shift by C mod 32
                                         // The 32-bit product wraps and shifts arithmetically.
                                         BlockCase{4, 65535, 65535, 3, 0, -1}));

// The first etalon of the sequence before each repeat, and whether every pulse carried it.
struct Schedule {
  // Taken after each repeat's advance, so entry l is the etalon used at repeat l.
  std::vector<std::uint16_t> first;
  bool uniform = true;
  std::vector<std::uint32_t> rotations;  // repeats at which the sequence or the tuple changed
  std::vector<std::uint16_t> tuples;
};

Schedule runSchedule(std::uint16_t task, std::uint32_t R, std::uint16_t C,
                     const std::vector<std::uint16_t>& list, std::uint16_t T = 0) {
  // Both buffers start filled with 7, so the checks only pass if start overwrites them.
  std::vector<std::uint16_t> digits(C, 7), sequence(C, 7);
  EtalonRotation rotation(task, static_cast<std::uint16_t>(list.size()), list.data(), T,
                          {digits.data(), sequence.data()});
  rotation.start(R, C);
  Schedule schedule;
  for (std::uint32_t l = 0; l < R; ++l) {
    const std::vector<std::uint16_t> before = sequence;
    const std::uint16_t tupleBefore = rotation.tuple();
    // advance reports a change only when the tuple number changed; a change of the sequence alone
    // is found by comparing with before.
    const bool changed = rotation.advance(l);
    EXPECT_EQ(changed, rotation.tuple() != tupleBefore);
    if (sequence != before || changed) schedule.rotations.push_back(l);
    schedule.first.push_back(sequence[0]);
    schedule.tuples.push_back(rotation.tuple());
    // uniform stays true only if every pulse carried the same etalon at every repeat.
    for (std::uint16_t s : sequence) schedule.uniform = schedule.uniform && s == sequence[0];
  }
  return schedule;
}

TEST(EtalonRotation, RecognitionCyclesAllPulsesThroughTheListInEqualBlocks) {
  // Block (3 + 200) div 6 = 33, so changes fall at 33, 66 and 99, the last wrapping back to the
  // first etalon.
  const Schedule s = runSchedule(2, 100, 6, {4, 9, 13});
  EXPECT_TRUE(s.uniform);
  for (std::uint32_t l = 0; l < 100; ++l) {
    const std::uint16_t expected = l < 33 ? 4 : l < 66 ? 9 : l < 99 ? 13 : 4;
    EXPECT_EQ(s.first[l], expected) << "repeat " << l;
  }
  EXPECT_THAT(s.rotations, testing::ElementsAre(33, 66, 99));
}

TEST(EtalonRotation, RecognitionWithAZeroBlockRotatesAtEveryRepeat) {
  // Block (7 + 6) div 14 = 0, so the advance at repeat 0 already moves to the second etalon.
  const Schedule s = runSchedule(2, 3, 2, {1, 2, 3, 4, 5, 6, 7});
  EXPECT_THAT(s.first, testing::ElementsAre(2, 3, 4));
}

TEST(EtalonRotation, OdometerAdvancesWhenTheRepeatTimesTheCountReachesTheNextPoint) {
  // Block (100 * 6) >> 6 = 9: the next point starts at 9 and each advance adds 9, so 6l passes 9,
  // 18, 27, 36, 45 and 54 at l = 2, 3, 5, 6, 8 and 9.
  const Schedule six = runSchedule(4, 100, 6, {1, 2, 3});
  ASSERT_GE(six.rotations.size(), 6u);
  EXPECT_THAT(std::vector<std::uint32_t>(six.rotations.begin(), six.rotations.begin() + 6),
              testing::ElementsAre(2, 3, 5, 6, 8, 9));
  // Each advance moves the next point on by 9 and 6 * 99 = 594 = 9 * 66.
  EXPECT_EQ(six.rotations.size(), 66u);
  EXPECT_EQ(six.rotations.back(), 99u);
  // With C = 18 the block 1800 >> 18 is 0, so every repeat from 0 on advances.
  const Schedule eighteen = runSchedule(4, 100, 18, {1, 2, 3});
  EXPECT_EQ(eighteen.rotations.size(), 100u);
  EXPECT_EQ(eighteen.rotations.front(), 0u);
}

TEST(EtalonRotation, OdometerCountsThroughEveryCombinationLowestPulseFirst) {
  std::vector<std::uint16_t> digits(3), sequence(3);
  const std::vector<std::uint16_t> list{5, 8};
  // C = 3, R = 8: block (8 * 3) >> 3 = 3, so the odometer steps at l = 1, 2, 3, ... (3l >= 3, 6, 9, ...).
  EtalonRotation rotation(4, 2, list.data(), 0, {digits.data(), sequence.data()});
  rotation.start(8, 3);
  EXPECT_EQ(rotation.block(), 3);
  // seen begins with what start left, so it holds nine sequences for eight repeats; repeat 0
  // changes nothing since 0 < 3.
  std::vector<std::vector<std::uint16_t>> seen{sequence};
  for (std::uint32_t l = 0; l < 8; ++l) {
    rotation.advance(l);
    seen.push_back(sequence);
  }
  using V = std::vector<std::uint16_t>;
  EXPECT_THAT(seen, testing::ElementsAre(V{5, 5, 5}, V{5, 5, 5}, V{8, 5, 5}, V{5, 8, 5}, V{8, 8, 5},
                                         V{5, 5, 8}, V{8, 5, 8}, V{5, 8, 8}, V{8, 8, 8}));
  rotation.advance(8);  // past the last digit the odometer starts again
  EXPECT_EQ(sequence, (V{5, 5, 5}));
}

TEST(EtalonRotation, OdometerAtAZeroBlockAdvancesAtEveryRepeat) {
  // 100 advances over three etalons: 100 = 10201 in base 3, lowest digit first 1, 0, 2, 0, 1.
  std::vector<std::uint16_t> digits(18), sequence(18);
  const std::vector<std::uint16_t> list{11, 12, 13};
  EtalonRotation rotation(4, 3, list.data(), 0, {digits.data(), sequence.data()});
  rotation.start(100, 18);
  for (std::uint32_t l = 0; l < 100; ++l) rotation.advance(l);
  EXPECT_THAT(std::vector<std::uint16_t>(sequence.begin(), sequence.begin() + 6),
              testing::ElementsAre(12, 11, 13, 11, 12, 11));
  // Stored digits are one-based: digit d shows as d + 1 and selects list[d], so 2, 1, 3 map to 12,
  // 11, 13.
  EXPECT_THAT(std::vector<std::uint16_t>(digits.begin(), digits.begin() + 6),
              testing::ElementsAre(2, 1, 3, 1, 2, 1));
}

TEST(EtalonRotation, TupleRecognitionCyclesThroughTheStoredTuples) {
  // Task 40 with three tuples: block 100 / 3 rounds to 33, and the tuple number runs 1, 2, 3 and
  // wraps to 1 at repeat 99.
  const Schedule s = runSchedule(40, 100, 6, {2, 3}, 3);
  for (std::uint32_t l = 0; l < 100; ++l) {
    const std::uint16_t expected = l < 33 ? 1 : l < 66 ? 2 : l < 99 ? 3 : 1;
    EXPECT_EQ(s.tuples[l], expected) << "repeat " << l;
  }
  EXPECT_THAT(s.rotations, testing::ElementsAre(33, 66, 99));
  EXPECT_TRUE(s.uniform);
  EXPECT_EQ(s.first[50], 2);  // the sequence keeps the first required etalon
}

TEST(EtalonRotation, OtherTasksKeepTheFirstRequiredEtalon) {
  // None of these tasks moves the sequence off the first listed etalon, 6, in 20 repeats, and none
  // reports a change.
  for (std::uint16_t task : {1, 36, 64, 8}) {
    const Schedule s = runSchedule(task, 20, 5, {6, 7, 8});
    EXPECT_TRUE(s.rotations.empty()) << "task " << task;
    EXPECT_TRUE(s.uniform);
    EXPECT_EQ(s.first.back(), 6);
  }
}

TEST(EtalonRotation, EveryGridPointStartsAfresh) {
  std::vector<std::uint16_t> digits(4), sequence(4);
  const std::vector<std::uint16_t> list{1, 2};
  EtalonRotation rotation(2, 2, list.data(), 0, {digits.data(), sequence.data()});
  rotation.start(4, 4);
  for (std::uint32_t l = 0; l < 4; ++l) rotation.advance(l);
  EXPECT_EQ(sequence[0], 2);  // block (2 + 8) div 4 = 2: the second etalon from repeat 2 on
  // Restarting with another C resets the digits to 1 and the sequence to the first etalon,
  // whatever the previous point reached.
  rotation.start(4, 3);
  EXPECT_THAT(std::vector<std::uint16_t>(digits.begin(), digits.begin() + 3), testing::ElementsAre(1, 1, 1));
  EXPECT_THAT(std::vector<std::uint16_t>(sequence.begin(), sequence.begin() + 3),
              testing::ElementsAre(1, 1, 1));
  // Task 2's block ignores C: (2 + 8) div 4 is 2 again, so the first change waits for repeat 2.
  EXPECT_EQ(rotation.nextRotation(), 2);
}

}  // namespace
