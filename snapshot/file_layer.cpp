#include "snapshot/file_layer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

namespace snapshot {

namespace {

constexpr int kNameAttempts = 100;
// As many links as the system itself follows in one path before it calls them a loop.
constexpr int kLinkHops = 40;
// The bytes of a name that a file in the temporary folder takes from the file it stands for: enough to
// tell it, and short enough that the name stays within what a folder takes.
constexpr std::size_t kHintBytes = 64;
// The folder whose files a restart leaves alone, unlike /tmp, which may be memory or emptied at boot: a
// file kept there for the user outlasts a crash of the machine.
constexpr const char* kLastingTemporaryFolder = "/var/tmp";

// The folder part of a path, with its separator, or nothing for a name in the working folder. The
// temporary name is short and fixed in length, so a target name of any length still gets one.
std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The name of path's file, cut to kHintBytes without splitting a character in two.
std::string hintOf(const std::string& path) {
  std::string name = std::filesystem::path(path).filename().string();
  if (name.size() <= kHintBytes) return name;
  std::size_t cut = kHintBytes;
  while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
  return name.substr(0, cut);
}

std::string temporaryName(const std::string& folder, std::mt19937& draws) {
  char suffix[16];
  std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(draws()));
  return folder + ".snapshot-" + suffix + ".tmp";
}

class SystemFileLayer final : public FileLayer {
 public:
  std::optional<std::string> resolve(const std::string& path) override {
    namespace fs = std::filesystem;
    fs::path name(path);
    for (int hop = 0; hop < kLinkHops; ++hop) {
      std::error_code failure;
      // A name that cannot be looked at is returned as it is: writing it tells why.
      if (!fs::is_symlink(fs::symlink_status(name, failure))) return name.string();
      const fs::path to = fs::read_symlink(name, failure);
      if (failure) {
        errno = failure.value();
        return std::nullopt;
      }
      // A relative link is read from the folder the link is in.
      name = to.is_absolute() ? to : name.parent_path() / to;
    }
    errno = ELOOP;
    return std::nullopt;
  }

  FileStatus status(const std::string& path) override {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return FileStatus{};
    return FileStatus{true,
                      S_ISREG(info.st_mode),
                      S_ISDIR(info.st_mode),
                      ::access(path.c_str(), W_OK) == 0,
                      static_cast<unsigned>(info.st_mode & 07777),
                      static_cast<std::uint64_t>(info.st_nlink),
                      static_cast<std::uint32_t>(info.st_uid),
                      static_cast<std::uint32_t>(info.st_gid)};
  }

  std::optional<OpenFile> createBeside(const std::string& target) override {
    const std::string folder = folderOf(target);
    std::mt19937 draws(std::random_device{}());
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
      OpenFile file{-1, temporaryName(folder, draws)};
      // O_EXCL never opens a file that is there already; 0666 lets the umask decide, as for any new file.
      file.handle = ::open(file.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (file.handle >= 0) return file;
      if (errno != EEXIST) return std::nullopt;
    }
    return std::nullopt;
  }

  std::string temporaryFolder() override {
    const char* chosen = std::getenv("TMPDIR");
    return chosen != nullptr && *chosen != '\0' ? chosen : kLastingTemporaryFolder;
  }

  std::optional<OpenFile> createInTemporaryFolder(const std::string& hint) override {
    // The temporary folder is shared with every user: the file is made under a name no one could have
    // prepared, and only its owner may read it, as mkostemp makes every file (0600, which a umask can only
    // narrow).
    OpenFile file{-1, (std::filesystem::path(temporaryFolder()) / (hintOf(hint) + ".old-XXXXXX")).string()};
    file.handle = ::mkostemp(file.path.data(), O_CLOEXEC);
    if (file.handle < 0) return std::nullopt;
    return file;
  }

  std::optional<OpenFile> openInPlace(const std::string& path) override {
    // The name is resolved already; a link put there since is not followed.
    OpenFile file{::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW), path};
    if (file.handle < 0) return std::nullopt;
    struct stat info {};
    const bool known = ::fstat(file.handle, &info) == 0;
    if (!known || !S_ISREG(info.st_mode)) {
      const int reason = known ? EINVAL : errno;
      ::close(file.handle);
      errno = reason;
      return std::nullopt;
    }
    file.size = static_cast<std::uint64_t>(info.st_size);
    return file;
  }

  bool read(const OpenFile& file, std::span<std::uint8_t> bytes) override {
    off_t offset = 0;
    while (!bytes.empty()) {
      const ssize_t got = ::pread(file.handle, bytes.data(), bytes.size(), offset);
      if (got < 0 && errno == EINTR) continue;
      if (got == 0) errno = 0;  // the file grew shorter since it was opened
      if (got <= 0) return false;
      bytes = bytes.subspan(static_cast<std::size_t>(got));
      offset += got;
    }
    return true;
  }

  bool truncate(const OpenFile& file) override {
    return ::ftruncate(file.handle, 0) == 0 && ::lseek(file.handle, 0, SEEK_SET) == 0;
  }

  bool write(const OpenFile& file, std::span<const std::uint8_t> bytes) override {
    while (!bytes.empty()) {
      const ssize_t written = ::write(file.handle, bytes.data(), bytes.size());
      if (written < 0 && errno == EINTR) continue;
      // A write that takes nothing and gives no reason is a device that stopped taking bytes.
      if (written == 0) errno = EIO;
      if (written <= 0) return false;
      bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
  }

  bool setPermissions(const OpenFile& file, unsigned permissions) override {
    return ::fchmod(file.handle, static_cast<mode_t>(permissions)) == 0;
  }

  bool setOwner(const OpenFile& file, std::optional<std::uint32_t> owner, std::uint32_t group) override {
    return ::fchown(file.handle, owner ? static_cast<uid_t>(*owner) : static_cast<uid_t>(-1),
                    static_cast<gid_t>(group)) == 0;
  }

  bool close(const OpenFile& file) override {
    // The reason of a failed sync is the one that matters: the bytes are not known to be on the disk.
    const bool synced = ::fsync(file.handle) == 0;
    const int reason = errno;
    const bool closed = ::close(file.handle) == 0;
    if (!synced) errno = reason;
    return synced && closed;
  }

  bool rename(const std::string& from, const std::string& to) override {
    return ::rename(from.c_str(), to.c_str()) == 0;
  }

  bool remove(const std::string& path) override { return ::unlink(path.c_str()) == 0; }

  bool syncFolder(const std::string& path) override {
    const std::string folder = folderOf(path);
    const int handle = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0) return false;
    // A file system that cannot sync a folder (EINVAL) keeps no names of its own to put on the disk.
    const bool synced = ::fsync(handle) == 0 || errno == EINVAL;
    const int reason = errno;
    ::close(handle);
    errno = reason;
    return synced;
  }
};

}  // namespace

FileLayer& systemFileLayer() {
  static SystemFileLayer layer;
  return layer;
}

}  // namespace snapshot
