// The new bytes of the file a name leads to, put in its place only when they are complete.
//
// The name is followed through its symbolic links to the file it names, so the links stay links. That
// file is replaced by a new one written beside it and renamed over it, which leaves the target untouched,
// byte for byte, until replaceTarget() succeeds. A file that has other names (hard links), or whose folder
// refuses a new file, is written in place instead: its old bytes are kept and put back when the write
// does not complete, so its names and its permissions stay; old bytes that cannot be put back are written
// to a file of their own in the temporary folder, and restore() says where. A replaced file keeps the
// permissions of the one it replaces, and its owner and group where the process may set them. An object
// that is given up on (giveUp, or destroyed before replaceTarget) leaves the target as it was and nothing
// beside it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "snapshot/allocated_bytes.h"
#include "snapshot/file_layer.h"

namespace snapshot {

// What became of the old bytes of a file written in place when its save was given up.
struct RestoreReport {
  bool back = true;    // the file holds them again, or it was never changed
  int reason = 0;      // the system's reason they could not be put back, 0 when it gave none
  std::string keptIn;  // the file that holds them instead; empty when none could be written
  int keepReason = 0;  // the system's reason they could not be kept there either
};

class ReplacingFile {
 public:
  ReplacingFile(FileLayer& files, std::string name);
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // Opens the new file. False when the target is there but is no file this process may replace (a
  // folder, a read-only file), or when the file cannot be made, opened or given its owner and permissions.
  bool create();
  bool write(std::span<const std::uint8_t> bytes);
  // Puts every byte on the disk and closes the file.
  bool close();
  // Puts the file in the target's place; only after a successful close(). The folder is then synced; a
  // failure of that leaves the file in place and shows in folderSyncFailure().
  bool replaceTarget();
  // Leaves the target as it was before create(), as far as restore() says, and nothing beside it.
  void giveUp();

  // The file the name leads to; the name itself until create() has followed it.
  const std::string& target() const { return target_; }
  // The system's reason for the last step that failed (an errno value), 0 when it gave none.
  int error() const { return error_; }
  const RestoreReport& restore() const { return restore_; }
  // The system's reason (0 when it gave none) why the folder of a replaced target could not be synced;
  // none when it was.
  std::optional<int> folderSyncFailure() const { return folderSyncFailure_; }

 private:
  bool createBeside(const FileStatus& old);
  bool giveOwner(const FileStatus& old);
  bool openInPlace();
  bool failed();
  RestoreReport putOldBytesBack();
  bool rewriteOldBytes();
  void keepOldBytes(RestoreReport& report);

  FileLayer& files_;
  std::string target_;
  std::optional<OpenFile> file_;
  AllocatedBytes oldBytes_;  // what a file written in place held
  bool inPlace_ = false;
  bool open_ = false;
  bool complete_ = false;  // closed with every byte on the disk
  int error_ = 0;
  RestoreReport restore_;
  std::optional<int> folderSyncFailure_;
};

}  // namespace snapshot
