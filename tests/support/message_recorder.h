// Records every message box shown while it lives, and answers each with a fixed answer.
#pragma once

#include <string>
#include <vector>

#include "platform/allocation.h"
#include "platform/message_box.h"

namespace testing_support {

class MessageRecorder {
 public:
  explicit MessageRecorder(int answer = platform::kAnswerOk);
  ~MessageRecorder();
  MessageRecorder(const MessageRecorder&) = delete;
  MessageRecorder& operator=(const MessageRecorder&) = delete;

  const std::vector<platform::MessageBoxRequest>& messages() const { return messages_; }
  void clear() { messages_.clear(); }
  // Texts only, for compact expectations.
  std::vector<std::string> texts() const;
  // Caption of message i, or "<none>" when it had none.
  std::string caption(std::size_t i) const;

 private:
  std::vector<platform::MessageBoxRequest> messages_;
  platform::MessageBoxHandler previous_;
};

// Makes the k-th allocation from now fail while it lives (k = 1: the next one).
class AllocationFailure {
 public:
  explicit AllocationFailure(std::uint64_t k) { platform::failAllocationAfter(k); }
  ~AllocationFailure() { platform::failAllocationAfter(0); }
  AllocationFailure(const AllocationFailure&) = delete;
  AllocationFailure& operator=(const AllocationFailure&) = delete;
};

}  // namespace testing_support
