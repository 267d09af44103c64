// The few file operations the snapshot writers need, behind an interface so that every failure path can
// be reached in a test through a layer that fails on purpose. A call that fails leaves the system's reason
// in errno, or 0 there when it has none to give.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace snapshot {

struct FileStatus {
  bool exists = false;
  bool regularFile = false;
  bool folder = false;
  bool writable = false;     // by this process
  unsigned permissions = 0;  // the permission bits, when it exists
  std::uint64_t links = 0;   // the names the file has
  std::uint32_t owner = 0;   // the user and the group the file belongs to
  std::uint32_t group = 0;
};

// An open file made by createBeside or opened by openInPlace.
struct OpenFile {
  int handle = -1;
  std::string path;
  std::uint64_t size = 0;  // the bytes a file opened in place held
};

class FileLayer {
 public:
  virtual ~FileLayer() = default;

  // The name of the file that path names, through every symbolic link on the way: the path itself when it
  // is no link, the name a dangling link points at; none when the links go round or cannot be read.
  virtual std::optional<std::string> resolve(const std::string& path) = 0;
  virtual FileStatus status(const std::string& path) = 0;
  // A new, empty file open for writing in the folder of target, under a name no other file has, with the
  // permissions a newly created file gets; none when it cannot be made.
  virtual std::optional<OpenFile> createBeside(const std::string& target) = 0;
  // The folder createInTemporaryFolder makes its files in: TMPDIR when it is set, else the system's folder
  // for temporary files that a restart keeps.
  virtual std::string temporaryFolder() = 0;
  // A new, empty file open for writing in temporaryFolder(), readable by its owner alone, under a name no
  // other file has that begins with the name of hint's file; none when it cannot be made.
  virtual std::optional<OpenFile> createInTemporaryFolder(const std::string& hint) = 0;
  // The regular file at path, open to be read and written from its start, with its size.
  virtual std::optional<OpenFile> openInPlace(const std::string& path) = 0;
  // Reads bytes.size() bytes from the start of the file, or fails.
  virtual bool read(const OpenFile& file, std::span<std::uint8_t> bytes) = 0;
  // Empties the file; the next write goes to its start.
  virtual bool truncate(const OpenFile& file) = 0;
  // Writes every byte or fails.
  virtual bool write(const OpenFile& file, std::span<const std::uint8_t> bytes) = 0;
  virtual bool setPermissions(const OpenFile& file, unsigned permissions) = 0;
  // Gives the file to the owner and the group; no owner changes the group alone.
  virtual bool setOwner(const OpenFile& file, std::optional<std::uint32_t> owner, std::uint32_t group) = 0;
  // Puts the written bytes on the disk, then closes the file; the handle is gone even when it fails.
  virtual bool close(const OpenFile& file) = 0;
  // Replaces to by from in one step, or leaves both as they were.
  virtual bool rename(const std::string& from, const std::string& to) = 0;
  virtual bool remove(const std::string& path) = 0;
  // Puts the names in the folder of path on the disk, so that a file made or renamed there stays so after
  // a crash.
  virtual bool syncFolder(const std::string& path) = 0;
};

// The layer over the system's files.
FileLayer& systemFileLayer();

}  // namespace snapshot
