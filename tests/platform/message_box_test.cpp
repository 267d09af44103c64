/*
 * Tests two testing aids: a scoped MessageRecorder answers message boxes with its chosen value and
 * hands back to the recorder it replaced when it ends, and AllocationFailure makes one chosen
 * allocation call fail while the live allocation count stays balanced.
 */
#include "platform/message_box.h"

#include <gtest/gtest.h>

#include "platform/allocation.h"
#include "tests/support/message_recorder.h"

namespace {

using testing_support::AllocationFailure;
using testing_support::MessageRecorder;

TEST(MessageBox, RecorderSeesTextCaptionAndFlagsAndRestoresPrevious) {
  MessageRecorder outer;
  {
    MessageRecorder inner(platform::kAnswerCancel);
    EXPECT_EQ(platform::messageBox(nullptr, "Нет памяти для ppDw!", nullptr), platform::kAnswerCancel);
    EXPECT_EQ(platform::messageBox(nullptr, "x", " getChainsHeader ", platform::kMessageIconWarning),
              platform::kAnswerCancel);
    ASSERT_EQ(inner.messages().size(), 2u);
    EXPECT_EQ(inner.messages()[0].text, "Нет памяти для ppDw!");
    EXPECT_EQ(inner.caption(0), "<none>");
    EXPECT_EQ(inner.caption(1), " getChainsHeader ");
    EXPECT_EQ(inner.messages()[1].flags, platform::kMessageIconWarning);
  }
  EXPECT_EQ(platform::messageBox(nullptr, "after", ""), platform::kAnswerOk);
  ASSERT_EQ(outer.messages().size(), 1u);
  EXPECT_EQ(outer.caption(0), "");
}

TEST(Allocation, KthCallFailsOnceAndCapRefusesHugeBlocks) {
  const std::int64_t live = platform::liveAllocations();
  {
    AllocationFailure failure(2);
    int* first = platform::allocateArray<int>(4);
    int* second = platform::allocateArray<int>(4);
    // Only the second call fails; the true argument asks for zeroed elements.
    int* third = platform::allocateArray<int>(4, true);
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(second, nullptr);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third[3], 0);
    platform::release(first);
    platform::release(third);
  }
  EXPECT_EQ(platform::allocateArray<std::int16_t>(platform::kAllocationCap), nullptr);
  // SIZE_MAX / 2 four-byte elements need more bytes than a size_t can hold, and they are refused
  // too.
  EXPECT_EQ(platform::allocateArray<std::int32_t>(SIZE_MAX / 2), nullptr);
  EXPECT_EQ(platform::liveAllocations(), live);
}

}  // namespace
