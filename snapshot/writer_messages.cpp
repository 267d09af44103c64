#include "snapshot/writer_messages.h"

#include "platform/message_box.h"

namespace snapshot {

void showWriterMessage(platform::Window* owner, const char* text, const char* caption) {
  platform::messageBox(owner, text, caption, platform::kMessageOk);
}

bool createReplacingFile(ReplacingFile& file, platform::Window* owner, const char* caption) {
  if (!file.create()) {
    showWriterMessage(owner, "CreateFile ERROR!", caption);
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
    showWriterMessage(owner, "CreateFile ERROR!", caption);
    return false;
  }
  return true;
}

}  // namespace snapshot
