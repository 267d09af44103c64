#include "snapshot/replacing_file.h"

#include <utility>

namespace snapshot {

ReplacingFile::ReplacingFile(FileLayer& files, std::string target)
    : files_(files), target_(std::move(target)) {}

ReplacingFile::~ReplacingFile() {
  discard();
}

bool ReplacingFile::create() {
  const FileStatus old = files_.status(target_);
  if (old.exists && !(old.regularFile && old.writable)) return false;
  file_ = files_.createBeside(target_);
  if (!file_) return false;
  open_ = true;
  if (old.exists && !files_.setPermissions(*file_, old.permissions)) {
    discard();
    return false;
  }
  return true;
}

bool ReplacingFile::write(std::span<const std::uint8_t> bytes) {
  return open_ && files_.write(*file_, bytes);
}

bool ReplacingFile::close() {
  if (!open_) return false;
  open_ = false;
  complete_ = files_.close(*file_);
  return complete_;
}

bool ReplacingFile::replaceTarget() {
  if (!file_ || !complete_ || !files_.rename(file_->path, target_)) return false;
  file_.reset();
  return true;
}

void ReplacingFile::discard() {
  if (!file_) return;
  if (open_) files_.close(*file_);
  open_ = false;
  complete_ = false;
  files_.remove(file_->path);
  file_.reset();
}

}  // namespace snapshot
