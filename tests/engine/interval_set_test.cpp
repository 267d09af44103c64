/*
 * Checks the engine's interval set, which holds sorted, disjoint closed ranges of uint16 positions
 * in two parallel arrays, lpLow and lpHigh, carved from one block with lpHigh at lpLow + wMaxSize,
 * plus a count wSize. The table-driven tests build a set directly, apply one operation, and
 * compare its 1/0 result, the intervals left and the unchanged capacity. They pin down how each
 * operation behaves when the fixed capacity runs out: merging is always possible, while a new slot
 * is refused. The set-to-set operations, allocation, copying and their memory-failure paths
 * follow, and a long random run checks everything against a bitmap. The fixture frees every set it
 * owns and requires the live allocation count to return to where it started.
 */
#include "engine/interval_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bitset>
#include <random>
#include <utility>
#include <vector>

#include "platform/allocation.h"
#include "tests/support/message_recorder.h"

namespace {

using engine::IntervalSet;
using testing_support::AllocationFailure;
using Intervals = std::vector<std::pair<int, int>>;

// Reads only the first wSize pairs. Slots past the count are ignored even if they hold stale
// values.
Intervals intervalsOf(const IntervalSet* set) {
  Intervals result;
  for (int i = 0; i < set->wSize; ++i) result.emplace_back(set->lpLow[i], set->lpHigh[i]);
  return result;
}

// capacity is wMaxSize, a and b are the closed interval passed to the operation, and result is the
// expected 1 or 0.
struct IntervalCase {
  std::uint16_t capacity;
  Intervals before;
  int a, b;
  int result;
  Intervals after;
};

// Picked up by PrintToString in SCOPED_TRACE, so a failing table row is named by its capacity,
// interval and starting interval count.
void PrintTo(const IntervalCase& c, std::ostream* os) {
  *os << "capacity " << c.capacity << ", [" << c.a << ", " << c.b << "] on " << c.before.size()
      << " intervals";
}

using IntervalOperation = int (*)(platform::Window*, IntervalSet*, std::uint16_t, std::uint16_t);

// Every test must give back what it allocated, also on the failure paths.
class IntervalSetTest : public ::testing::Test {
 protected:
  // The baseline is taken before any set exists, so everything the test makes counts against it.
  void SetUp() override { live_ = platform::liveAllocations(); }
  void TearDown() override {
    for (IntervalSet* set : owned_) engine::freeIntervalSet(set);
    // Equality means the operations and the allocator gave back everything they took, including on
    // the paths that return 0 or null.
    EXPECT_EQ(platform::liveAllocations(), live_);
  }

  // A set of the given capacity holding the given intervals, freed at the end of the test.
  IntervalSet* makeSet(std::uint16_t capacity, const Intervals& intervals) {
    // A null existing set asks for a fresh one.
    IntervalSet* set = engine::getIntervalSet(nullptr, nullptr, capacity);
    EXPECT_NE(set, nullptr);
    // Writes straight into the arrays instead of going through addIntervalToSet, so a case can
    // start from any layout, including a full set. The caller must pass sorted, disjoint intervals
    // within capacity.
    for (const auto& [low, high] : intervals) {
      set->lpLow[set->wSize] = static_cast<std::uint16_t>(low);
      set->lpHigh[set->wSize] = static_cast<std::uint16_t>(high);
      ++set->wSize;
    }
    owned_.push_back(set);
    return set;
  }
  void own(IntervalSet* set) { owned_.push_back(set); }
  // For sets that the code under test frees itself on a failure path, so TearDown does not free
  // them a second time.
  void disown(IntervalSet* set) { std::erase(owned_, set); }
  // Runs each case on a fresh set; the operation must also refuse a null set.
  void expectCases(const std::vector<IntervalCase>& cases, IntervalOperation operation);

 private:
  std::int64_t live_ = 0;
  std::vector<IntervalSet*> owned_;
};

void IntervalSetTest::expectCases(const std::vector<IntervalCase>& cases, IntervalOperation operation) {
  for (const IntervalCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c));
    IntervalSet* set = makeSet(c.capacity, c.before);
    EXPECT_EQ(operation(nullptr, set, static_cast<std::uint16_t>(c.a), static_cast<std::uint16_t>(c.b)),
              c.result);
    EXPECT_EQ(intervalsOf(set), c.after);
    // No single-interval operation may grow or shrink the capacity.
    EXPECT_EQ(set->wMaxSize, c.capacity);
  }
  // Each operation refuses a null set with 0.
  EXPECT_EQ(operation(nullptr, nullptr, 1, 2), 0);
}

// Intervals that overlap or share an endpoint merge: [10,20] plus [20,30] gives [10,30]. Merely
// adjacent ones stay apart: [21,30] is kept separate. A reversed interval is refused. With
// capacity 2 and {[10,20],[50,60]}, the interval [25,50] touches 50, so it merges into [25,60]
// without needing a third slot.
TEST_F(IntervalSetTest, AddIntervalMergesOverlapsKeepsAdjacentApartAndRefusesWhatDoesNotFit) {
  expectCases(
      {
          {4, {{10, 20}}, 21, 30, 1, {{10, 20}, {21, 30}}},
          {4, {{10, 20}}, 20, 30, 1, {{10, 30}}},
          {4, {{10, 20}}, 5, 9, 1, {{5, 9}, {10, 20}}},
          {4, {{10, 20}, {50, 60}}, 5, 20, 1, {{5, 20}, {50, 60}}},
          {4, {{10, 20}, {50, 60}}, 5, 55, 1, {{5, 60}}},
          {4, {{10, 20}, {30, 40}, {50, 60}}, 15, 45, 1, {{10, 45}, {50, 60}}},
          {4, {{10, 20}, {30, 40}}, 0, 30, 1, {{0, 40}}},
          {4, {{10, 20}, {30, 40}}, 15, 40, 1, {{10, 40}}},
          {4, {{10, 20}, {30, 40}}, 12, 15, 1, {{10, 20}, {30, 40}}},
          {4, {{10, 20}, {30, 40}}, 22, 28, 1, {{10, 20}, {22, 28}, {30, 40}}},
          {4, {{10, 20}, {30, 40}}, 5, 65535, 1, {{5, 65535}}},
          {4, {}, 0, 65535, 1, {{0, 65535}}},
          {4, {{0, 10}}, 65535, 65535, 1, {{0, 10}, {65535, 65535}}},
          {4, {{10, 20}}, 30, 29, 0, {{10, 20}}},
          // A full set refuses a separate interval wherever it would go and changes nothing...
          {2, {{10, 20}, {50, 60}}, 0, 5, 0, {{10, 20}, {50, 60}}},
          {2, {{10, 20}, {50, 60}}, 30, 40, 0, {{10, 20}, {50, 60}}},
          {2, {{10, 20}, {50, 60}}, 61, 70, 0, {{10, 20}, {50, 60}}},
          {0, {}, 1, 1, 0, {}},
          // ...but still takes one that shares a position with an interval there.
          {2, {{10, 20}, {50, 60}}, 15, 55, 1, {{10, 60}}},
          {2, {{10, 20}, {50, 60}}, 25, 50, 1, {{10, 20}, {25, 60}}},
          {2, {{10, 20}, {50, 60}}, 60, 70, 1, {{10, 20}, {50, 70}}},
      },
      engine::addIntervalToSet);
}

// Trimming an end never needs a slot. Cutting a hole does: [12,15] out of [10,20] needs a second
// slot, so capacity 1 refuses it, and the full three-interval set refuses [35,36]. Removing a gap
// that holds nothing succeeds unchanged. The 65535 rows check that the end position is handled
// without wrapping.
TEST_F(IntervalSetTest, RemoveIntervalCutsAndSplitsOnlyWhenASlotIsFree) {
  expectCases(
      {
          {2, {{10, 20}}, 20, 25, 1, {{10, 19}}},
          {2, {{10, 20}}, 10, 10, 1, {{11, 20}}},
          {2, {{10, 20}}, 12, 15, 1, {{10, 11}, {16, 20}}},
          {1, {{10, 20}}, 12, 15, 0, {{10, 20}}},
          {1, {{0, 10}}, 0, 5, 1, {{6, 10}}},
          {1, {{0, 65535}}, 65535, 65535, 1, {{0, 65534}}},
          {1, {{0, 65535}}, 0, 65535, 1, {}},
          {3, {{10, 20}, {30, 40}, {50, 60}}, 15, 55, 1, {{10, 14}, {56, 60}}},
          {3, {{10, 20}, {30, 40}, {50, 60}}, 5, 65, 1, {}},
          {3, {{10, 20}, {30, 40}, {50, 60}}, 20, 30, 1, {{10, 19}, {31, 40}, {50, 60}}},
          {3, {{10, 20}, {30, 40}, {50, 60}}, 21, 29, 1, {{10, 20}, {30, 40}, {50, 60}}},
          {3, {{10, 20}, {30, 40}, {50, 60}}, 10, 40, 1, {{50, 60}}},
          {3, {{10, 20}, {30, 40}, {50, 60}}, 30, 40, 1, {{10, 20}, {50, 60}}},
          {3, {{10, 20}, {30, 40}, {50, 60}}, 61, 65535, 1, {{10, 20}, {30, 40}, {50, 60}}},
          {3, {{10, 20}, {30, 40}, {50, 60}}, 35, 34, 0, {{10, 20}, {30, 40}, {50, 60}}},
          {3, {{10, 20}, {30, 40}, {50, 60}}, 35, 36, 0, {{10, 20}, {30, 40}, {50, 60}}},
          {3, {}, 0, 65535, 1, {}},
      },
      engine::removeIntervalFromSet);
}

// Only the part of each interval inside [a,b] survives. An empty result still returns 1, and only
// a reversed interval is refused.
TEST_F(IntervalSetTest, ClipKeepsThePositionsInsideTheInterval) {
  expectCases(
      {
          {2, {{10, 20}, {30, 40}}, 20, 35, 1, {{20, 20}, {30, 35}}},
          {2, {{10, 20}, {30, 40}}, 21, 29, 1, {}},
          {2, {{10, 20}, {30, 40}}, 0, 65535, 1, {{10, 20}, {30, 40}}},
          {2, {{10, 20}, {30, 40}}, 15, 15, 1, {{15, 15}}},
          {2, {{10, 20}, {30, 40}}, 35, 65535, 1, {{35, 40}}},
          {2, {{10, 20}, {30, 40}}, 0, 9, 1, {}},
          {2, {{10, 20}, {30, 40}}, 41, 50, 1, {}},
          {2, {{10, 20}, {30, 40}}, 30, 20, 0, {{10, 20}, {30, 40}}},
      },
      engine::clipSetToInterval);
}

// [30,40] would need a third slot in the capacity-2 set, so it is skipped. [55,70] still merges
// into [50,60], and the call returns 1.
TEST_F(IntervalSetTest, AddSetLeavesOutWhatDoesNotFitAndGoesOn) {
  IntervalSet* set = makeSet(2, {{10, 20}, {50, 60}});
  const IntervalSet* other = makeSet(3, {{30, 40}, {55, 70}});
  EXPECT_EQ(engine::addSetToSet(nullptr, set, other), 1);
  EXPECT_EQ(intervalsOf(set), (Intervals{{10, 20}, {50, 70}}));

  IntervalSet* roomy = makeSet(5, {{10, 20}});
  EXPECT_EQ(engine::addSetToSet(nullptr, roomy, makeSet(3, {{0, 9}, {15, 30}, {40, 50}})), 1);
  EXPECT_EQ(intervalsOf(roomy), (Intervals{{0, 9}, {10, 30}, {40, 50}}));

  // Adding a set to itself leaves it as it was.
  EXPECT_EQ(engine::addSetToSet(nullptr, roomy, roomy), 1);
  EXPECT_EQ(intervalsOf(roomy), (Intervals{{0, 9}, {10, 30}, {40, 50}}));
  EXPECT_EQ(engine::addSetToSet(nullptr, roomy, nullptr), 0);
  EXPECT_EQ(engine::addSetToSet(nullptr, nullptr, roomy), 0);
}

TEST_F(IntervalSetTest, RemoveSetSkipsSplitsThatDoNotFitAndGoesOn) {
  IntervalSet* set = makeSet(3, {{10, 20}, {30, 40}});
  // [12,14] splits [10,20] and fills the third slot. [32,34] would need a fourth, so it is
  // skipped. [40,45] only trims [30,40] to [30,39].
  EXPECT_EQ(engine::removeSetFromSet(nullptr, set, makeSet(3, {{12, 14}, {32, 34}, {40, 45}})), 1);
  EXPECT_EQ(intervalsOf(set), (Intervals{{10, 11}, {15, 20}, {30, 39}}));

  // A set taken away from itself leaves nothing, not every other interval.
  IntervalSet* self = makeSet(3, {{1, 2}, {4, 5}, {7, 8}});
  EXPECT_EQ(engine::removeSetFromSet(nullptr, self, self), 1);
  EXPECT_EQ(intervalsOf(self), Intervals{});
  EXPECT_EQ(engine::removeSetFromSet(nullptr, self, nullptr), 0);
  EXPECT_EQ(engine::removeSetFromSet(nullptr, nullptr, self), 0);
}

// The result is cut to the set's own capacity. In the capacity-3 case, the overlaps [10,12],
// [18,20], [30,32] and [39,39] are four pieces, so [39,39] is dropped. Adjacent pieces such as
// [10,20] and [21,30] stay separate.
TEST_F(IntervalSetTest, IntersectKeepsThePiecesThatFitTheSetsOwnCapacity) {
  struct Case {
    std::uint16_t capacity;
    Intervals set, other, after;
  };
  const Case cases[] = {
      {2, {{0, 100}}, {{10, 20}, {30, 40}}, {{10, 20}, {30, 40}}},
      {1, {{0, 100}}, {{10, 20}, {30, 40}}, {{10, 20}}},
      {2, {{10, 20}, {30, 40}}, {{15, 35}}, {{15, 20}, {30, 35}}},
      {3, {{10, 20}, {30, 40}}, {{0, 12}, {18, 32}, {39, 39}}, {{10, 12}, {18, 20}, {30, 32}}},
      {4, {{0, 100}}, {{10, 20}, {21, 30}}, {{10, 20}, {21, 30}}},
      {2, {{10, 20}, {30, 40}}, {}, {}},
      {2, {{10, 20}, {30, 40}}, {{21, 29}, {41, 65535}}, {}},
  };
  for (const Case& c : cases) {
    IntervalSet* set = makeSet(c.capacity, c.set);
    EXPECT_EQ(engine::intersectSets(nullptr, set, makeSet(5, c.other)), 1);
    EXPECT_EQ(intervalsOf(set), c.after);
    EXPECT_EQ(set->wMaxSize, c.capacity);
  }
  IntervalSet* self = makeSet(2, {{10, 20}, {30, 40}});
  EXPECT_EQ(engine::intersectSets(nullptr, self, self), 1);
  EXPECT_EQ(intervalsOf(self), (Intervals{{10, 20}, {30, 40}}));
  EXPECT_EQ(engine::intersectSets(nullptr, self, nullptr), 0);
  EXPECT_EQ(engine::intersectSets(nullptr, nullptr, self), 0);
  // The null arguments were refused without touching the set.
  EXPECT_EQ(intervalsOf(self), (Intervals{{10, 20}, {30, 40}}));
}

TEST_F(IntervalSetTest, IntersectWithoutMemoryReportsTheFailureAndKeepsTheSet) {
  // The copy of the set is the operation's one allocation: its record, then its block.
  const std::uint64_t before = platform::allocationCalls();
  IntervalSet* whole = makeSet(2, {{0, 100}});
  const IntervalSet* other = makeSet(2, {{10, 20}, {30, 40}});
  const std::uint64_t made = platform::allocationCalls();
  ASSERT_EQ(engine::intersectSets(nullptr, whole, other), 1);
  EXPECT_EQ(platform::allocationCalls() - made, 2u);
  EXPECT_EQ(made - before, 4u);
  // Whether the first or the second of the operation's two allocations fails, the call returns 0
  // and leaves the set exactly as it was.
  for (const std::uint64_t failing : {1u, 2u}) {
    SCOPED_TRACE(failing);
    IntervalSet* set = makeSet(2, {{0, 100}});
    AllocationFailure failure(failing);
    EXPECT_EQ(engine::intersectSets(nullptr, set, other), 0);
    EXPECT_EQ(intervalsOf(set), (Intervals{{0, 100}}));
    EXPECT_EQ(set->wMaxSize, 2);
  }
  IntervalSet* set = makeSet(2, {{0, 100}});
  // Only the third allocation fails, which is past the two the operation makes, so the operation
  // succeeds.
  AllocationFailure later(3);
  EXPECT_EQ(engine::intersectSets(nullptr, set, other), 1);
  EXPECT_EQ(intervalsOf(set), (Intervals{{10, 20}, {30, 40}}));
}

TEST_F(IntervalSetTest, IntersectionIntoAThirdSetAllocatesNothingAndAgreesWithIntersect) {
  const Intervals sets[] = {{{0, 100}}, {{10, 20}, {30, 40}}, {{0, 12}, {18, 32}, {39, 39}}, {}, {{15, 35}}};
  for (const Intervals& left : sets) {
    for (const Intervals& right : sets) {
      for (const std::uint16_t smallest : {1, 2, 5}) {
        // The capacity never drops below left's size. That gives result the same capacity as the
        // in-place set, so both truncate alike.
        const auto capacity = static_cast<std::uint16_t>(std::max<std::size_t>(smallest, left.size()));
        IntervalSet* inPlace = makeSet(capacity, left);
        IntervalSet* a = makeSet(capacity, left);
        IntervalSet* b = makeSet(5, right);
        // result starts holding [1,2] to show that its old contents are replaced, not merged.
        IntervalSet* result = makeSet(capacity, {{1, 2}});
        ASSERT_EQ(engine::intersectSets(nullptr, inPlace, b), 1);
        const std::uint64_t calls = platform::allocationCalls();
        // Any allocation attempt would fail here, and the unchanged call count shows that none is
        // made.
        AllocationFailure failure(1);
        EXPECT_EQ(engine::intersectionOfSets(nullptr, result, a, b), 1);
        EXPECT_EQ(platform::allocationCalls(), calls);
        EXPECT_EQ(intervalsOf(result), intervalsOf(inPlace));
        EXPECT_EQ(intervalsOf(a), left);
      }
    }
  }
  IntervalSet* a = makeSet(2, {{10, 20}});
  IntervalSet* b = makeSet(2, {{15, 30}});
  // A result that aliases either input is refused with 0, and both inputs stay unchanged.
  EXPECT_EQ(engine::intersectionOfSets(nullptr, a, a, b), 0);
  EXPECT_EQ(engine::intersectionOfSets(nullptr, b, a, b), 0);
  EXPECT_EQ(engine::intersectionOfSets(nullptr, nullptr, a, b), 0);
  EXPECT_EQ(engine::intersectionOfSets(nullptr, a, nullptr, b), 0);
  EXPECT_EQ(intervalsOf(a), (Intervals{{10, 20}}));
  EXPECT_EQ(intervalsOf(b), (Intervals{{15, 30}}));
}

TEST_F(IntervalSetTest, GetEmptiesAndKeepsOrGrowsTheBlock) {
  IntervalSet* set = engine::getIntervalSet(nullptr, nullptr, 5);
  ASSERT_NE(set, nullptr);
  own(set);
  EXPECT_EQ(set->wMaxSize, 5);
  EXPECT_EQ(set->wSize, 0);
  EXPECT_EQ(set->lpHigh, set->lpLow + 5);

  for (int i = 0; i < 5; ++i) {
    set->lpLow[i] = static_cast<std::uint16_t>(10 * i);
    set->lpHigh[i] = static_cast<std::uint16_t>(10 * i + 5);
  }
  set->wSize = 5;
  std::uint16_t* block = set->lpLow;
  // Asking for less than the current capacity keeps the block and its capacity of 5, but empties
  // the set and zeroes every slot.
  EXPECT_EQ(engine::getIntervalSet(nullptr, set, 3), set);
  EXPECT_EQ(set->lpLow, block);
  EXPECT_EQ(set->wMaxSize, 5);
  EXPECT_EQ(set->wSize, 0);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(set->lpLow[i], 0);
    EXPECT_EQ(set->lpHigh[i], 0);
  }

  // Asking for more grows the block, and the parallel-array layout is re-established at the new
  // capacity.
  EXPECT_EQ(engine::getIntervalSet(nullptr, set, 8), set);
  EXPECT_EQ(set->wMaxSize, 8);
  EXPECT_EQ(set->lpHigh, set->lpLow + 8);

  // A capacity of 0 is a valid set, but it can hold nothing, so adding to it is refused.
  IntervalSet* empty = engine::getIntervalSet(nullptr, nullptr, 0);
  ASSERT_NE(empty, nullptr);
  own(empty);
  EXPECT_EQ(empty->wMaxSize, 0);
  EXPECT_EQ(engine::addIntervalToSet(nullptr, empty, 1, 2), 0);
  EXPECT_EQ(engine::freeIntervalSet(nullptr), nullptr);
}

TEST_F(IntervalSetTest, GetWithoutMemoryReturnsNoneAndHasFreedTheGivenSet) {
  {
    AllocationFailure failure(1);
    // Fails the record allocation. The next block fails the allocation of its array block.
    EXPECT_EQ(engine::getIntervalSet(nullptr, nullptr, 4), nullptr);
  }
  {
    AllocationFailure failure(2);
    EXPECT_EQ(engine::getIntervalSet(nullptr, nullptr, 4), nullptr);
  }
  IntervalSet* given = makeSet(2, {{1, 2}});
  disown(given);
  AllocationFailure failure(1);
  // Growing the given set from 2 to 3 needs a new block. When that fails, null is returned and the
  // given set itself has been freed, which the fixture's live count confirms.
  EXPECT_EQ(engine::getIntervalSet(nullptr, given, 3), nullptr);
  // The fixture checks that the given set and its block are gone.
}

TEST_F(IntervalSetTest, CopyMakesKeepsOrGrowsTheDestination) {
  const IntervalSet* source = makeSet(4, {{1, 2}, {5, 9}});

  IntervalSet* made = engine::copyIntervalSet(nullptr, nullptr, source);
  ASSERT_NE(made, nullptr);
  own(made);
  // A new destination takes the source's capacity, not just its count.
  EXPECT_EQ(made->wMaxSize, 4);
  EXPECT_EQ(intervalsOf(made), (Intervals{{1, 2}, {5, 9}}));

  IntervalSet* larger = makeSet(6, {{40, 50}, {60, 70}, {80, 90}});
  // A larger destination keeps its capacity of 6, and its old intervals are replaced.
  EXPECT_EQ(engine::copyIntervalSet(nullptr, larger, source), larger);
  EXPECT_EQ(larger->wMaxSize, 6);
  EXPECT_EQ(intervalsOf(larger), (Intervals{{1, 2}, {5, 9}}));

  IntervalSet* smaller = makeSet(1, {{40, 50}});
  EXPECT_EQ(engine::copyIntervalSet(nullptr, smaller, source), smaller);
  // A destination too small is grown to the source's capacity.
  EXPECT_EQ(smaller->wMaxSize, 4);
  EXPECT_EQ(intervalsOf(smaller), (Intervals{{1, 2}, {5, 9}}));

  IntervalSet* self = makeSet(3, {{7, 8}});
  EXPECT_EQ(engine::copyIntervalSet(nullptr, self, self), self);
  EXPECT_EQ(intervalsOf(self), (Intervals{{7, 8}}));

  // A null source gives null and leaves the destination untouched, so callers must keep their own
  // pointer.
  EXPECT_EQ(engine::copyIntervalSet(nullptr, self, nullptr), nullptr);
  EXPECT_EQ(intervalsOf(self), (Intervals{{7, 8}}));
}

TEST_F(IntervalSetTest, CopyWithoutMemoryReturnsNoneAndHasFreedTheDestination) {
  const IntervalSet* source = makeSet(4, {{1, 2}});
  IntervalSet* destination = makeSet(1, {{3, 4}});
  disown(destination);
  AllocationFailure failure(1);
  // Growing the destination from capacity 1 to 4 fails, so it is freed and null is returned.
  EXPECT_EQ(engine::copyIntervalSet(nullptr, destination, source), nullptr);
}

// Random operations against a plain bitmap of positions: the positions must agree and the intervals must stay
// sorted, disjoint and non-empty. A large capacity keeps refusals out of the picture here.
TEST_F(IntervalSetTest, RandomOperationsAgreeWithAPositionBitmap) {
  constexpr int kRange = 160;
  // A fixed seed makes every failing step reproducible.
  std::mt19937 random(2024);
  std::uniform_int_distribution<int> position(0, kRange - 1);
  std::uniform_int_distribution<int> operation(0, 3);
  // Capacity 160 fits even 160 one-position intervals, the most that 160 positions allow, so no
  // operation here can be refused for lack of a slot.
  IntervalSet* set = makeSet(kRange, {});
  IntervalSet* other = makeSet(kRange, {});
  std::bitset<kRange> expected;
  for (int step = 0; step < 4000; ++step) {
    int a = position(random);
    // Intervals span up to 24 positions and are clamped to the last position.
    int b = std::min(kRange - 1, a + position(random) % 24);
    const auto ua = static_cast<std::uint16_t>(a);
    const auto ub = static_cast<std::uint16_t>(b);
    switch (operation(random)) {
      case 0:
        ASSERT_EQ(engine::addIntervalToSet(nullptr, set, ua, ub), 1);
        for (int p = a; p <= b; ++p) expected.set(static_cast<std::size_t>(p));
        break;
      case 1:
        ASSERT_EQ(engine::removeIntervalFromSet(nullptr, set, ua, ub), 1);
        for (int p = a; p <= b; ++p) expected.reset(static_cast<std::size_t>(p));
        break;
      case 2: {
        // a lies in [0,39] and b in [120,159], so a clip always keeps a non-empty middle.
        a = position(random) / 4;
        b = kRange - 1 - position(random) / 4;
        ASSERT_EQ(engine::clipSetToInterval(nullptr, set, static_cast<std::uint16_t>(a),
                                            static_cast<std::uint16_t>(b)),
                  1);
        for (int p = 0; p < kRange; ++p) {
          if (p < a || p > b) expected.reset(static_cast<std::size_t>(p));
        }
        break;
      }
      default: {
        // Setting the count to zero empties other while keeping its block. The add results are
        // ignored, because the capacity cannot run out.
        other->wSize = 0;
        std::bitset<kRange> mask;
        for (int k = 0; k < 6; ++k) {
          const int low = position(random);
          const int high = std::min(kRange - 1, low + position(random) % 40);
          engine::addIntervalToSet(nullptr, other, static_cast<std::uint16_t>(low),
                                   static_cast<std::uint16_t>(high));
          for (int p = low; p <= high; ++p) mask.set(static_cast<std::size_t>(p));
        }
        ASSERT_EQ(engine::intersectSets(nullptr, set, other), 1);
        // Intersection maps to a bitwise AND of the two bitmaps.
        expected &= mask;
        break;
      }
    }
    std::bitset<kRange> actual;
    for (int i = 0; i < set->wSize; ++i) {
      ASSERT_LE(set->lpLow[i], set->lpHigh[i]);
      if (i > 0) {
        // Requiring low to exceed the previous high forbids overlap but allows adjacent intervals,
        // which addIntervalToSet keeps apart.
        ASSERT_GT(set->lpLow[i], set->lpHigh[i - 1]);
      }
      for (int p = set->lpLow[i]; p <= set->lpHigh[i]; ++p) actual.set(static_cast<std::size_t>(p));
    }
    ASSERT_EQ(actual, expected) << "step " << step;
  }
}

}  // namespace
