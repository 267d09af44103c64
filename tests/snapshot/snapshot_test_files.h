// Test helpers: a scratch folder, whole-file reads, and a file layer that fails on purpose.
#pragma once

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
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

// The system's files, with the k-th call (1-based) of one operation failing. A failing write first
// writes half of its bytes, so a partly written file exists when the failure is reported; a failing
// close still closes the handle. A failure made here has no system reason (errno 0). The layer can also
// stand for folders that refuse every new file, as a read-only folder refuses a user without rights
// there (the tests run as root, whom the system never refuses).
class FailingFileLayer final : public snapshot::FileLayer {
 public:
  enum class Operation {
    kNone,
    kCreate,
    kOpenInPlace,
    kRead,
    kTruncate,
    kWrite,
    kPermissions,
    kClose,
    kRename
  };

  FailingFileLayer(Operation operation, int call) : operation_(operation), call_(call) {}

  void refuseNewFiles() { refusesNewFiles_ = true; }

  std::optional<std::string> resolve(const std::string& path) override { return real().resolve(path); }
  snapshot::FileStatus status(const std::string& path) override { return real().status(path); }
  std::optional<snapshot::OpenFile> createBeside(const std::string& target) override {
    if (refusesNewFiles_) {
      errno = EACCES;
      return std::nullopt;
    }
    if (fails(Operation::kCreate)) return std::nullopt;
    return real().createBeside(target);
  }
  std::optional<snapshot::OpenFile> openInPlace(const std::string& path) override {
    if (fails(Operation::kOpenInPlace)) return std::nullopt;
    return real().openInPlace(path);
  }
  bool read(const snapshot::OpenFile& file, std::span<std::uint8_t> bytes) override {
    return !fails(Operation::kRead) && real().read(file, bytes);
  }
  // A failing truncation empties the file first, so that the old bytes must be put back.
  bool truncate(const snapshot::OpenFile& file) override {
    const bool emptied = real().truncate(file);
    return !fails(Operation::kTruncate) && emptied;
  }
  bool write(const snapshot::OpenFile& file, std::span<const std::uint8_t> bytes) override {
    if (fails(Operation::kWrite)) {
      real().write(file, bytes.first(bytes.size() / 2));
      return false;
    }
    return real().write(file, bytes);
  }
  bool setPermissions(const snapshot::OpenFile& file, unsigned permissions) override {
    return !fails(Operation::kPermissions) && real().setPermissions(file, permissions);
  }
  bool close(const snapshot::OpenFile& file) override {
    const bool closed = real().close(file);
    return !fails(Operation::kClose) && closed;
  }
  bool rename(const std::string& from, const std::string& to) override {
    return !fails(Operation::kRename) && real().rename(from, to);
  }
  bool remove(const std::string& path) override { return real().remove(path); }

 private:
  static snapshot::FileLayer& real() { return snapshot::systemFileLayer(); }
  bool fails(Operation operation) {
    if (operation != operation_ || ++calls_ != call_) return false;
    errno = 0;
    return true;
  }

  Operation operation_;
  int call_;
  int calls_ = 0;
  bool refusesNewFiles_ = false;
};

}  // namespace snapshot_testing
