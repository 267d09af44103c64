// The system's file layer: what it gives the saves besides the plain calls of the system (owners, the
// temporary folder, folder syncs).
#include "snapshot/file_layer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/snapshot/snapshot_test_files.h"
#include "tests/snapshot/unprivileged_run.h"

namespace {

using snapshot::FileLayer;
using snapshot::OpenFile;
using snapshot_testing::Bytes;

FileLayer& files() {
  return snapshot::systemFileLayer();
}

TEST(SystemFileLayer, StatusGivesTheOwnerTheGroupAndWhetherItIsAFolder) {
  if (!snapshot_testing::runningAsRoot()) GTEST_SKIP() << snapshot_testing::kNeedsRoot;
  const snapshot_testing::ScratchFolder folder;
  const std::string file = folder.file("f");
  snapshot_testing::writeFile(file, Bytes{1, 2, 3}, 0640);
  ASSERT_EQ(::chown(file.c_str(), 4321, 8765), 0);
  const snapshot::FileStatus status = files().status(file);
  EXPECT_TRUE(status.exists);
  EXPECT_TRUE(status.regularFile);
  EXPECT_FALSE(status.folder);
  EXPECT_EQ(status.permissions, 0640u);
  EXPECT_EQ(status.links, 1u);
  EXPECT_EQ(status.owner, 4321u);
  EXPECT_EQ(status.group, 8765u);
  const snapshot::FileStatus folderStatus = files().status(folder.path());
  EXPECT_TRUE(folderStatus.folder);
  EXPECT_FALSE(folderStatus.regularFile);
}

// Run as root, who may give a file to anyone.
TEST(SystemFileLayer, SetOwnerGivesTheFileAwayOrChangesItsGroupAlone) {
  if (!snapshot_testing::runningAsRoot()) GTEST_SKIP() << snapshot_testing::kNeedsRoot;
  const snapshot_testing::ScratchFolder folder;
  std::optional<OpenFile> file = files().createBeside(folder.file("f"));
  ASSERT_TRUE(file.has_value());
  struct stat info {};
  ASSERT_TRUE(files().setOwner(*file, 4321, 8765));
  ASSERT_EQ(::fstat(file->handle, &info), 0);
  EXPECT_EQ(info.st_uid, 4321u);
  EXPECT_EQ(info.st_gid, 8765u);
  ASSERT_TRUE(files().setOwner(*file, std::nullopt, 99));
  ASSERT_EQ(::fstat(file->handle, &info), 0);
  EXPECT_EQ(info.st_uid, 4321u);
  EXPECT_EQ(info.st_gid, 99u);
  EXPECT_TRUE(files().close(*file));
}

// Whether this process may write a file is the system's answer for its user: root may write any file, so
// the case runs as a user the system refuses. A file in a read-only folder may be written all the same.
TEST(SystemFileLayer, StatusSaysWhetherThisUserMayWriteTheFile) {
  const std::string seen = snapshot_testing::runUnprivileged([] {
    const snapshot_testing::ScratchFolder folder;
    snapshot_testing::writeFile(folder.file("mine"), Bytes{1}, 0644);
    snapshot_testing::writeFile(folder.file("read-only"), Bytes{1}, 0444);
    const std::string sealed = folder.file("sealed");
    std::filesystem::create_directory(sealed);
    snapshot_testing::writeFile(sealed + "/inside", Bytes{1}, 0644);
    ::chmod(sealed.c_str(), 0555);
    std::string report;
    for (const std::string& path :
         {folder.file("mine"), folder.file("read-only"), sealed + "/inside", sealed}) {
      const bool writable = files().status(path).writable;
      report += std::filesystem::path(path).filename().string() + (writable ? " writable\n" : " read-only\n");
    }
    ::chmod(sealed.c_str(), 0755);  // for the folder's removal
    return report;
  });
  EXPECT_EQ(seen, "mine writable\nread-only read-only\ninside writable\nsealed read-only\n");
}

// A copy kept for the user must outlast a restart, which may empty /tmp.
TEST(SystemFileLayer, TheTemporaryFolderIsTmpdirWhenSetElseTheOneARestartKeeps) {
  const snapshot_testing::ScratchFolder chosen;
  const std::pair<std::optional<std::string>, std::string> cases[] = {
      {chosen.path(), chosen.path()},
      {std::nullopt, "/var/tmp"},
      {"", "/var/tmp"},
  };
  for (const auto& [tmpdir, folder] : cases) {
    SCOPED_TRACE(tmpdir ? "TMPDIR=" + *tmpdir : std::string("no TMPDIR"));
    const snapshot_testing::TemporaryFolderOverride override(tmpdir);
    EXPECT_EQ(files().temporaryFolder(), folder);
  }
}

TEST(SystemFileLayer, AFileInTheTemporaryFolderIsNewReadableByItsOwnerAloneAndNamedAfterItsHint) {
  const snapshot_testing::ScratchFolder temporary;
  const snapshot_testing::TemporaryFolderOverride override(temporary.path());
  // 63 letters and a two-byte letter that the cut at 64 bytes would split.
  const std::string longName = std::string(63, 'a') + "\xc3\xa9" + "tail.bmp";
  const std::pair<std::string, std::string> cases[] = {
      {"/some/folder/picture.bmp", "picture.bmp.old-"},
      {"picture.pcx", "picture.pcx.old-"},
      {"/x/" + longName, std::string(63, 'a') + ".old-"},
  };
  std::vector<std::string> made;
  for (const auto& [hint, prefix] : cases) {
    SCOPED_TRACE(hint);
    std::optional<OpenFile> file = files().createInTemporaryFolder(hint);
    ASSERT_TRUE(file.has_value());
    const std::string name = std::filesystem::path(file->path).filename().string();
    EXPECT_EQ(std::filesystem::path(file->path).parent_path(), std::filesystem::path(temporary.path()));
    EXPECT_EQ(name.substr(0, prefix.size()), prefix);
    EXPECT_EQ(name.size(), prefix.size() + 6);
    const Bytes bytes{'k', 'e', 'p', 't'};
    EXPECT_TRUE(files().write(*file, bytes));
    EXPECT_TRUE(files().close(*file));
    EXPECT_EQ(snapshot_testing::readFile(file->path), bytes);
    EXPECT_EQ(snapshot_testing::permissionsOf(file->path), 0600u);
    made.push_back(name);
  }
  // Two files made for the same hint do not meet.
  std::optional<OpenFile> again = files().createInTemporaryFolder("picture.bmp");
  ASSERT_TRUE(again.has_value());
  EXPECT_TRUE(files().close(*again));
  made.push_back(std::filesystem::path(again->path).filename().string());
  std::sort(made.begin(), made.end());
  EXPECT_EQ(temporary.names(), made);
}

TEST(SystemFileLayer, NoTemporaryFolderGivesNoFileAndTheReason) {
  const snapshot_testing::ScratchFolder temporary;
  const snapshot_testing::TemporaryFolderOverride override(temporary.file("missing"));
  errno = 0;
  EXPECT_FALSE(files().createInTemporaryFolder("picture.bmp").has_value());
  EXPECT_NE(errno, 0);
}

TEST(SystemFileLayer, SyncFolderSyncsTheFolderOfThePathOrSaysWhyNot) {
  const snapshot_testing::ScratchFolder folder;
  EXPECT_TRUE(files().syncFolder(folder.file("not-there-yet.bmp")));
  // A bare name is in the working folder.
  EXPECT_TRUE(files().syncFolder("picture.bmp"));
  errno = 0;
  EXPECT_FALSE(files().syncFolder(folder.file("missing/picture.bmp")));
  EXPECT_EQ(errno, ENOENT);
  const std::string file = folder.file("file");
  snapshot_testing::writeFile(file, Bytes{1}, 0644);
  errno = 0;
  EXPECT_FALSE(files().syncFolder(file + "/picture.bmp"));
  EXPECT_EQ(errno, ENOTDIR);
}

}  // namespace
