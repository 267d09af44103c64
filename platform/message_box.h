// Message boxes: the one way every layer reports to the user.
//
// The engine and the other window-free layers call messageBox() with the owner window they were given
// (possibly none). The text goes to the process-wide handler: the window host installs one that shows a real
// box, tests install one that records the request, and without either the text is printed to stderr.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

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

// A handler that shows every box as a box of the window, whatever its owner: what a window host installs
// while it lives.
MessageBoxHandler windowMessageBoxes(Window& window);

}  // namespace platform
