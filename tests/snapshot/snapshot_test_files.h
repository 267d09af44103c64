// Test helpers: a scratch folder, whole-file reads, and a file layer that fails on purpose.
#pragma once

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "snapshot/file_layer.h"

namespace snapshot_testing {

using Bytes = std::vector<std::uint8_t>;

// A fresh folder under the system's temporary folder, removed with everything in it.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::mt19937 draws(std::random_device{}());
    path_ = std::filesystem::temp_directory_path() / ("velmaric-snapshot-" + std::to_string(draws()));
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  std::string path() const { return path_.string(); }
  std::string file(const std::string& name) const { return (path_ / name).string(); }
  // Names of everything in the folder, sorted.
  std::vector<std::string> names() const {
    std::vector<std::string> result;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
      result.push_back(entry.path().filename().string());
    }
    std::sort(result.begin(), result.end());
    return result;
  }
  // Everything in the folder and the folders within it, as paths from the folder, sorted.
  std::vector<std::string> everything() const {
    std::vector<std::string> result;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path_)) {
      result.push_back(entry.path().lexically_relative(path_).string());
    }
    std::sort(result.begin(), result.end());
    return result;
  }

 private:
  std::filesystem::path path_;
};

// The temporary folder of the process (TMPDIR) is the given one while this lives; none unsets it.
class TemporaryFolderOverride {
 public:
  explicit TemporaryFolderOverride(const std::optional<std::string>& folder) {
    if (const char* before = std::getenv("TMPDIR")) before_ = before;
    if (folder) {
      ::setenv("TMPDIR", folder->c_str(), 1);
    } else {
      ::unsetenv("TMPDIR");
    }
  }
  ~TemporaryFolderOverride() {
    if (before_) {
      ::setenv("TMPDIR", before_->c_str(), 1);
    } else {
      ::unsetenv("TMPDIR");
    }
  }
  TemporaryFolderOverride(const TemporaryFolderOverride&) = delete;
  TemporaryFolderOverride& operator=(const TemporaryFolderOverride&) = delete;

 private:
  std::optional<std::string> before_;
};

inline Bytes readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::string& path, const Bytes& bytes, unsigned permissions) {
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  ::chmod(path.c_str(), permissions);
}

inline unsigned permissionsOf(const std::string& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info.st_mode & 07777;
}

// The system's files, with chosen calls failing. A failing write first writes half of its bytes, so a
// partly written file exists when the failure is reported; a failing truncation first empties the file; a
// failing close still closes the handle. A failure gives the reason it is made with (errno 0, no reason,
// unless told). The layer can also stand for folders that refuse every new file, as a read-only folder
// refuses a user without rights there, and for read-only files, which the system never refuses root (the
// system's own refusals are met by cases run as another user, unprivileged_run.h). It writes down every
// call on the files it takes, in order, and the files it made in the temporary folder.
class FailingFileLayer final : public snapshot::FileLayer {
 public:
  enum class Operation {
    kNone,
    kCreate,
    kKeep,  // a file in the temporary folder
    kOpenInPlace,
    kRead,
    kTruncate,
    kWrite,
    kPermissions,
    kOwner,
    kClose,
    kRename,
    kSyncFolder
  };
  // The files whose writes, closes and folder syncs a failure is counted over: those of the save, or the
  // copies of old bytes in the temporary folder.
  enum class Files { kSaved, kKept };

  struct Failure {
    Operation operation;
    int call;  // 1-based, among the calls of the operation on those files
    int error = 0;
    bool persistent = false;  // every call from that one on fails too
    Files files = Files::kSaved;
  };

  FailingFileLayer(Operation operation, int call) {
    if (operation != Operation::kNone) fail(Failure{operation, call});
  }

  void fail(const Failure& failure) { failures_.push_back(Rule{failure, 0}); }
  void refuseNewFiles() { refusesNewFiles_ = true; }
  void presentAsReadOnly(const std::string& path) { readOnly_.push_back(path); }
  const std::vector<std::string>& calls() const { return calls_; }
  const std::vector<std::string>& kept() const { return kept_; }

  std::optional<std::string> resolve(const std::string& path) override {
    calls_.push_back("resolve");
    return real().resolve(path);
  }
  snapshot::FileStatus status(const std::string& path) override {
    calls_.push_back("status");
    snapshot::FileStatus status = real().status(path);
    if (std::find(readOnly_.begin(), readOnly_.end(), path) != readOnly_.end()) status.writable = false;
    return status;
  }
  std::optional<snapshot::OpenFile> createBeside(const std::string& target) override {
    calls_.push_back("createBeside");
    if (refusesNewFiles_) {
      errno = EACCES;
      return std::nullopt;
    }
    if (fails(Operation::kCreate, Files::kSaved)) return std::nullopt;
    return real().createBeside(target);
  }
  std::string temporaryFolder() override { return real().temporaryFolder(); }
  std::optional<snapshot::OpenFile> createInTemporaryFolder(const std::string& hint) override {
    calls_.push_back("createInTemporaryFolder");
    if (fails(Operation::kKeep, Files::kKept)) return std::nullopt;
    std::optional<snapshot::OpenFile> file = real().createInTemporaryFolder(hint);
    if (file) kept_.push_back(file->path);
    return file;
  }
  std::optional<snapshot::OpenFile> openInPlace(const std::string& path) override {
    calls_.push_back("openInPlace");
    if (fails(Operation::kOpenInPlace, Files::kSaved)) return std::nullopt;
    return real().openInPlace(path);
  }
  bool read(const snapshot::OpenFile& file, std::span<std::uint8_t> bytes) override {
    calls_.push_back("read");
    return !fails(Operation::kRead, Files::kSaved) && real().read(file, bytes);
  }
  bool truncate(const snapshot::OpenFile& file) override {
    calls_.push_back("truncate");
    const bool emptied = real().truncate(file);
    return !fails(Operation::kTruncate, Files::kSaved) && emptied;
  }
  bool write(const snapshot::OpenFile& file, std::span<const std::uint8_t> bytes) override {
    calls_.push_back("write " + std::to_string(bytes.size()));
    if (fails(Operation::kWrite, filesOf(file))) {
      const int reason = errno;
      real().write(file, bytes.first(bytes.size() / 2));
      errno = reason;
      return false;
    }
    return real().write(file, bytes);
  }
  bool setPermissions(const snapshot::OpenFile& file, unsigned permissions) override {
    char octal[8];
    std::snprintf(octal, sizeof octal, "%04o", permissions);
    calls_.push_back(std::string("setPermissions ") + octal);
    return !fails(Operation::kPermissions, Files::kSaved) && real().setPermissions(file, permissions);
  }
  bool setOwner(const snapshot::OpenFile& file, std::optional<std::uint32_t> owner,
                std::uint32_t group) override {
    calls_.push_back("setOwner " + (owner ? std::to_string(*owner) : std::string("-")) + ":" +
                     std::to_string(group));
    return !fails(Operation::kOwner, Files::kSaved) && real().setOwner(file, owner, group);
  }
  bool close(const snapshot::OpenFile& file) override {
    calls_.push_back("close");
    const bool closed = real().close(file);
    return !fails(Operation::kClose, filesOf(file)) && closed;
  }
  bool rename(const std::string& from, const std::string& to) override {
    calls_.push_back("rename");
    return !fails(Operation::kRename, Files::kSaved) && real().rename(from, to);
  }
  bool remove(const std::string& path) override {
    calls_.push_back("remove");
    return real().remove(path);
  }
  bool syncFolder(const std::string& path) override {
    calls_.push_back("syncFolder " + path);
    return !fails(Operation::kSyncFolder, filesOf(path)) && real().syncFolder(path);
  }

 private:
  struct Rule {
    Failure failure;
    int calls;
  };

  static snapshot::FileLayer& real() { return snapshot::systemFileLayer(); }
  Files filesOf(const std::string& path) const {
    return std::find(kept_.begin(), kept_.end(), path) != kept_.end() ? Files::kKept : Files::kSaved;
  }
  Files filesOf(const snapshot::OpenFile& file) const { return filesOf(file.path); }
  // Counts the call in every rule it is for; the first rule it breaks gives its reason.
  bool fails(Operation operation, Files files) {
    const Rule* broken = nullptr;
    for (Rule& rule : failures_) {
      if (rule.failure.operation != operation || rule.failure.files != files) continue;
      ++rule.calls;
      const bool hit =
          rule.calls == rule.failure.call || (rule.failure.persistent && rule.calls > rule.failure.call);
      if (hit && broken == nullptr) broken = &rule;
    }
    if (broken == nullptr) return false;
    errno = broken->failure.error;
    return true;
  }

  std::vector<Rule> failures_;
  bool refusesNewFiles_ = false;
  std::vector<std::string> readOnly_;
  std::vector<std::string> kept_;
  std::vector<std::string> calls_;
};

}  // namespace snapshot_testing
