/*
 * Checks the counters of the platform allocator: total calls, blocks still live, and failed
 * requests both overall and per thread. It also checks the two ways of forcing a failure.
 * AllocationFailure fails the k-th call from any thread, and a ThreadAllocationFailure scope fails
 * only the first request of its own thread. The whole test process shares these counters, so each
 * test reads them before acting and compares differences.
 */
#include "platform/allocation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "tests/support/message_recorder.h"

namespace {

TEST(FailedAllocations, CountsInjectedAndOversizedFailuresOnly) {
  const std::uint64_t before = platform::failedAllocations();
  // A normal request leaves the failure counter alone. fine is held to the end, so it is released
  // after the failing requests.
  int* fine = platform::allocateArray<int>(4);
  ASSERT_NE(fine, nullptr);
  EXPECT_EQ(platform::failedAllocations(), before);
  {
    // Armed with 1, so the very next allocateArray fails and counts.
    testing_support::AllocationFailure failure(1);
    EXPECT_EQ(platform::allocateArray<int>(4), nullptr);
  }
  EXPECT_EQ(platform::failedAllocations(), before + 1);
  // A request of kAllocationCap elements fails by its size alone, with nothing armed, and also
  // counts.
  EXPECT_EQ(platform::allocateArray<int>(platform::kAllocationCap), nullptr);
  EXPECT_EQ(platform::failedAllocations(), before + 2);
  platform::release(fine);
}

constexpr int kThreads = 4;
constexpr int kBlocksPerThread = 2000;

// Runs work(t) for t = 0 .. kThreads - 1, each on a thread of its own, all at once, and waits for them.
template <class Work>
void onThreads(Work work) {
  std::vector<std::thread> threads;
  // work is copied into each thread together with that thread's own t.
  for (int t = 0; t < kThreads; ++t) threads.emplace_back(work, t);
  for (auto& thread : threads) thread.join();
}

TEST(AllocationOnThreads, CountsEveryCallAndEveryBlockOfEveryThread) {
  const std::uint64_t calls = platform::allocationCalls();
  const std::int64_t live = platform::liveAllocations();
  const std::uint64_t failures = platform::failedAllocations();
  onThreads([](int) {
    // Each block is released right after it is obtained, so the live count ends where it started.
    for (int i = 0; i < kBlocksPerThread; ++i) platform::release(platform::allocateArray<int>(3));
  });
  // Every call from all four threads is counted: 4 × 2000 = 8000.
  EXPECT_EQ(platform::allocationCalls(), calls + kThreads * kBlocksPerThread);
  EXPECT_EQ(platform::liveAllocations(), live);
  EXPECT_EQ(platform::failedAllocations(), failures);
}

TEST(AllocationOnThreads, AnInjectedFailureHitsExactlyOneCallAmongAllThreads) {
  std::vector<int> failed(kThreads, 0);
  std::vector<std::uint64_t> ownCounts(kThreads, 0);
  const std::uint64_t failures = platform::failedAllocations();
  {
    // Fails the 2000th of the 8000 calls the four threads make between them, whichever thread it
    // falls on.
    testing_support::AllocationFailure failure(kBlocksPerThread);
    onThreads([&failed, &ownCounts](int t) {
      const std::uint64_t own = platform::failedAllocationsOnThisThread();
      for (int i = 0; i < kBlocksPerThread; ++i) {
        int* block = platform::allocateArray<int>(3);
        if (block == nullptr) ++failed[t];
        platform::release(block);
      }
      // The rise in this thread's own counter, which must equal the nulls this thread saw.
      ownCounts[t] = platform::failedAllocationsOnThisThread() - own;
    });
  }
  int total = 0;
  for (int t = 0; t < kThreads; ++t) {
    total += failed[t];
    EXPECT_EQ(ownCounts[t], static_cast<std::uint64_t>(failed[t]));
  }
  // Exactly one null among all threads, and the global counter rises by one.
  EXPECT_EQ(total, 1);
  EXPECT_EQ(platform::failedAllocations(), failures + 1);
}

TEST(AllocationOnThreads, AThreadSeesOnlyItsOwnFailures) {
  const std::uint64_t own = platform::failedAllocationsOnThisThread();
  std::uint64_t workerCount = 0;
  std::thread worker([&workerCount] {
    const std::uint64_t before = platform::failedAllocationsOnThisThread();
    // The worker's oversized failure counts on the worker's counter only.
    EXPECT_EQ(platform::allocateArray<int>(platform::kAllocationCap), nullptr);
    workerCount = platform::failedAllocationsOnThisThread() - before;
  });
  worker.join();
  EXPECT_EQ(workerCount, 1u);
  EXPECT_EQ(platform::failedAllocationsOnThisThread(), own);
  EXPECT_EQ(platform::allocateArray<int>(platform::kAllocationCap), nullptr);
  EXPECT_EQ(platform::failedAllocationsOnThisThread(), own + 1);
}

TEST(AllocationOnThreads, AThreadsArmedScopeFailsOnlyItsFirstRequest) {
  struct Case {
    bool armed;
    int requests;            // inside the scope, on the scope's thread
    int othersMeanwhile;     // requests of another thread while the scope lives, all before the first
    std::vector<bool> fail;  // which of the scope's requests fail
  };
  // Armed with three requests fails only the first. When another thread makes five requests first,
  // those never fail and the scope's first still does. An unarmed scope fails nothing, and so does
  // an armed scope that makes no request.
  const Case cases[] = {{true, 3, 0, {true, false, false}},
                        {true, 2, 5, {true, false}},
                        {false, 2, 0, {false, false}},
                        {true, 0, 0, {}}};
  for (const Case& c : cases) {
    const std::uint64_t failures = platform::failedAllocations();
    std::vector<bool> failed;
    int othersFailed = 0;
    {
      platform::ThreadAllocationFailure failure(c.armed);
      // Joined before the scope makes its own requests, so all of the other thread's requests come
      // first.
      std::thread other([&othersFailed, &c] {
        for (int i = 0; i < c.othersMeanwhile; ++i) {
          int* block = platform::allocateArray<int>(3);
          othersFailed += block == nullptr;
          platform::release(block);
        }
      });
      other.join();
      for (int i = 0; i < c.requests; ++i) {
        int* block = platform::allocateArray<int>(3);
        failed.push_back(block == nullptr);
        platform::release(block);
      }
    }
    SCOPED_TRACE(testing::Message() << c.armed << " " << c.requests << " " << c.othersMeanwhile);
    EXPECT_EQ(failed, c.fail);
    EXPECT_EQ(othersFailed, 0);
    // A scope that allocated nothing leaves the next request after it alone.
    int* after = platform::allocateArray<int>(3);
    EXPECT_NE(after, nullptr);
    platform::release(after);
    const auto expectedFailures = static_cast<std::uint64_t>(std::count(c.fail.begin(), c.fail.end(), true));
    // The global count rises by the failed requests of the scope alone.
    EXPECT_EQ(platform::failedAllocations(), failures + expectedFailures);
  }
}

}  // namespace
