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
  if (!copyOldBytes()) {
    // The reason is the copy's, and restore() tells it; a folder's refusal before it is no reason now.
    error_ = 0;
    files_.close(*file_);
    file_.reset();
    oldBytes_ = AllocatedBytes();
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

// A disk that fails the save may fail the rewrite of the old bytes as well: the copy, whole and on the
// disk, is what is left of them then. Its bytes are not enough: until its folder is synced a crash may take
// its name, and the bytes with it. One that may be incomplete or lost is no copy to point at, so a failed
// one is removed.
bool ReplacingFile::copyOldBytes() {
  const std::optional<OpenFile> copy = files_.createInTemporaryFolder(target_);
  if (!copy) return notCopied(errno);
  const bool written = files_.write(*copy, oldBytes_.bytes());
  const int reason = errno;
  const bool closed = files_.close(*copy);
  if (written && closed && files_.syncFolder(copy->path)) {
    copy_ = copy->path;
    return true;
  }
  const int failure = written ? errno : reason;
  files_.remove(copy->path);
  return notCopied(failure);
}

bool ReplacingFile::notCopied(int reason) {
  restore_ = RestoreReport{RestoreReport::Outcome::kNotCopied, reason, {}, files_.temporaryFolder()};
  return false;
}

void ReplacingFile::removeCopy() {
  if (!copy_.empty()) files_.remove(copy_);
  copy_.clear();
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
  removeCopy();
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

// The copy is removed once the file holds the old bytes on the disk again; until then the user can put them
// back from it by hand.
RestoreReport ReplacingFile::putOldBytesBack() {
  bool written = false;
  if (rewriteOldBytes(written)) {
    removeCopy();
    return RestoreReport{};
  }
  const RestoreReport::Outcome outcome =
      written ? RestoreReport::Outcome::kNotSynced : RestoreReport::Outcome::kNotPutBack;
  return RestoreReport{outcome, errno, std::exchange(copy_, std::string()), {}};
}

// True when the file holds the old bytes again and they are on the disk; written tells whether every byte
// went in, and errno the first step that failed.
bool ReplacingFile::rewriteOldBytes(bool& written) {
  // A closed file is opened again: its handle went with the close, even a failed one.
  if (!open_) {
    file_ = files_.openInPlace(target_);
    if (!file_) return false;
  }
  written = files_.truncate(*file_) && files_.write(*file_, oldBytes_.bytes());
  const int reason = errno;
  const bool closed = files_.close(*file_);
  if (!written) errno = reason;
  return written && closed;
}

}  // namespace snapshot
