// The allocation helper for every record and work array whose failure the program reports.
//
// Allocation returns null on failure instead of throwing, so that each caller can show its own message and
// free what it holds. Tests can make the k-th next allocation fail, and requests above the size cap fail the
// same way, so that no failure path relies on the system's overcommit. Every function may be called from any
// thread; the counters are shared by all threads, except the one count a caller reads about its own thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace platform {

// Largest single block the helper hands out; larger requests fail like an exhausted heap.
constexpr std::size_t kAllocationCap = std::size_t{256} * 1024 * 1024;

// Raw block of the given size, or null. Zero bytes give a valid, unique block.
void* allocateBytes(std::size_t bytes);
void releaseBytes(void* block);

// A block of count values of T (trivial types only), or null when the count overflows, hits the cap or the
// heap fails. When zeroed is set the block is filled with zero bytes.
template <class T>
T* allocateArray(std::size_t count, bool zeroed = false) {
  if (count > kAllocationCap / sizeof(T)) {
    // Overflowing or oversized requests still count as a call for the failure injector.
    return static_cast<T*>(allocateBytes(kAllocationCap + 1));
  }
  void* block = allocateBytes(count * sizeof(T));
  if (block != nullptr && zeroed) std::memset(block, 0, count * sizeof(T));
  return static_cast<T*>(block);
}

template <class T>
T* allocateRecord() {
  return allocateArray<T>(1, true);
}

template <class T>
void release(T* block) {
  releaseBytes(const_cast<void*>(static_cast<const void*>(block)));
}

// Releases the block and forgets it, so that the holder reads as having none.
template <class T>
void releaseAndClear(T*& block) {
  release(block);
  block = nullptr;
}

// Test hooks. failAllocationAfter(k): the k-th allocation from now (1-based), counted over all threads,
// fails, and only that one; 0 switches injection off. allocationCalls() counts every allocation request since
// start.
void failAllocationAfter(std::uint64_t k);
std::uint64_t allocationCalls();
// Test hook: while it lives, armed, the first allocation the constructing thread requests fails, whatever
// other threads request meanwhile; a scope whose work allocates nothing leaves the thread's next allocation
// alone. Scopes do not nest.
class ThreadAllocationFailure {
 public:
  explicit ThreadAllocationFailure(bool armed);
  ~ThreadAllocationFailure();
  ThreadAllocationFailure(const ThreadAllocationFailure&) = delete;
  ThreadAllocationFailure& operator=(const ThreadAllocationFailure&) = delete;
};
// Number of requests that returned null since start, injected or not. A caller that cannot tell a callee's
// lack of memory from its other results compares this count before and after the call.
std::uint64_t failedAllocations();
// The same count for the requests made on the calling thread only: what a caller compares when other threads
// may be allocating (and failing) meanwhile.
std::uint64_t failedAllocationsOnThisThread();
// Number of blocks handed out and not yet released.
std::int64_t liveAllocations();
// Test hook: called with every block just before it is released (null: none). Lets a test see the order in
// which a shutdown gives its records back. Set it while no other thread releases blocks.
using ReleaseObserver = void (*)(const void* block, void* context);
void setReleaseObserver(ReleaseObserver observer, void* context);

}  // namespace platform
