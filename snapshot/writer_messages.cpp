#include "snapshot/writer_messages.h"

#include <string>
#include <system_error>

#include "platform/message_box.h"

namespace snapshot {

namespace {

std::string reasonOf(int error) {
  return std::error_code(error, std::generic_category()).message();
}

// " (reason)", or nothing when the system gave none.
std::string reasonInParentheses(int error) {
  return error != 0 ? " (" + reasonOf(error) + ")" : std::string();
}

// The system's reason, when it gave one, goes on a line of its own under the file it was about, and what
// became of old bytes that could not be put back on the line under that.
std::string failureText(const ReplacingFile& file, const char* text) {
  std::string result = text;
  if (file.error() != 0) result += "\n" + file.target() + ": " + reasonOf(file.error());
  const RestoreReport& restore = file.restore();
  if (!restore.back) {
    result += "\n" + file.target() + ": the old contents could not be put back" +
              reasonInParentheses(restore.reason);
    if (!restore.keptIn.empty()) {
      result += "; they are kept in " + restore.keptIn;
    } else {
      result +=
          " nor kept in the temporary folder" + reasonInParentheses(restore.keepReason) + "; they are lost";
    }
  }
  return result;
}

}  // namespace

void showWriterMessage(platform::Window* owner, const char* text, const char* caption) {
  platform::messageBox(owner, text, caption, platform::kMessageOk);
}

bool createReplacingFile(ReplacingFile& file, platform::Window* owner, const char* caption) {
  return file.create() || failFile(file, owner, "CreateFile ERROR!", caption);
}

bool failFile(ReplacingFile& file, platform::Window* owner, const char* text, const char* caption) {
  // The old bytes go back before the message waits for the user.
  file.giveUp();
  showWriterMessage(owner, failureText(file, text).c_str(), caption);
  return false;
}

bool finishReplacingFile(ReplacingFile& file, platform::Window* owner, const char* caption) {
  if (!file.close()) return failFile(file, owner, "CloseHandle ERROR!", caption);
  if (!file.replaceTarget()) return failFile(file, owner, "CreateFile ERROR!", caption);
  if (const std::optional<int> failure = file.folderSyncFailure()) {
    const std::string text = file.target() + ": the file is saved, but its folder could not be synced" +
                             reasonInParentheses(*failure) + "; it may not survive a crash";
    showWriterMessage(owner, text.c_str(), caption);
  }
  return true;
}

}  // namespace snapshot
