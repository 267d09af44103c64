/*
 * Routes message boxes either into the calling thread's innermost capture, answered at once with
 * the default answer, or to the process-wide handler held in a function-local static.
 * MessageCapture links captures through a thread-local pointer, each saving the one it replaced,
 * so captures must be destroyed in the reverse order of their creation. showMessages replays kept
 * requests through messageBox on the current thread.
 */
#include "platform/message_box.h"

#include <cstdio>
#include <utility>

namespace platform {
namespace {

int defaultAnswer(unsigned flags) {
  // Yes for a Yes/No button set, OK otherwise; e.g. kMessageYesNo | kMessageIconQuestion masks to
  // 0x4 and answers kAnswerYes.
  return (flags & kMessageButtonMask) == kMessageYesNo ? kAnswerYes : kAnswerOk;
}

int printToStderr(const MessageBoxRequest& request) {
  std::fprintf(stderr, "[%s] %s\n", request.caption ? request.caption->c_str() : "", request.text.c_str());
  return defaultAnswer(request.flags);
}

thread_local std::vector<MessageBoxRequest>* threadCapture = nullptr;

MessageBoxHandler& currentHandler() {
  static MessageBoxHandler handler = printToStderr;
  return handler;
}

}  // namespace

int messageBox(Window* owner, std::string_view text, const char* caption, unsigned flags) {
  MessageBoxRequest request;
  request.owner = owner;
  request.text = std::string(text);
  if (caption != nullptr) request.caption = std::string(caption);
  request.flags = flags;
  if (threadCapture != nullptr) {
    threadCapture->push_back(std::move(request));
    return defaultAnswer(flags);
  }
  // Copy the handler: a handler may replace itself while its box is open.
  MessageBoxHandler handler = currentHandler();
  return handler(request);
}

MessageBoxHandler setMessageBoxHandler(MessageBoxHandler handler) {
  MessageBoxHandler previous = std::move(currentHandler());
  // An empty handler falls back to printing, so the stored handler is never empty when messageBox
  // calls it.
  currentHandler() = handler ? std::move(handler) : MessageBoxHandler(printToStderr);
  return previous;
}

MessageCapture::MessageCapture() : outer_(threadCapture) {
  threadCapture = &kept_;
}

MessageCapture::~MessageCapture() {
  threadCapture = outer_;
}

std::vector<MessageBoxRequest> MessageCapture::take() {
  return std::exchange(kept_, {});
}

void showMessages(const std::vector<MessageBoxRequest>& requests) {
  for (const MessageBoxRequest& request : requests) {
    messageBox(request.owner, request.text, request.caption ? request.caption->c_str() : nullptr,
               request.flags);
  }
}

}  // namespace platform
