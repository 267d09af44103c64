// The new bytes of the file a name leads to, put in its place only when they are complete.
//
// The name is followed through its symbolic links to the file it names, so the links stay links. That file is
// replaced by a new one written beside it and renamed over it, which leaves the target untouched, byte for
// byte, until replaceTarget() succeeds. A file that has other names (hard links), or whose folder refuses a
// new file, is written in place instead, so its names and its permissions stay. Before such a file is touched
// its old bytes are read into memory and copied to a file of their own in the temporary folder that a restart
// keeps (FileLayer::temporaryFolder): not beside the file, where the folder may refuse it, and on what may be
// another disk than the one that fails the save. The copy's bytes and its folder's entry are synced, so that
// it outlasts a crash. Only when that copy is whole is the file emptied and written; when it cannot be made
// nothing is written. A write that does not complete puts the old bytes back from memory; when that fails
// too, or their rewrite is not known to be on the disk, the copy stays and restore() says where, and
// otherwise it is removed. A replaced file keeps the permissions of the one it replaces, and its owner and
// group where the process may set them. An object that is given up on (giveUp, or destroyed before
// replaceTarget) leaves the target as it was, as far as restore() says, and nothing beside it.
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
  enum class Outcome {
    kInTheFile,   // the file holds them, on the disk: it was never changed, or they went back
    kNotCopied,   // no copy of them could be made, so the file was left as it was
    kNotPutBack,  // the file lost them; the copy holds them
    kNotSynced,   // written back, but not known to be on the disk; the copy holds them as well
  };
  Outcome outcome = Outcome::kInTheFile;
  int reason = 0;      // the system's reason for the step that failed, 0 when it gave none
  std::string keptIn;  // the copy that holds them, for kNotPutBack and kNotSynced
  std::string folder;  // the folder the copy was to be made in, for kNotCopied
};

class ReplacingFile {
 public:
  ReplacingFile(FileLayer& files, std::string name);
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // Opens the new file. False when the target is there but is no file this process may replace (a
  // folder, a read-only file), or when the file cannot be made, opened or given its owner and permissions,
  // or the old bytes of a file written in place cannot be copied first (restore() then says why).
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
  bool copyOldBytes();
  bool notCopied(int reason);
  void removeCopy();
  bool failed();
  RestoreReport putOldBytesBack();
  bool rewriteOldBytes(bool& written);

  FileLayer& files_;
  std::string target_;
  std::optional<OpenFile> file_;
  AllocatedBytes oldBytes_;  // what a file written in place held
  std::string copy_;         // the synced copy of them, while the file may lose them
  bool inPlace_ = false;
  bool open_ = false;
  bool complete_ = false;  // closed with every byte on the disk
  int error_ = 0;
  RestoreReport restore_;
  std::optional<int> folderSyncFailure_;
};

}  // namespace snapshot
