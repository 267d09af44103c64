/*
 * Installs a message-box handler that records each request and returns the fixed answer, and puts
 * back the replaced handler on destruction, so recorders and hosts must end in reverse order.
 */
#include "tests/support/message_recorder.h"

namespace testing_support {

MessageRecorder::MessageRecorder(int answer) {
  previous_ = platform::setMessageBoxHandler([this, answer](const platform::MessageBoxRequest& request) {
    messages_.push_back(request);
    return answer;
  });
}

MessageRecorder::~MessageRecorder() {
  platform::setMessageBoxHandler(previous_);
}

std::vector<std::string> MessageRecorder::texts() const {
  std::vector<std::string> result;
  for (const auto& m : messages_) result.push_back(m.text);
  return result;
}

std::string MessageRecorder::caption(std::size_t i) const {
  if (i >= messages_.size()) return "<no message>";
  return messages_[i].caption ? *messages_[i].caption : "<none>";
}

}  // namespace testing_support
