#include "snapshot/writer_messages.h"

#include <string>
#include <system_error>

#include "platform/message_box.h"

namespace snapshot {

namespace {

// The system's reason, when it gave one, goes on a line of its own under the file it was about.
void showCreateFailure(const ReplacingFile& file, platform::Window* owner, const char* caption) {
  std::string text = "CreateFile ERROR!";
  if (file.error() != 0) {
    text += "\n" + file.target() + ": " + std::error_code(file.error(), std::generic_category()).message();
  }
  showWriterMessage(owner, text.c_str(), caption);
}

}  // namespace

void showWriterMessage(platform::Window* owner, const char* text, const char* caption) {
  platform::messageBox(owner, text, caption, platform::kMessageOk);
}

bool createReplacingFile(ReplacingFile& file, platform::Window* owner, const char* caption) {
  if (!file.create()) {
    showCreateFailure(file, owner, caption);
    return false;
  }
  return true;
}

bool finishReplacingFile(ReplacingFile& file, platform::Window* owner, const char* caption) {
  if (!file.close()) {
    showWriterMessage(owner, "CloseHandle ERROR!", caption);
    return false;
  }
  if (!file.replaceTarget()) {
    showCreateFailure(file, owner, caption);
    return false;
  }
  return true;
}

}  // namespace snapshot
