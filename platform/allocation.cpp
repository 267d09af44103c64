/*
 * Hands out raw blocks from malloc while counting requests, failures and live blocks in one shared
 * set of atomic counters, with a per-thread failure count beside them. allocateBytes numbers each
 * request before anything else, so failAllocationAfter can aim at an absolute call number. The
 * injected failure, the thread-armed failure, the size cap and a malloc failure are all counted
 * the same way. releaseBytes hands each block to the observer before freeing it and lowers the
 * live count; the counters use relaxed ordering, and only the observer is published with release
 * and read with acquire.
 */
#include "platform/allocation.h"

#include <atomic>
#include <cstdlib>

namespace platform {
namespace {

struct AllocationCounters {
  std::atomic<std::uint64_t> calls{0};
  std::atomic<std::uint64_t> failures{0};
  std::atomic<std::uint64_t> failAt{0};  // absolute call number that fails, 0 = none
  std::atomic<std::int64_t> live{0};
  std::atomic<ReleaseObserver> observer{nullptr};
  std::atomic<void*> observerContext{nullptr};
};

AllocationCounters& counters() {
  static AllocationCounters value;
  return value;
}

thread_local std::uint64_t threadFailures = 0;
thread_local bool threadFailsNext = false;

void countFailure(AllocationCounters& c) {
  c.failures.fetch_add(1, std::memory_order_relaxed);
  ++threadFailures;
}

// True for the one call that the injector aims at; the exchange lets only one thread claim it.
bool injectedFailure(AllocationCounters& c, std::uint64_t call) {
  // compare_exchange overwrites its expected argument on failure, so the call number is copied;
  // only the thread whose exchange turns failAt from call to 0 gets the failure.
  std::uint64_t target = call;
  return c.failAt.load(std::memory_order_relaxed) == call &&
         c.failAt.compare_exchange_strong(target, 0, std::memory_order_relaxed);
}

}  // namespace

void* allocateBytes(std::size_t bytes) {
  AllocationCounters& c = counters();
  // Numbers start at 1, so a failAt of 0 never matches a call.
  const std::uint64_t call = c.calls.fetch_add(1, std::memory_order_relaxed) + 1;
  // With the thread flag set, the injector is not consulted, so a pending target stays armed for a
  // later call number.
  if (threadFailsNext || injectedFailure(c, call)) {
    threadFailsNext = false;
    countFailure(c);
    return nullptr;
  }
  // A request for zero bytes asks malloc for one, so each such request gets its own non-null
  // block.
  void* block = bytes > kAllocationCap ? nullptr : std::malloc(bytes == 0 ? 1 : bytes);
  if (block == nullptr) {
    countFailure(c);
    return nullptr;
  }
  c.live.fetch_add(1, std::memory_order_relaxed);
  return block;
}

void releaseBytes(void* block) {
  // Null releases touch neither the observer nor the live count.
  if (block == nullptr) return;
  AllocationCounters& c = counters();
  const ReleaseObserver observer = c.observer.load(std::memory_order_acquire);
  if (observer != nullptr) observer(block, c.observerContext.load(std::memory_order_relaxed));
  c.live.fetch_sub(1, std::memory_order_relaxed);
  std::free(block);
}

ThreadAllocationFailure::ThreadAllocationFailure(bool armed) {
  threadFailsNext = armed;
}

ThreadAllocationFailure::~ThreadAllocationFailure() {
  threadFailsNext = false;
}

void failAllocationAfter(std::uint64_t k) {
  AllocationCounters& c = counters();
  // For example, after 10 calls, k = 3 sets failAt to 13, the third request from now.
  c.failAt.store(k == 0 ? 0 : c.calls.load(std::memory_order_relaxed) + k, std::memory_order_relaxed);
}

std::uint64_t allocationCalls() {
  return counters().calls.load(std::memory_order_relaxed);
}

std::uint64_t failedAllocations() {
  return counters().failures.load(std::memory_order_relaxed);
}

std::uint64_t failedAllocationsOnThisThread() {
  return threadFailures;
}

std::int64_t liveAllocations() {
  return counters().live.load(std::memory_order_relaxed);
}

void setReleaseObserver(ReleaseObserver observer, void* context) {
  // The context is stored first, and the release store of the observer pairs with the acquire load
  // in releaseBytes, so a releaser that sees the new observer also sees its context.
  counters().observerContext.store(context, std::memory_order_relaxed);
  counters().observer.store(observer, std::memory_order_release);
}

}  // namespace platform
