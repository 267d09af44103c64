#include "platform/allocation.h"

#include <cstdlib>

namespace platform {
namespace {

struct AllocationCounters {
  std::uint64_t calls = 0;
  std::uint64_t failures = 0;
  std::uint64_t failAt = 0;  // absolute call number that fails, 0 = none
  std::int64_t live = 0;
  ReleaseObserver observer = nullptr;
  void* observerContext = nullptr;
};

AllocationCounters& counters() {
  static AllocationCounters value;
  return value;
}

}  // namespace

void* allocateBytes(std::size_t bytes) {
  AllocationCounters& c = counters();
  ++c.calls;
  if (c.failAt != 0 && c.calls == c.failAt) {
    c.failAt = 0;
    ++c.failures;
    return nullptr;
  }
  void* block = bytes > kAllocationCap ? nullptr : std::malloc(bytes == 0 ? 1 : bytes);
  if (block == nullptr) {
    ++c.failures;
    return nullptr;
  }
  ++c.live;
  return block;
}

void releaseBytes(void* block) {
  if (block == nullptr) return;
  AllocationCounters& c = counters();
  if (c.observer != nullptr) c.observer(block, c.observerContext);
  --c.live;
  std::free(block);
}

void failAllocationAfter(std::uint64_t k) {
  AllocationCounters& c = counters();
  c.failAt = k == 0 ? 0 : c.calls + k;
}

std::uint64_t allocationCalls() {
  return counters().calls;
}

std::uint64_t failedAllocations() {
  return counters().failures;
}

std::int64_t liveAllocations() {
  return counters().live;
}

void setReleaseObserver(ReleaseObserver observer, void* context) {
  counters().observer = observer;
  counters().observerContext = context;
}

}  // namespace platform
