#include "snapshot/replacing_file.h"

#include <cerrno>
#include <utility>

namespace snapshot {

namespace {

// The reasons a folder gives for refusing a new file while the file in it may still be written.
bool refusesNewFiles(int error) {
  return error == EACCES || error == EPERM;
}

// The reason the system would give for opening a file that stands under the name for writing.
int refusalOf(const FileStatus& old) {
  if (old.folder) return EISDIR;
  if (!old.regularFile) return EINVAL;
  return EACCES;
}

}  // namespace

ReplacingFile::ReplacingFile(FileLayer& files, std::string name) : files_(files), target_(std::move(name)) {}

ReplacingFile::~ReplacingFile() {
  giveUp();
}

bool ReplacingFile::create() {
  const std::optional<std::string> target = files_.resolve(target_);
  if (!target) return failed();
  target_ = *target;
  const FileStatus old = files_.status(target_);
  if (old.exists && !(old.regularFile && old.writable)) {
    error_ = refusalOf(old);
    return false;
  }
  // A new file in its place would leave the file's other names with the old bytes.
  if (old.exists && old.links > 1) return openInPlace();
  if (createBeside(old)) return true;
  return old.exists && refusesNewFiles(error_) && openInPlace();
}

bool ReplacingFile::createBeside(const FileStatus& old) {
  file_ = files_.createBeside(target_);
  if (!file_) return failed();
  open_ = true;
  // The owner goes first: giving a file away may clear the set-user and set-group bits of its permissions.
  if (old.exists && !(giveOwner(old) && files_.setPermissions(*file_, old.permissions))) {
    failed();
    giveUp();
    return false;
  }
  return true;
}

// A process that may not give the file away (EPERM) keeps it as its own, with the old group when it may set
// that alone, as it would for any file it makes.
bool ReplacingFile::giveOwner(const FileStatus& old) {
  if (files_.setOwner(*file_, old.owner, old.group)) return true;
  if (errno != EPERM) return false;
  return files_.setOwner(*file_, std::nullopt, old.group) || errno == EPERM;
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
    giveUp();
    return false;
  }
  return true;
}

bool ReplacingFile::write(std::span<const std::uint8_t> bytes) {
  if (!open_) return false;
  return files_.write(*file_, bytes) || failed();
}

bool ReplacingFile::close() {
  if (!open_) return false;
  open_ = false;
  complete_ = files_.close(*file_);
  return complete_ || failed();
}

bool ReplacingFile::replaceTarget() {
  if (!file_ || !complete_) return false;
  if (!inPlace_) {
    if (!files_.rename(file_->path, target_)) return failed();
    // Until the folder is on the disk a crash may bring the old file back; the new one is in place by now
    // all the same, so a failure is only told.
    if (!files_.syncFolder(target_)) folderSyncFailure_ = errno;
  }
  file_.reset();
  oldBytes_ = AllocatedBytes();
  return true;
}

bool ReplacingFile::failed() {
  error_ = errno;
  return false;
}

void ReplacingFile::giveUp() {
  if (!file_) return;
  if (inPlace_) {
    restore_ = putOldBytesBack();
  } else {
    if (open_) files_.close(*file_);
    files_.remove(file_->path);
  }
  open_ = false;
  complete_ = false;
  file_.reset();
}

RestoreReport ReplacingFile::putOldBytesBack() {
  if (rewriteOldBytes()) return RestoreReport{};
  RestoreReport report{false, errno, {}, 0};
  keepOldBytes(report);
  return report;
}

// True when the file holds the old bytes again and they are on the disk; errno tells the first step that
// failed.
bool ReplacingFile::rewriteOldBytes() {
  // A closed file is opened again: its handle went with the close, even a failed one.
  if (!open_) {
    file_ = files_.openInPlace(target_);
    if (!file_) return false;
  }
  const bool written = files_.truncate(*file_) && files_.write(*file_, oldBytes_.bytes());
  const int reason = errno;
  const bool closed = files_.close(*file_);
  if (!written) errno = reason;
  return written && closed;
}

// Old bytes that cannot go back go to a file of their own, from which the user can put them back by hand.
// A copy that may be incomplete is no copy to point at, so a failed one is removed.
void ReplacingFile::keepOldBytes(RestoreReport& report) {
  const std::optional<OpenFile> kept = files_.createInTemporaryFolder(target_);
  if (!kept) {
    report.keepReason = errno;
    return;
  }
  const bool written = files_.write(*kept, oldBytes_.bytes());
  const int reason = errno;
  const bool closed = files_.close(*kept);
  if (written && closed) {
    report.keptIn = kept->path;
    return;
  }
  report.keepReason = written ? errno : reason;
  files_.remove(kept->path);
}

}  // namespace snapshot
