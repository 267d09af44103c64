// A file written beside its target and put in the target's place only when it is complete.
//
// Until replaceTarget() succeeds the target is untouched, byte for byte, so a failed write never costs
// the user the file that was there. A replaced file keeps the permissions of the one it replaces. An
// object that is given up on (destroyed before replaceTarget) closes and removes what it wrote.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "snapshot/file_layer.h"

namespace snapshot {

class ReplacingFile {
 public:
  ReplacingFile(FileLayer& files, std::string target);
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // Makes the file beside the target. False when the target is there but is no file this process may
  // replace (a folder, a read-only file), or when the new file cannot be made or given its permissions.
  bool create();
  bool write(std::span<const std::uint8_t> bytes);
  // Puts every byte on the disk and closes the file.
  bool close();
  // Renames the file over the target; only after a successful close().
  bool replaceTarget();

 private:
  void discard();

  FileLayer& files_;
  std::string target_;
  std::optional<OpenFile> file_;
  bool open_ = false;
  bool complete_ = false;  // closed with every byte on the disk
};

}  // namespace snapshot
