#include "simulation/parallel_repeats.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

namespace {

constexpr std::size_t kMiB = std::size_t{1024} * 1024;

TEST(BatchCapacity, SixteenRepeatsPerWorkerWithinTheRepeatsAndBothSetsWithinTheSlotMemory) {
  struct Case {
    unsigned team;
    std::uint32_t R;
    std::size_t slotBytes;
    std::uint32_t capacity;
  };
  const Case cases[] = {
      {2, 100, 4000, 32},            // by the workers
      {8, 100, 4000, 100},           // by the repeats
      {4, 1, 4000, 1},               // one repeat
      {64, 5000, kMiB, 32},          // by the memory: 32 MiB for each set
      {64, 5000, kMiB / 2, 64},      // exactly a slot per worker
      {64, 5000, kMiB / 2 + 1, 63},  // a worker short of a slot waits
      {2, 100, 32 * kMiB, 1},        // one slot of each set fills the memory
      {2, 100, 32 * kMiB + 1, 0},    // not one: no team
      {3, 100, 0, 48},               // an empty copy still counts as one byte
  };
  for (const Case& c : cases) {
    const std::uint32_t capacity = simulation::batchCapacity(c.team, c.R, c.slotBytes);
    EXPECT_EQ(capacity, c.capacity) << c.team << " " << c.R << " " << c.slotBytes;
  }
}

}  // namespace
