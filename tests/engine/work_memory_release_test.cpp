// Every search gives back all its work memory whichever allocation fails, and the debugging-repeat flag is
// the caller's own: a search reads and clears only the flag it is handed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/debug_repeat.h"
#include "engine/searches.h"
#include "engine/tuple_searches.h"
#include "platform/allocation.h"
#include "tests/engine/tuple_fixtures.h"
#include "tests/support/message_recorder.h"

namespace {

using testing_support::AllocationFailure;
using testing_support::MessageRecorder;
using tuple_fixtures::ChainsRecord;
using tuple_fixtures::kSmallEtalons;
using tuple_fixtures::kSmallSeries;
using tuple_fixtures::SeriesRecord;

using WorkMemoryRelease = tuple_fixtures::LeakCheckedTest;

// The small series with the stored windows of its three true pulses, for the searches of a given count.
struct SmallRun {
  SeriesRecord series{2, 3, 6, kSmallSeries};
  ChainsRecord chains{10, 4};
  // Etalons 1 and 2 serve the pulse searches and tuple {1, 2} serves the tuple searches. tuples
  // holds two pointers to the same tuple, paired with lengths 2 and 1.
  std::uint16_t list[2] = {1, 2};
  std::int32_t tuple[2] = {1, 2};
  std::int32_t lengths[2] = {2, 1};
  const std::int32_t* tuples[2] = {tuple, tuple};

  // Three pulses, with windows [0, 4], [3, 7] and [6, 10]. Each window starts three samples after
  // the previous one, so neighbours overlap.
  SmallRun() {
    series->wImpulseQuantity = 3;
    const std::int16_t lo[] = {0, 3, 6};
    const std::int16_t hi[] = {4, 7, 10};
    for (int r = 0; r < 3; ++r) {
      series->lpMinPositions[r] = lo[r];
      series->lpMaxPositions[r] = hi[r];
    }
  }
};

// run takes the shared SmallRun and a flag. Only TuplesDetection, TuplesDetectionCopy and
// recognizeTupleUnknownCount pass the flag on; the other nine searches ignore it.
struct NamedSearch {
  const char* name;
  std::function<void(SmallRun&, engine::DebugRepeat&)> run;
};

// Twelve searches, all given the same etalon table. e is captured by value, so the lambdas stay
// usable after this call returns.
std::vector<NamedSearch> everySearch() {
  const engine::PulseHeader* e = kSmallEtalons.table();
  return {
      {"getPulseEstKnownCount",
       [e](SmallRun& s, engine::DebugRepeat&) {
         engine::getPulseEstKnownCount(nullptr, e, 2, s.list, 3, 6, 50, s.chains.get(), s.series.get());
       }},
      {"getPulseEstAsRepeats",
       [e](SmallRun& s, engine::DebugRepeat&) {
         engine::getPulseEstAsRepeats(nullptr, e, 2, s.list, 2, s.tuple, 3, 6, 50, s.chains.get(),
                                      s.series.get());
       }},
      {"getTuplesEstKnownCount",
       [e](SmallRun& s, engine::DebugRepeat&) {
         engine::getTuplesEstKnownCount(nullptr, e, 2, s.tuple, 2, 3, 6, 50, s.chains.get(), s.series.get());
       }},
      {"getTuplesEstEachCount",
       [e](SmallRun& s, engine::DebugRepeat&) {
         engine::getTuplesEstEachCount(nullptr, e, 2, s.tuple, 2, 3, 6, 50, s.chains.get(), s.series.get());
       }},
      {"getPulseEstUnknownCount",
       [e](SmallRun& s, engine::DebugRepeat&) {
         engine::getPulseEstUnknownCount(nullptr, e, 2, s.list, 3, 6, 50, s.chains.get(), s.series.get());
       }},
      {"recognizeEtalonUnknownCount",
       [e](SmallRun& s, engine::DebugRepeat&) {
         engine::recognizeEtalonUnknownCount(nullptr, e, 2, s.list, 3, 6, 50, s.chains.get(), s.series.get());
       }},
      {"recognizeEtalonKnownCount",
       [e](SmallRun& s, engine::DebugRepeat&) {
         engine::recognizeEtalonKnownCount(nullptr, e, 2, s.list, 3, 6, 50, s.chains.get(), s.series.get());
       }},
      {"TuplesDetection",
       [e](SmallRun& s, engine::DebugRepeat& flag) {
         engine::TuplesDetection(nullptr, e, 2, s.tuple, 1, 3, 6, 50, s.chains.get(), s.series.get(), flag);
       }},
      {"TuplesDetectionCopy",
       [e](SmallRun& s, engine::DebugRepeat& flag) {
         engine::TuplesDetectionCopy(nullptr, e, 2, s.tuple, 1, 3, 6, 50, s.chains.get(), s.series.get(),
                                     flag);
       }},
      {"recognizeTupleKnownCount",
       [e](SmallRun& s, engine::DebugRepeat&) {
         engine::recognizeTupleKnownCount(nullptr, e, s.lengths, s.tuples, 2, 2, 3, 6, 50, s.chains.get(),
                                          s.series.get());
       }},
      {"recognizeTupleEachCount",
       [e](SmallRun& s, engine::DebugRepeat&) {
         engine::recognizeTupleEachCount(nullptr, e, s.lengths, s.tuples, 2, 2, 3, 6, 50, s.chains.get(),
                                         s.series.get());
       }},
      {"recognizeTupleUnknownCount",
       [e](SmallRun& s, engine::DebugRepeat& flag) {
         engine::recognizeTupleUnknownCount(nullptr, e, s.lengths, s.tuples, 2, 1, 3, 6, 50, s.chains.get(),
                                            s.series.get(), flag);
       }},
  };
}

// Each allocation a completed run makes is failed in turn; whichever it is, the run gives back every block
// and every interval set it obtained before it returns.
TEST_F(WorkMemoryRelease, EveryFailingAllocationOfEverySearchLeavesNothingBehind) {
  // One SmallRun serves every search and every failing run, so each run starts from whatever the
  // previous one left in the records.
  SmallRun small;
  for (const NamedSearch& search : everySearch()) {
    SCOPED_TRACE(search.name);
    MessageRecorder recorder;
    const std::uint64_t before = platform::allocationCalls();
    // An undisturbed run counts the allocation calls this search makes. ASSERT_GE requires each
    // search to allocate at least once, so the loop below always has a call to fail.
    search.run(small, debugRepeat);
    const std::uint64_t calls = platform::allocationCalls() - before;
    ASSERT_GE(calls, 1u);
    for (std::uint64_t k = 1; k <= calls; ++k) {
      SCOPED_TRACE(k);
      // Read afresh for each k, since each failing run must return to it.
      const std::int64_t live = platform::liveAllocations();
      {
        // Armed only for this block, so the failure is disarmed before the live count is compared.
        AllocationFailure failure(k);
        search.run(small, debugRepeat);
      }
      EXPECT_EQ(platform::liveAllocations(), live);
    }
  }
}

// Two owners, two flags: the run handed one of them shows its traces and clears that one only; a run handed
// a clear flag shows none, whatever the other owner's flag says.
TEST_F(WorkMemoryRelease, EachSearchReadsAndClearsOnlyTheFlagItIsHanded) {
  SmallRun small;
  MessageRecorder recorder;
  // Both flags start set, and only mine is handed to TuplesDetection.
  engine::DebugRepeat mine{true};
  engine::DebugRepeat other{true};
  engine::TuplesDetection(nullptr, kSmallEtalons.table(), 2, small.tuple, 1, 3, 6, 100, small.chains.get(),
                          small.series.get(), mine);
  // With its flag set, the detection records two messages and clears mine, while other keeps its
  // value.
  EXPECT_EQ(recorder.messages().size(), 2u);
  EXPECT_FALSE(mine.set);
  EXPECT_TRUE(other.set);
  recorder.clear();
  // The same run, now handed a clear flag, records nothing.
  engine::TuplesDetection(nullptr, kSmallEtalons.table(), 2, small.tuple, 1, 3, 6, 100, small.chains.get(),
                          small.series.get(), mine);
  EXPECT_TRUE(recorder.messages().empty());
  EXPECT_TRUE(other.set);
  // Handed other, recognizeTupleUnknownCount clears it and records no message.
  engine::recognizeTupleUnknownCount(nullptr, kSmallEtalons.table(), small.lengths, small.tuples, 2, 1, 3, 6,
                                     100, small.chains.get(), small.series.get(), other);
  EXPECT_FALSE(other.set);
  EXPECT_TRUE(recorder.messages().empty());
}

}  // namespace
