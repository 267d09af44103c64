// Message boxes: the one way every layer reports to the user.
//
// The engine and the other window-free layers call messageBox() with the owner window they were given
// (possibly none). The text goes to the process-wide handler: the window host installs one that shows a real
// box, tests install one that records the request, and without either the text is printed to stderr. Only the
// window's thread may show a box: work run on other threads keeps its boxes in a MessageCapture and hands
// them to the window's thread, which shows them in the order it chooses.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Window;

// Flags of a message box; combine with |.
enum MessageBoxFlags : unsigned {
  kMessageOk = 0x0,
  kMessageOkCancel = 0x1,
  kMessageYesNo = 0x4,
  kMessageIconError = 0x10,
  kMessageIconQuestion = 0x20,
  kMessageIconWarning = 0x30,
  kMessageIconInformation = 0x40,
};
constexpr unsigned kMessageButtonMask = 0x0F;
constexpr unsigned kMessageIconMask = 0xF0;

// Answers of a message box.
enum MessageBoxResult : int { kAnswerOk = 1, kAnswerCancel = 2, kAnswerYes = 6, kAnswerNo = 7 };

struct MessageBoxRequest {
  Window* owner = nullptr;
  std::string text;
  std::optional<std::string> caption;  // none: the box shows an empty title
  unsigned flags = kMessageOk;
};

using MessageBoxHandler = std::function<int(const MessageBoxRequest&)>;

// Shows a message box through the current handler and returns its answer. caption may be null (no caption).
int messageBox(Window* owner, std::string_view text, const char* caption, unsigned flags = kMessageOk);

// Replaces the process-wide handler and returns the one it replaced. An empty handler restores the default,
// which prints the message to stderr and answers OK (or Yes).
MessageBoxHandler setMessageBoxHandler(MessageBoxHandler handler);

// While it lives, every box raised on the thread that made it is kept instead of shown, and answered as the
// default handler answers (OK, or Yes): meant for boxes that only report, whose answer changes nothing.
// Captures nest; the innermost one keeps the boxes.
class MessageCapture {
 public:
  MessageCapture();
  ~MessageCapture();
  MessageCapture(const MessageCapture&) = delete;
  MessageCapture& operator=(const MessageCapture&) = delete;

  // The boxes kept so far, in the order they were raised; the capture is empty afterwards.
  std::vector<MessageBoxRequest> take();

 private:
  std::vector<MessageBoxRequest> kept_;
  std::vector<MessageBoxRequest>* outer_;
};

// Shows the requests one after another through messageBox, as if raised now on the calling thread.
void showMessages(const std::vector<MessageBoxRequest>& requests);

}  // namespace platform
