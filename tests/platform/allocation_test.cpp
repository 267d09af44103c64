#include "platform/allocation.h"

#include <gtest/gtest.h>

#include "tests/support/message_recorder.h"

namespace {

TEST(FailedAllocations, CountsInjectedAndOversizedFailuresOnly) {
  const std::uint64_t before = platform::failedAllocations();
  int* fine = platform::allocateArray<int>(4);
  ASSERT_NE(fine, nullptr);
  EXPECT_EQ(platform::failedAllocations(), before);
  {
    testing_support::AllocationFailure failure(1);
    EXPECT_EQ(platform::allocateArray<int>(4), nullptr);
  }
  EXPECT_EQ(platform::failedAllocations(), before + 1);
  EXPECT_EQ(platform::allocateArray<int>(platform::kAllocationCap), nullptr);
  EXPECT_EQ(platform::failedAllocations(), before + 2);
  platform::release(fine);
}

}  // namespace
