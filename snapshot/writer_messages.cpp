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

// What became of the old bytes of a file written in place, when the file may not hold them on the disk or
// was left alone for want of a copy: a line of its own, or nothing.
std::string oldBytesLine(const ReplacingFile& file) {
  const RestoreReport& restore = file.restore();
  const std::string reason = reasonInParentheses(restore.reason);
  switch (restore.outcome) {
    case RestoreReport::Outcome::kInTheFile:
      return {};
    case RestoreReport::Outcome::kNotCopied:
      return "\n" + file.target() + ": the old contents could not be copied to " + restore.folder + " first" +
             reason + "; the file is left as it was";
    case RestoreReport::Outcome::kNotPutBack:
      return "\n" + file.target() + ": the old contents could not be put back" + reason +
             "; they are kept in " + restore.keptIn;
    case RestoreReport::Outcome::kNotSynced:
      return "\n" + file.target() + ": the old contents were written back but may not be on the disk" +
             reason + "; a copy is kept in " + restore.keptIn;
  }
  return {};
}

// The system's reason, when it gave one, goes on a line of its own under the file it was about, and what
// became of the old bytes of a file written in place on the line under that.
std::string failureText(const ReplacingFile& file, const char* text) {
  std::string result = text;
  if (file.error() != 0) result += "\n" + file.target() + ": " + reasonOf(file.error());
  return result + oldBytesLine(file);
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
