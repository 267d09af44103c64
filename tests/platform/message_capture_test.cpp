/*
 * Tests MessageCapture, a scoped per-thread collector: while one lives, message boxes raised on
 * its thread are stored as MessageBoxRequest values instead of reaching the installed handler, and
 * each is answered with the default for its buttons. take() hands over the stored requests and
 * empties the store, and showMessages replays them to the handler. Nested captures stack, with the
 * innermost one taking the boxes. A per-thread counter counts each box, shown or captured.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/message_box.h"
#include "tests/support/message_recorder.h"

namespace {

using testing_support::MessageRecorder;

// Reduces requests to their texts so that a whole sequence can be compared in one expectation.
std::vector<std::string> textsOf(const std::vector<platform::MessageBoxRequest>& requests) {
  std::vector<std::string> texts;
  for (const auto& request : requests) texts.push_back(request.text);
  return texts;
}

TEST(MessageCapture, KeepsTheBoxesOfItsThreadInOrderAndAnswersAsTheDefault) {
  MessageRecorder recorder(platform::kAnswerCancel);
  platform::MessageCapture capture;
  // The capture answers OK for a plain box and Yes for a Yes/No box, ignoring the recorder's
  // Cancel, and the recorder receives nothing.
  EXPECT_EQ(platform::messageBox(nullptr, "first", " caption ", platform::kMessageIconWarning),
            platform::kAnswerOk);
  EXPECT_EQ(platform::messageBox(nullptr, "second", nullptr, platform::kMessageYesNo), platform::kAnswerYes);
  EXPECT_TRUE(recorder.messages().empty());
  const std::vector<platform::MessageBoxRequest> kept = capture.take();
  ASSERT_EQ(textsOf(kept), (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(kept[0].caption, std::string(" caption "));
  EXPECT_EQ(kept[0].flags, platform::kMessageIconWarning);
  // A null caption is kept as an empty optional, not as an empty string.
  EXPECT_FALSE(kept[1].caption.has_value());
  // take() has already emptied the store, so a second call returns nothing.
  EXPECT_TRUE(capture.take().empty());
}

TEST(MessageCapture, ShownLaterTheBoxesReachTheHandlerUnchanged) {
  std::vector<platform::MessageBoxRequest> kept;
  {
    platform::MessageCapture capture;
    platform::messageBox(nullptr, "one", nullptr);
    platform::messageBox(nullptr, "two", " c ", platform::kMessageIconError);
    kept = capture.take();
  }
  MessageRecorder recorder;
  platform::showMessages(kept);
  EXPECT_EQ(recorder.texts(), (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(recorder.caption(0), "<none>");
  EXPECT_EQ(recorder.caption(1), " c ");
  EXPECT_EQ(recorder.messages()[1].flags, platform::kMessageIconError);
}

TEST(MessageCapture, NestedCapturesKeepToTheInnermostAndRestoreTheOuter) {
  MessageRecorder recorder;
  platform::MessageCapture outer;
  {
    platform::MessageCapture inner;
    platform::messageBox(nullptr, "inner", nullptr);
    EXPECT_EQ(textsOf(inner.take()), std::vector<std::string>{"inner"});
  }
  // Destroying the inner capture restored the outer one, which takes this box.
  platform::messageBox(nullptr, "outer", nullptr);
  EXPECT_EQ(textsOf(outer.take()), std::vector<std::string>{"outer"});
  EXPECT_TRUE(recorder.messages().empty());
}

TEST(MessageCapture, OnlyTheThreadThatMadeItIsCaptured) {
  MessageRecorder recorder;
  std::vector<platform::MessageBoxRequest> workerKept;
  std::thread worker([&workerKept] {
    platform::MessageCapture capture;
    platform::messageBox(nullptr, "from the worker", nullptr);
    workerKept = capture.take();
  });
  worker.join();
  EXPECT_EQ(textsOf(workerKept), std::vector<std::string>{"from the worker"});
  EXPECT_TRUE(recorder.messages().empty());
  // The worker's capture had no effect on this thread, so this box reaches the recorder.
  platform::messageBox(nullptr, "uncaptured", nullptr);
  EXPECT_EQ(recorder.texts(), std::vector<std::string>{"uncaptured"});
}

TEST(MessageCapture, EveryBoxOfAThreadCountsOnThatThreadShownOrCaptured) {
  MessageRecorder recorder;
  const std::uint64_t before = platform::messageBoxesOnThisThread();
  platform::messageBox(nullptr, "shown", nullptr);
  {
    platform::MessageCapture capture;
    platform::messageBox(nullptr, "kept", nullptr);
  }
  std::uint64_t workerCount = 0;
  std::thread worker([&workerCount] {
    const std::uint64_t start = platform::messageBoxesOnThisThread();
    platform::MessageCapture capture;
    platform::messageBox(nullptr, "from the worker", nullptr);
    workerCount = platform::messageBoxesOnThisThread() - start;
  });
  worker.join();
  // The shown box and the captured box both count on the main thread, while the worker's box
  // counts only on the worker.
  EXPECT_EQ(platform::messageBoxesOnThisThread() - before, 2u);
  EXPECT_EQ(workerCount, 1u);
}

}  // namespace
