#include "snapshot/replacing_file.h"

#include <cerrno>
#include <utility>

namespace snapshot {

namespace {

// The reasons a folder gives for refusing a new file while the file in it may still be written.
bool refusesNewFiles(int error) {
  return error == EACCES || error == EPERM;
}

}  // namespace

ReplacingFile::ReplacingFile(FileLayer& files, std::string name) : files_(files), target_(std::move(name)) {}

ReplacingFile::~ReplacingFile() {
  discard();
}

bool ReplacingFile::create() {
  const std::optional<std::string> target = files_.resolve(target_);
  if (!target) return failed();
  target_ = *target;
  const FileStatus old = files_.status(target_);
  if (old.exists && !(old.regularFile && old.writable)) return false;
  // A new file in its place would leave the file's other names with the old bytes.
  if (old.exists && old.links > 1) return openInPlace();
  if (createBeside(old)) return true;
  return old.exists && refusesNewFiles(error_) && openInPlace();
}

bool ReplacingFile::createBeside(const FileStatus& old) {
  file_ = files_.createBeside(target_);
  if (!file_) return failed();
  open_ = true;
  if (old.exists && !files_.setPermissions(*file_, old.permissions)) {
    failed();
    discard();
    return false;
  }
  return true;
}

bool ReplacingFile::openInPlace() {
  file_ = files_.openInPlace(target_);
  if (!file_) return failed();
  oldBytes_ = AllocatedBytes(static_cast<std::size_t>(file_->size));
  if (!oldBytes_.valid() || !files_.read(*file_, oldBytes_.bytes())) {
    error_ = oldBytes_.valid() ? errno : ENOMEM;
    files_.close(*file_);
    file_.reset();
    return false;
  }
  // From here on the file is changed, and the old bytes go back unless the write completes.
  inPlace_ = true;
  open_ = true;
  if (!files_.truncate(*file_)) {
    failed();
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
  if (!file_ || !complete_) return false;
  if (!inPlace_ && !files_.rename(file_->path, target_)) return failed();
  file_.reset();
  oldBytes_ = AllocatedBytes();
  return true;
}

bool ReplacingFile::failed() {
  error_ = errno;
  return false;
}

void ReplacingFile::discard() {
  if (!file_) return;
  if (inPlace_) {
    putOldBytesBack();
  } else {
    if (open_) files_.close(*file_);
    files_.remove(file_->path);
  }
  open_ = false;
  complete_ = false;
  file_.reset();
}

void ReplacingFile::putOldBytesBack() {
  // A closed file is opened again: its handle went with the close, even a failed one.
  if (!open_) {
    file_ = files_.openInPlace(target_);
    if (!file_) return;
  }
  if (files_.truncate(*file_)) files_.write(*file_, oldBytes_.bytes());
  files_.close(*file_);
}

}  // namespace snapshot
