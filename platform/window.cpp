/*
 * Sends each box request to this window, which must outlive the returned handler.
 */
#include "platform/window.h"

namespace platform {

MessageBoxHandler windowMessageBoxes(Window& window) {
  return [&window](const MessageBoxRequest& request) {
    return window.messageBox(request.text, request.caption ? request.caption->c_str() : nullptr,
                             request.flags);
  };
}

}  // namespace platform
