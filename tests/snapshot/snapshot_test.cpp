// The snapshot command on the scripted host: the save dialog, the capture before it, the file kinds, and
// every failure with the user's old file kept byte for byte.
#include "snapshot/snapshot.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <system_error>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/allocation.h"
#include "snapshot/bitmap_file.h"
#include "snapshot/bitmap_format.h"
#include "snapshot/pcx_format.h"
#include "tests/snapshot/snapshot_test_files.h"
#include "tests/snapshot/unprivileged_run.h"
#include "tests/support/message_recorder.h"
#include "tests/support/scripted_host.h"

namespace {

using platform::Message;
using platform::rgb;
using platform::Window;
using snapshot::SnapshotKind;
using snapshot_testing::Bytes;
using snapshot_testing::FailingFileLayer;
using snapshot_testing::readFile;
using Operation = FailingFileLayer::Operation;

const Bytes kOldFile = {'o', 'l', 'd', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'};
constexpr unsigned kOldPermissions = 0640;

TEST(SnapshotKind, ExtensionOfTheChosenName) {
  const std::pair<const char*, SnapshotKind> cases[] = {
      {".bmp", SnapshotKind::kNone},      {"bmp", SnapshotKind::kNone},
      {"A.BmP", SnapshotKind::kBitmap},   {"x.jpg.bmp", SnapshotKind::kBitmap},
      {"a.PCX", SnapshotKind::kPcx},      {"x.jpg", SnapshotKind::kNone},
      {".pcx", SnapshotKind::kNone},      {"", SnapshotKind::kNone},
      {"/tmp/a.pcx", SnapshotKind::kPcx}, {"picture.bmp.txt", SnapshotKind::kNone},
  };
  for (const auto& [name, kind] : cases) EXPECT_EQ(snapshot::snapshotKindOf(name), kind) << name;
}

// A window whose paints fill their clip with paintColour; the picture itself is set on the surface. The
// copies of old bytes that saves in place make go to a temporary folder of the test's own.
class SnapshotTest : public testing::Test {
 protected:
  explicit SnapshotTest(platform::Size size = platform::Size{3, 2})
      : host([this](Window& w, const Message& m) { return procedure(w, m); }, size) {}

  void SetUp() override {
    // Open to every user, as the system's temporary folders are, for the cases run as another user.
    std::filesystem::permissions(temporary.path(),
                                 std::filesystem::perms::all | std::filesystem::perms::sticky_bit);
    host.setFailureHandler([this](const std::string& what) { failures.push_back(what); });
    ASSERT_TRUE(host.create());
    host.paint();
    host.allowMessageBoxes();
    platform::Surface& s = host.surface();
    if (s.width() == 3 && s.height() == 2) {
      s.setPixel(0, 0, rgb(255, 0, 0));
      s.setPixel(1, 0, rgb(0, 0, 0));
      s.setPixel(2, 1, rgb(0x12, 0x34, 0x56));
    }
  }
  void TearDown() override {
    EXPECT_EQ(failures, std::vector<std::string>{});
    expectNoCopyLeft();
  }

  std::intptr_t procedure(Window& window, const Message& message) {
    if (message.type != Message::Type::kPaint) return window.defaultProcedure(message);
    platform::DeviceContext dc = window.beginPaint();
    dc.fillRect(dc.clip().bounds(), platform::Brush::solid(paintColour));
    window.endPaint(dc);
    return 0;
  }

  snapshot::CapturedPicture picture() const {
    snapshot::CapturedPicture p;
    p.pixels = host.surface();
    return p;
  }
  // "caption|text" of every box shown.
  std::vector<std::string> shown() const {
    std::vector<std::string> result;
    for (std::size_t i = 0; i < host.messageBoxes().size(); ++i) {
      result.push_back(host.messageBoxCaption(i) + "|" + host.messageBoxes()[i].text);
    }
    return result;
  }
  int snapshotTo(const std::string& name, snapshot::FileLayer& files = snapshot::systemFileLayer()) {
    host.expectSaveDialog(name);
    return snapshot::MakeSnapshot(host, files);
  }
  void keepOldFile(const std::string& path) { snapshot_testing::writeFile(path, kOldFile, kOldPermissions); }
  // A save that leaves its file whole, or with its old bytes back on the disk, leaves no copy of them. What
  // a case left is removed, so that the next case shows its own.
  void expectNoCopyLeft() {
    EXPECT_EQ(temporary.names(), std::vector<std::string>{}) << "in the temporary folder";
    for (const std::string& name : temporary.names()) std::filesystem::remove_all(temporary.file(name));
  }

  platform::Color paintColour = rgb(0, 0, 255);
  platform::ScriptedHost host;
  std::vector<std::string> failures;
  snapshot_testing::ScratchFolder folder;
  // Made before TMPDIR names it, so that it is not inside itself.
  snapshot_testing::ScratchFolder temporary;
  snapshot_testing::TemporaryFolderOverride temporaryFolder{temporary.path()};
};

TEST_F(SnapshotTest, SaveDialogAsksForTheSnapshotFileName) {
  host.expectSaveDialog(std::nullopt);
  EXPECT_EQ(snapshot::MakeSnapshot(host), 1);
  ASSERT_EQ(host.saveRequests().size(), 1u);
  const platform::SaveFileRequest& request = host.saveRequests()[0];
  EXPECT_EQ(request.title, "Snapshot File Name");
  ASSERT_EQ(request.filters.size(), 2u);
  EXPECT_EQ(request.filters[0].name, "Bitmap Files (*.bmp)");
  EXPECT_EQ(request.filters[0].pattern, "*.bmp");
  EXPECT_EQ(request.filters[1].name, "PCX Files (*.pcx)");
  EXPECT_EQ(request.filters[1].pattern, "*.pcx");
  EXPECT_EQ(request.selectedFilter, 0u);
  EXPECT_EQ(request.defaultExtension, "bmp");
  EXPECT_EQ(request.initialName, "");
  EXPECT_TRUE(request.promptOverwrite);
  // Cancelled: nothing written, nothing shown.
  EXPECT_EQ(folder.names(), std::vector<std::string>{});
  EXPECT_EQ(shown(), std::vector<std::string>{});
}

TEST_F(SnapshotTest, ANameWithoutExtensionGetsBmpAndTheBitmapOfTheWindow) {
  EXPECT_EQ(snapshotTo(folder.file("picture")), 1);
  EXPECT_EQ(folder.names(), std::vector<std::string>{"picture.bmp"});
  EXPECT_EQ(readFile(folder.file("picture.bmp")), snapshot::bitmapFileBytes(picture()));
  EXPECT_EQ(shown(), std::vector<std::string>{});
}

TEST_F(SnapshotTest, PcxInAnyCaseWritesTheTwoColourFile) {
  EXPECT_EQ(snapshotTo(folder.file("shot.PcX")), 1);
  EXPECT_EQ(readFile(folder.file("shot.PcX")), snapshot::pcxFileBytes(picture()));
  EXPECT_EQ(shown(), std::vector<std::string>{});
}

TEST_F(SnapshotTest, AnotherExtensionWritesNothingAndSaysWhichEndingsAreWritten) {
  for (const std::string& name :
       {folder.file("x.png"), folder.file("shot.jpg"), folder.file("picture.bmp.txt"), std::string("a.b")}) {
    host.clearMessageBoxes();
    EXPECT_EQ(snapshotTo(name), 1);
    EXPECT_EQ(shown(), std::vector<std::string>{"About Bitmap|Snapshot file is not created\n" + name +
                                                ": the name must end in .bmp or .pcx"});
  }
  EXPECT_EQ(folder.names(), std::vector<std::string>{});
}

TEST_F(SnapshotTest, ThePictureIsTakenBeforeTheDialogAndPutBackAfterIt) {
  const snapshot::CapturedPicture before = picture();
  // The paint pending when the dialog opens runs inside it and paints the window blue.
  host.invalidateAll(false);
  host.expectSaveDialog(folder.file("before.bmp"));
  EXPECT_EQ(snapshot::MakeSnapshot(host), 1);
  EXPECT_EQ(host.paintCount(), 2);  // the paint after creation and the one during the dialog
  EXPECT_EQ(readFile(folder.file("before.bmp")), snapshot::bitmapFileBytes(before));
  EXPECT_EQ(host.surface(), before.pixels);
}

TEST_F(SnapshotTest, ANewFileKeepsThePermissionsOfTheOneItReplaces) {
  const std::string target = folder.file("old.bmp");
  keepOldFile(target);
  ASSERT_EQ(snapshot_testing::permissionsOf(target), kOldPermissions);
  EXPECT_EQ(snapshotTo(target), 1);
  EXPECT_EQ(readFile(target), snapshot::bitmapFileBytes(picture()));
  EXPECT_EQ(snapshot_testing::permissionsOf(target), kOldPermissions);
  EXPECT_EQ(folder.names(), std::vector<std::string>{"old.bmp"});

  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(snapshotTo(folder.file("fresh.pcx")), 1);
  EXPECT_EQ(snapshot_testing::permissionsOf(folder.file("fresh.pcx")), 0666u & ~static_cast<unsigned>(mask));
}

TEST_F(SnapshotTest, AFileNameLongerThanAnyFixedBufferIsUsedWhole) {
  const std::string longFolder = folder.file(std::string(200, 'f'));
  ASSERT_EQ(::mkdir(longFolder.c_str(), 0755), 0);
  const std::string name = longFolder + "/" + std::string(150, 'n') + ".bmp";
  ASSERT_GT(name.size(), 256u + 100u);
  EXPECT_EQ(snapshotTo(name), 1);
  EXPECT_EQ(readFile(name), snapshot::bitmapFileBytes(picture()));
}

TEST_F(SnapshotTest, AFolderUnderTheChosenNameIsNotReplaced) {
  const std::string target = folder.file("taken.bmp");
  ASSERT_EQ(::mkdir(target.c_str(), 0755), 0);
  EXPECT_EQ(snapshotTo(target), 1);
  EXPECT_EQ(shown(),
            (std::vector<std::string>{"About Bitmap|CreateFile ERROR!\n" + target + ": Is a directory",
                                      "About Bitmap|Bitmap file is not created"}));
  EXPECT_EQ(folder.names(), std::vector<std::string>{"taken.bmp"});
}

// What a symbolic link holds; empty for anything else.
std::string linkText(const std::string& path) {
  std::error_code notALink;
  return std::filesystem::read_symlink(path, notALink).string();
}

TEST_F(SnapshotTest, ANameTheSystemCannotCreateIsShownWithTheSystemsReason) {
  const std::string missing = folder.file("missing/x");
  const std::string loop = folder.file("loop");
  std::filesystem::create_symlink("loop.bmp", loop + ".bmp");
  std::filesystem::create_symlink("loop.pcx", loop + ".pcx");
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {missing + ".bmp",
       {"About Bitmap|CreateFile ERROR!\n" + missing + ".bmp: No such file or directory",
        "About Bitmap|Bitmap file is not created"}},
      {missing + ".pcx",
       {"About PCX|CreateFile ERROR!\n" + missing + ".pcx: No such file or directory",
        "About Bitmap|PCX file is not created"}},
      {loop + ".bmp",
       {"About Bitmap|CreateFile ERROR!\n" + loop + ".bmp: Too many levels of symbolic links",
        "About Bitmap|Bitmap file is not created"}},
      {loop + ".pcx",
       {"About PCX|CreateFile ERROR!\n" + loop + ".pcx: Too many levels of symbolic links",
        "About Bitmap|PCX file is not created"}},
  };
  for (const auto& [name, messages] : cases) {
    host.clearMessageBoxes();
    EXPECT_EQ(snapshotTo(name), 1);
    EXPECT_EQ(shown(), messages);
  }
  // The looping links stay links.
  EXPECT_EQ(folder.everything(), (std::vector<std::string>{"loop.bmp", "loop.pcx"}));
  EXPECT_EQ(linkText(loop + ".bmp"), "loop.bmp");
}

// How the chosen name reaches the user's file, and whether its folder takes a new file.
struct Reach {
  const char* what;
  enum Way { kItsOwnName, kSymbolicLink, kLinkChain, kHardLink } way;
  bool refusingFolder;
};

const Reach kReaches[] = {
    {"a symbolic link", Reach::kSymbolicLink, false},
    {"a chain of symbolic links into another folder", Reach::kLinkChain, false},
    {"a second hard link", Reach::kHardLink, false},
    {"its own name in a folder that refuses new files", Reach::kItsOwnName, true},
    {"a symbolic link into a folder that refuses new files", Reach::kSymbolicLink, true},
    {"a second hard link in a folder that refuses new files", Reach::kHardLink, true},
};

// The user's file, holding the old bytes, and the name chosen for it, laid out as a reach asks.
class ReachedFile {
 public:
  ReachedFile(const snapshot_testing::ScratchFolder& folder, const Reach& reach, const std::string& ending)
      : folder_(folder), reach_(reach), ending_(ending) {
    namespace fs = std::filesystem;
    file_ = folder.file(reach.way == Reach::kLinkChain ? "inner/file" + ending : "file" + ending);
    name_ = reach.way == Reach::kItsOwnName ? file_ : folder.file("name" + ending);
    fs::create_directories(fs::path(file_).parent_path());
    snapshot_testing::writeFile(file_, kOldFile, kOldPermissions);
    if (reach.way == Reach::kSymbolicLink) fs::create_symlink("file" + ending, name_);
    if (reach.way == Reach::kHardLink) fs::create_hard_link(file_, name_);
    if (reach.way == Reach::kLinkChain) {
      fs::create_symlink(file_, folder.file("inner/middle" + ending));
      fs::create_symlink("inner/middle" + ending, name_);
    }
    laidOut_ = folder.everything();
  }
  ~ReachedFile() {
    for (const std::string& name : folder_.names()) std::filesystem::remove_all(folder_.file(name));
  }

  const std::string& name() const { return name_; }
  const std::string& file() const { return file_; }

  // The names lead to the file as before, and nothing was left beside them.
  void expectLinksKept() const {
    namespace fs = std::filesystem;
    EXPECT_EQ(folder_.everything(), laidOut_);
    EXPECT_EQ(snapshot_testing::permissionsOf(file_), kOldPermissions);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file_)));
    if (reach_.way == Reach::kSymbolicLink) {
      EXPECT_EQ(linkText(name_), "file" + ending_);
    }
    if (reach_.way == Reach::kHardLink) {
      EXPECT_EQ(fs::hard_link_count(file_), 2u);
      EXPECT_TRUE(fs::equivalent(file_, name_));
    }
    if (reach_.way == Reach::kLinkChain) {
      EXPECT_EQ(linkText(name_), "inner/middle" + ending_);
      EXPECT_EQ(linkText(folder_.file("inner/middle" + ending_)), file_);
    }
  }

 private:
  const snapshot_testing::ScratchFolder& folder_;
  Reach reach_;
  std::string ending_;
  std::string file_;
  std::string name_;
  std::vector<std::string> laidOut_;
};

TEST_F(SnapshotTest, TheFileANameLeadsToIsWrittenAndItsLinksAndPermissionsStay) {
  for (const Reach& reach : kReaches) {
    for (const char* ending : {".bmp", ".pcx"}) {
      SCOPED_TRACE(reach.what + std::string(", ") + ending);
      const ReachedFile reached(folder, reach, ending);
      FailingFileLayer files(Operation::kNone, 0);
      if (reach.refusingFolder) files.refuseNewFiles();
      host.clearMessageBoxes();
      EXPECT_EQ(snapshotTo(reached.name(), files), 1);
      EXPECT_EQ(shown(), std::vector<std::string>{});
      const bool bitmap = std::string(ending) == ".bmp";
      EXPECT_EQ(readFile(reached.file()),
                bitmap ? snapshot::bitmapFileBytes(picture()) : snapshot::pcxFileBytes(picture()));
      reached.expectLinksKept();
      expectNoCopyLeft();
    }
  }
}

struct FileFailure {
  const char* name;
  Operation operation;
  int call;
  const char* message;
};

// The bitmap goes out in three writes; the two-colour file in its header and one write per row.
const FileFailure kBitmapFailures[] = {
    {"picture.bmp", Operation::kCreate, 1, "About Bitmap|CreateFile ERROR!"},
    {"picture.bmp", Operation::kPermissions, 1, "About Bitmap|CreateFile ERROR!"},
    {"picture.bmp", Operation::kWrite, 1, "About Bitmap|ERROR while writing BITMAPFILEHEADER!"},
    {"picture.bmp", Operation::kWrite, 2, "About Bitmap|ERROR while writing BITMAPINFOHEADER!"},
    {"picture.bmp", Operation::kWrite, 3, "About Bitmap|ERROR while writing bitmap bits!"},
    {"picture.bmp", Operation::kClose, 1, "About Bitmap|CloseHandle ERROR!"},
    {"picture.bmp", Operation::kRename, 1, "About Bitmap|CreateFile ERROR!"},
};
const FileFailure kPcxFailures[] = {
    {"picture.pcx", Operation::kCreate, 1, "About PCX|CreateFile ERROR!"},
    {"picture.pcx", Operation::kPermissions, 1, "About PCX|CreateFile ERROR!"},
    {"picture.pcx", Operation::kWrite, 1, "About PCX|ERROR while writing PCXHEADER!"},
    {"picture.pcx", Operation::kWrite, 2, "About PCX|ERROR while writing PCX codes!"},
    {"picture.pcx", Operation::kWrite, 3, "About PCX|ERROR while writing PCX codes!"},
    {"picture.pcx", Operation::kClose, 1, "About PCX|CloseHandle ERROR!"},
    {"picture.pcx", Operation::kRename, 1, "About PCX|CreateFile ERROR!"},
};

// A file written in place is opened, its old bytes read, and emptied before its new bytes go in.
const FileFailure kInPlaceFailures[] = {
    {"picture.bmp", Operation::kOpenInPlace, 1, "About Bitmap|CreateFile ERROR!"},
    {"picture.bmp", Operation::kRead, 1, "About Bitmap|CreateFile ERROR!"},
    {"picture.bmp", Operation::kTruncate, 1, "About Bitmap|CreateFile ERROR!"},
    {"picture.pcx", Operation::kOpenInPlace, 1, "About PCX|CreateFile ERROR!"},
    {"picture.pcx", Operation::kRead, 1, "About PCX|CreateFile ERROR!"},
    {"picture.pcx", Operation::kTruncate, 1, "About PCX|CreateFile ERROR!"},
};

TEST_F(SnapshotTest, EveryFileFailureShowsItsMessageAndKeepsTheOldFile) {
  const auto check = [&](const FileFailure& failure, const char* notCreated) {
    SCOPED_TRACE(failure.message + std::string(" at call ") + std::to_string(failure.call));
    const std::string target = folder.file(failure.name);
    keepOldFile(target);
    host.clearMessageBoxes();
    FailingFileLayer files(failure.operation, failure.call);
    EXPECT_EQ(snapshotTo(target, files), 1);
    EXPECT_EQ(shown(), (std::vector<std::string>{failure.message, notCreated}));
    EXPECT_EQ(readFile(target), kOldFile);
    EXPECT_EQ(snapshot_testing::permissionsOf(target), kOldPermissions);
    // The partly written file is gone: the folder holds the old file alone.
    EXPECT_EQ(folder.names(), std::vector<std::string>{failure.name});
    std::filesystem::remove(target);
  };
  for (const FileFailure& failure : kBitmapFailures)
    check(failure, "About Bitmap|Bitmap file is not created");
  for (const FileFailure& failure : kPcxFailures) check(failure, "About Bitmap|PCX file is not created");
}

// A file written in place makes no new file beside it, and a new file is not opened in place, so each fails
// only at its own steps.
bool failsOn(const Reach& reach, Operation operation) {
  const bool inPlace = reach.way == Reach::kHardLink || reach.refusingFolder;
  const bool newFileStep = operation == Operation::kCreate || operation == Operation::kPermissions ||
                           operation == Operation::kRename;
  const bool inPlaceStep = operation == Operation::kOpenInPlace || operation == Operation::kRead ||
                           operation == Operation::kTruncate;
  return inPlace ? !newFileStep : !inPlaceStep;
}

std::string endingOf(const std::string& name) {
  return std::filesystem::path(name).extension().string();
}

TEST_F(SnapshotTest, AFailedSaveLeavesTheFileANameLeadsToAsItWas) {
  const auto check = [&](const Reach& reach, const FileFailure& failure) {
    SCOPED_TRACE(reach.what + std::string(": ") + failure.message + " at call " +
                 std::to_string(failure.call));
    const ReachedFile reached(folder, reach, endingOf(failure.name));
    FailingFileLayer files(failure.operation, failure.call);
    if (reach.refusingFolder) files.refuseNewFiles();
    host.clearMessageBoxes();
    EXPECT_EQ(snapshotTo(reached.name(), files), 1);
    const char* notCreated = endingOf(failure.name) == ".bmp" ? "About Bitmap|Bitmap file is not created"
                                                              : "About Bitmap|PCX file is not created";
    EXPECT_EQ(shown(), (std::vector<std::string>{failure.message, notCreated}));
    EXPECT_EQ(readFile(reached.file()), kOldFile);
    reached.expectLinksKept();
    expectNoCopyLeft();
  };
  const std::span<const FileFailure> tables[] = {kBitmapFailures, kPcxFailures, kInPlaceFailures};
  for (const Reach& reach : kReaches) {
    for (const std::span<const FileFailure> failures : tables) {
      for (const FileFailure& failure : failures) {
        if (failsOn(reach, failure.operation)) check(reach, failure);
      }
    }
  }
}

// How much of the old bytes a file written in place holds after their restore failed.
enum class Left { kOldBytes, kHalfOfThem, kNothing, kTheNewFile };

// The save fails, and then the restore of the old bytes at one of its steps: opening the file again after
// a failed close, emptying it, writing the old bytes, closing it; once, or from the save's own call on as a
// failing disk does. Or the copy of the old bytes in the temporary folder, made and synced with its folder
// before the file is touched, fails, and the file is left alone.
struct RestoreFailure {
  const char* what;
  const char* ending;
  std::vector<FailingFileLayer::Failure> failures;
  const char* message;     // the writer's
  const char* saveReason;  // why the save failed, on the line under it; none when the line is not there
  const char* oldBytes;    // the line on the old bytes after the file's name, "{copy}" standing for the
                           // copy's, "{folder}" for the temporary folder's; none when the file holds them
  Left left;
};

using Files = FailingFileLayer::Files;

const RestoreFailure kRestoreFailures[] = {
    {"opening again fails once",
     ".bmp",
     {{Operation::kClose, 1, EIO}, {Operation::kOpenInPlace, 2, ENOENT}},
     "CloseHandle ERROR!",
     "Input/output error",
     "the old contents could not be put back (No such file or directory); they are kept in {copy}",
     Left::kTheNewFile},
    {"opening fails persistently, before the file is changed",
     ".bmp",
     {{Operation::kOpenInPlace, 1, EACCES, true}},
     "CreateFile ERROR!",
     "Permission denied",
     nullptr,
     Left::kOldBytes},
    {"emptying fails once",
     ".bmp",
     {{Operation::kWrite, 1, ENOSPC}, {Operation::kTruncate, 2, EIO}},
     "ERROR while writing BITMAPFILEHEADER!",
     "No space left on device",
     "the old contents could not be put back (Input/output error); they are kept in {copy}",
     Left::kNothing},
    {"emptying fails persistently",
     ".bmp",
     {{Operation::kTruncate, 1, EIO, true}},
     "CreateFile ERROR!",
     "Input/output error",
     "the old contents could not be put back (Input/output error); they are kept in {copy}",
     Left::kNothing},
    {"writing fails once",
     ".bmp",
     {{Operation::kWrite, 1, ENOSPC}, {Operation::kWrite, 2, EDQUOT}},
     "ERROR while writing BITMAPFILEHEADER!",
     "No space left on device",
     "the old contents could not be put back (Disk quota exceeded); they are kept in {copy}",
     Left::kHalfOfThem},
    {"writing fails persistently",
     ".bmp",
     {{Operation::kWrite, 1, EIO, true}},
     "ERROR while writing BITMAPFILEHEADER!",
     "Input/output error",
     "the old contents could not be put back (Input/output error); they are kept in {copy}",
     Left::kHalfOfThem},
    {"writing the two-colour file fails persistently",
     ".pcx",
     {{Operation::kWrite, 1, EIO, true}},
     "ERROR while writing PCXHEADER!",
     "Input/output error",
     "the old contents could not be put back (Input/output error); they are kept in {copy}",
     Left::kHalfOfThem},
    // Only the sync fails: the old bytes are in the file, but the disk did not say they are on it.
    {"closing fails once",
     ".bmp",
     {{Operation::kWrite, 1, ENOSPC}, {Operation::kClose, 1, EIO}},
     "ERROR while writing BITMAPFILEHEADER!",
     "No space left on device",
     "the old contents were written back but may not be on the disk (Input/output error); a copy is kept in "
     "{copy}",
     Left::kOldBytes},
    {"closing fails persistently",
     ".bmp",
     {{Operation::kClose, 1, EIO, true}},
     "CloseHandle ERROR!",
     "Input/output error",
     "the old contents were written back but may not be on the disk (Input/output error); a copy is kept in "
     "{copy}",
     Left::kOldBytes},
    {"the copy cannot be made",
     ".bmp",
     {{Operation::kWrite, 1, EIO, true}, {Operation::kKeep, 1, ENOSPC, false, Files::kKept}},
     "CreateFile ERROR!",
     nullptr,
     "the old contents could not be copied to {folder} first (No space left on device); the "
     "file is left as it was",
     Left::kOldBytes},
    {"the copy cannot be written",
     ".bmp",
     {{Operation::kWrite, 1, EIO, true}, {Operation::kWrite, 1, EDQUOT, false, Files::kKept}},
     "CreateFile ERROR!",
     nullptr,
     "the old contents could not be copied to {folder} first (Disk quota exceeded); the file is "
     "left as it was",
     Left::kOldBytes},
    {"the copy cannot be closed",
     ".pcx",
     {{Operation::kWrite, 1, EIO, true}, {Operation::kClose, 1, EIO, false, Files::kKept}},
     "CreateFile ERROR!",
     nullptr,
     "the old contents could not be copied to {folder} first (Input/output error); the file is "
     "left as it was",
     Left::kOldBytes},
    // A copy whose name a crash may take is no copy.
    {"the copy's folder cannot be synced",
     ".pcx",
     {{Operation::kWrite, 1, EIO, true}, {Operation::kSyncFolder, 1, EIO, false, Files::kKept}},
     "CreateFile ERROR!",
     nullptr,
     "the old contents could not be copied to {folder} first (Input/output error); the file is left as it "
     "was",
     Left::kOldBytes},
    // A failing disk: no write goes through, to the file or to its copy.
    {"every write fails",
     ".bmp",
     {{Operation::kWrite, 1, EIO, true}, {Operation::kWrite, 1, EIO, true, Files::kKept}},
     "CreateFile ERROR!",
     nullptr,
     "the old contents could not be copied to {folder} first (Input/output error); the file is "
     "left as it was",
     Left::kOldBytes},
    {"every write and every close fail",
     ".pcx",
     {{Operation::kWrite, 1, EIO, true},
      {Operation::kWrite, 1, EIO, true, Files::kKept},
      {Operation::kClose, 1, EIO, true},
      {Operation::kClose, 1, EIO, true, Files::kKept}},
     "CreateFile ERROR!",
     nullptr,
     "the old contents could not be copied to {folder} first (Input/output error); the file is "
     "left as it was",
     Left::kOldBytes},
};

Bytes leftBytes(Left left, const Bytes& newFile) {
  switch (left) {
    case Left::kOldBytes:
      return kOldFile;
    case Left::kHalfOfThem:
      return Bytes(kOldFile.begin(), kOldFile.begin() + kOldFile.size() / 2);
    case Left::kNothing:
      return Bytes{};
    case Left::kTheNewFile:
      return newFile;
  }
  return Bytes{};
}

// The copy in the temporary folder stays only where the file may not hold the old bytes on the disk, and
// the message says where it is; a file whose old bytes could not be copied is not touched at all.
TEST_F(SnapshotTest, OldBytesAreCopiedBeforeAFileIsWrittenInPlaceAndTheCopyStaysWhereTheyMayBeLost) {
  const Reach reaches[] = {
      {"a second hard link", Reach::kHardLink, false},
      {"its own name in a folder that refuses new files", Reach::kItsOwnName, true},
  };
  for (const Reach& reach : reaches) {
    for (const RestoreFailure& failure : kRestoreFailures) {
      SCOPED_TRACE(reach.what + std::string(": ") + failure.what);
      const ReachedFile reached(folder, reach, failure.ending);
      const snapshot_testing::ScratchFolder temporary;
      const snapshot_testing::TemporaryFolderOverride temporaryFolder(temporary.path());
      FailingFileLayer files(Operation::kNone, 0);
      for (const FailingFileLayer::Failure& each : failure.failures) files.fail(each);
      if (reach.refusingFolder) files.refuseNewFiles();
      host.clearMessageBoxes();
      EXPECT_EQ(snapshotTo(reached.name(), files), 1);

      const std::string& target = reached.name();
      std::string message = failure.message;
      if (failure.saveReason != nullptr) message += "\n" + target + ": " + failure.saveReason;
      const std::vector<std::string> kept = temporary.names();
      if (failure.oldBytes != nullptr) {
        std::string line = failure.oldBytes;
        const std::size_t copy = line.find("{copy}");
        if (copy != std::string::npos) {
          const std::string hint = std::filesystem::path(target).filename().string() + ".old-";
          ASSERT_EQ(kept.size(), 1u);
          EXPECT_EQ(kept[0].substr(0, hint.size()), hint);
          EXPECT_EQ(kept[0].size(), hint.size() + 6);
          EXPECT_EQ(readFile(temporary.file(kept[0])), kOldFile);
          EXPECT_EQ(snapshot_testing::permissionsOf(temporary.file(kept[0])), 0600u);
          line.replace(copy, 6, temporary.file(kept[0]));
        } else {
          EXPECT_EQ(kept, std::vector<std::string>{});
        }
        const std::size_t folderAt = line.find("{folder}");
        if (folderAt != std::string::npos) line.replace(folderAt, 8, temporary.path());
        message += "\n" + target + ": " + line;
      } else {
        EXPECT_EQ(kept, std::vector<std::string>{});
      }
      const bool bitmap = std::string(failure.ending) == ".bmp";
      EXPECT_EQ(shown(), (std::vector<std::string>{(bitmap ? "About Bitmap|" : "About PCX|") + message,
                                                   bitmap ? "About Bitmap|Bitmap file is not created"
                                                          : "About Bitmap|PCX file is not created"}));
      const Bytes newFile =
          bitmap ? snapshot::bitmapFileBytes(picture()).value() : snapshot::pcxFileBytes(picture()).value();
      EXPECT_EQ(readFile(reached.file()), leftBytes(failure.left, newFile));
      reached.expectLinksKept();
    }
  }
}

// A failing disk takes no byte, to the file or to the copy of its old bytes: the file is never emptied and
// holds every old byte under all its names.
TEST_F(SnapshotTest, AFileWrittenInPlaceOnAFailingDiskIsNotEmptied) {
  const Reach reaches[] = {
      {"a second hard link", Reach::kHardLink, false},
      {"its own name in a folder that refuses new files", Reach::kItsOwnName, true},
  };
  for (const Reach& reach : reaches) {
    for (const char* ending : {".bmp", ".pcx"}) {
      SCOPED_TRACE(reach.what + std::string(", ") + ending);
      const ReachedFile reached(folder, reach, ending);
      const snapshot_testing::ScratchFolder temporary;
      const snapshot_testing::TemporaryFolderOverride temporaryFolder(temporary.path());
      FailingFileLayer files(Operation::kNone, 0);
      files.fail({Operation::kWrite, 1, EIO, true});
      files.fail({Operation::kWrite, 1, EIO, true, Files::kKept});
      if (reach.refusingFolder) files.refuseNewFiles();
      host.clearMessageBoxes();
      EXPECT_EQ(snapshotTo(reached.name(), files), 1);
      std::vector<std::string> calls(files.calls().begin() + (reach.refusingFolder ? 3 : 2),
                                     files.calls().end());
      EXPECT_EQ(calls, (std::vector<std::string>{"openInPlace", "read", "createInTemporaryFolder", "write 11",
                                                 "close", "remove", "close"}));
      EXPECT_EQ(readFile(reached.file()), kOldFile);
      if (reach.way == Reach::kHardLink) {
        EXPECT_EQ(readFile(reached.name()), kOldFile);
      }
      EXPECT_EQ(temporary.names(), std::vector<std::string>{});
      reached.expectLinksKept();
    }
  }
}

TEST_F(SnapshotTest, EveryFailedWriteAndCloseNamesTheSystemsReason) {
  const std::pair<FailingFileLayer::Failure, const char*> cases[] = {
      {{Operation::kWrite, 1, ENOSPC}, "About Bitmap|ERROR while writing BITMAPFILEHEADER!"},
      {{Operation::kWrite, 2, EDQUOT}, "About Bitmap|ERROR while writing BITMAPINFOHEADER!"},
      {{Operation::kWrite, 3, EIO}, "About Bitmap|ERROR while writing bitmap bits!"},
      {{Operation::kClose, 1, EIO}, "About Bitmap|CloseHandle ERROR!"},
      {{Operation::kOwner, 1, EIO}, "About Bitmap|CreateFile ERROR!"},
      {{Operation::kWrite, 1, ENOSPC}, "About PCX|ERROR while writing PCXHEADER!"},
      {{Operation::kWrite, 2, EIO}, "About PCX|ERROR while writing PCX codes!"},
      {{Operation::kClose, 1, EDQUOT}, "About PCX|CloseHandle ERROR!"},
  };
  for (const auto& [failure, text] : cases) {
    const bool bitmap = std::string(text).starts_with("About Bitmap");
    const std::string target = folder.file(bitmap ? "picture.bmp" : "picture.pcx");
    const std::string reason = std::error_code(failure.error, std::generic_category()).message();
    SCOPED_TRACE(text + (": " + reason));
    keepOldFile(target);
    FailingFileLayer files(Operation::kNone, 0);
    files.fail(failure);
    host.clearMessageBoxes();
    EXPECT_EQ(snapshotTo(target, files), 1);
    EXPECT_EQ(shown(), (std::vector<std::string>{text + ("\n" + target + ": " + reason),
                                                 bitmap ? "About Bitmap|Bitmap file is not created"
                                                        : "About Bitmap|PCX file is not created"}));
    EXPECT_EQ(readFile(target), kOldFile);
    EXPECT_EQ(folder.names(), std::vector<std::string>{std::filesystem::path(target).filename().string()});
    std::filesystem::remove(target);
  }
}

TEST_F(SnapshotTest, AFileThatMayNotBeWrittenIsRefusedWithTheSystemsReason) {
  const std::string readOnly = folder.file("read-only.bmp");
  keepOldFile(readOnly);
  const std::string pipe = folder.file("pipe.pcx");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {readOnly,
       {"About Bitmap|CreateFile ERROR!\n" + readOnly + ": Permission denied",
        "About Bitmap|Bitmap file is not created"}},
      {pipe,
       {"About PCX|CreateFile ERROR!\n" + pipe + ": Invalid argument",
        "About Bitmap|PCX file is not created"}},
  };
  for (const auto& [name, messages] : cases) {
    FailingFileLayer files(Operation::kNone, 0);
    files.presentAsReadOnly(readOnly);
    host.clearMessageBoxes();
    EXPECT_EQ(snapshotTo(name, files), 1);
    EXPECT_EQ(shown(), messages);
  }
  EXPECT_EQ(readFile(readOnly), kOldFile);
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"pipe.pcx", "read-only.bmp"}));
}

// The system's own refusals, which the layer that fails on purpose only stands for, as a user the system
// refuses (root it never would): a read-only file is not replaced, in any folder and under any name, and a
// file in a folder that refuses new files is written in place, its old bytes copied to the temporary folder
// and the copy removed once it is saved. One line per file: what was shown, and what the file and the
// folders hold after.
TEST_F(SnapshotTest, ASaveAsAUserTheSystemRefusesKeepsToTheSystemsRefusals) {
  const std::string seen = snapshot_testing::runUnprivileged([this] {
    const snapshot_testing::ScratchFolder scratch;
    const snapshot_testing::ScratchFolder temporary;
    const snapshot_testing::TemporaryFolderOverride temporaryFolder(temporary.path());
    const std::string sealed = scratch.file("sealed");
    std::filesystem::create_directory(sealed);
    snapshot_testing::writeFile(scratch.file("read-only.bmp"), kOldFile, 0444);
    snapshot_testing::writeFile(scratch.file("linked.pcx"), kOldFile, 0444);
    std::filesystem::create_hard_link(scratch.file("linked.pcx"), scratch.file("other-name.pcx"));
    snapshot_testing::writeFile(sealed + "/writable.bmp", kOldFile, 0644);
    snapshot_testing::writeFile(sealed + "/read-only.pcx", kOldFile, 0444);
    ::chmod(sealed.c_str(), 0555);
    const Bytes bitmap = snapshot::bitmapFileBytes(picture()).value();
    std::string report;
    for (const std::string& name : {scratch.file("read-only.bmp"), scratch.file("linked.pcx"),
                                    sealed + "/writable.bmp", sealed + "/read-only.pcx"}) {
      host.clearMessageBoxes();
      snapshotTo(name);
      std::string line = name.substr(scratch.path().size() + 1) + ":";
      for (const std::string& box : shown()) {
        // The scratch folder is the child's: its name is left out.
        line += " [";
        std::size_t from = 0;
        for (std::size_t at = box.find(scratch.path()); at != std::string::npos;
             at = box.find(scratch.path(), from)) {
          line.append(box, from, at - from).append("F");
          from = at + scratch.path().size();
        }
        line.append(box, from).append("]");
      }
      const Bytes bytes = readFile(name);
      line += bytes == kOldFile ? " old bytes" : bytes == bitmap ? " the new bitmap" : " other bytes";
      report += line + "\n";
    }
    report += "folder:";
    for (const std::string& entry : scratch.everything()) report += " " + entry;
    report += "\ntemporary folder:";
    for (const std::string& entry : temporary.names()) report += " " + entry;
    for (const std::string& what : failures) report += "\nhost: " + what;
    ::chmod(sealed.c_str(), 0755);  // for the folder's removal
    return report;
  });
  EXPECT_EQ(
      seen,
      "read-only.bmp: [About Bitmap|CreateFile ERROR!\nF/read-only.bmp: Permission denied] [About "
      "Bitmap|Bitmap file is not created] old bytes\n"
      "linked.pcx: [About PCX|CreateFile ERROR!\nF/linked.pcx: Permission denied] [About Bitmap|PCX file "
      "is not created] old bytes\n"
      "sealed/writable.bmp: the new bitmap\n"
      "sealed/read-only.pcx: [About PCX|CreateFile ERROR!\nF/sealed/read-only.pcx: Permission denied] "
      "[About Bitmap|PCX file is not created] old bytes\n"
      "folder: linked.pcx other-name.pcx read-only.bmp sealed sealed/read-only.pcx sealed/writable.bmp\n"
      "temporary folder:");
}

// An old file of another user and group, as root may find one.
constexpr std::uint32_t kOtherUser = 4321;
constexpr std::uint32_t kOtherGroup = 8765;

struct Ownership {
  std::uint32_t owner;
  std::uint32_t group;
  bool operator==(const Ownership&) const = default;
};

Ownership ownershipOf(const std::string& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return Ownership{static_cast<std::uint32_t>(info.st_uid), static_cast<std::uint32_t>(info.st_gid)};
}

// The calls of a save over an old file: a new file gets the old owner and group, then the old permissions,
// and after its rename the folder is synced; a file written in place keeps what it has, and its old bytes
// are copied to the temporary folder, the copy's folder synced, before it is emptied, and the copy removed
// from there once it is saved ("{copy}" stands for the copy's path).
TEST_F(SnapshotTest, ANewFileGetsTheOldOwnerAndPermissionsAndItsFolderIsSyncedAfterTheRename) {
  if (!snapshot_testing::runningAsRoot()) GTEST_SKIP() << snapshot_testing::kNeedsRoot;
  const std::size_t pixelBytes = snapshot::bitmapFileBytes(picture()).value().size() - 54;
  const std::string pixels = "write " + std::to_string(pixelBytes);
  const std::string owner = "setOwner " + std::to_string(kOtherUser) + ":" + std::to_string(kOtherGroup);
  const std::pair<Reach, std::vector<std::string>> cases[] = {
      {{"a symbolic link", Reach::kSymbolicLink, false},
       {"resolve", "status", "createBeside", owner, "setPermissions 0640", "write 14", "write 40", pixels,
        "close", "rename", "syncFolder " + folder.file("file.bmp")}},
      {{"a second hard link", Reach::kHardLink, false},
       {"resolve", "status", "openInPlace", "read", "createInTemporaryFolder", "write 11", "close",
        "syncFolder {copy}", "truncate", "write 14", "write 40", pixels, "close", "remove"}},
      {{"its own name in a folder that refuses new files", Reach::kItsOwnName, true},
       {"resolve", "status", "createBeside", "openInPlace", "read", "createInTemporaryFolder", "write 11",
        "close", "syncFolder {copy}", "truncate", "write 14", "write 40", pixels, "close", "remove"}},
  };
  for (auto [reach, calls] : cases) {
    SCOPED_TRACE(reach.what);
    const ReachedFile reached(folder, reach, ".bmp");
    ASSERT_EQ(::chown(reached.file().c_str(), kOtherUser, kOtherGroup), 0);
    FailingFileLayer files(Operation::kNone, 0);
    if (reach.refusingFolder) files.refuseNewFiles();
    host.clearMessageBoxes();
    EXPECT_EQ(snapshotTo(reached.name(), files), 1);
    EXPECT_EQ(shown(), std::vector<std::string>{});
    if (reach.way != Reach::kSymbolicLink) {
      ASSERT_EQ(files.kept().size(), 1u);
      EXPECT_EQ(std::filesystem::path(files.kept()[0]).parent_path(), temporary.path());
      std::replace(calls.begin(), calls.end(), std::string("syncFolder {copy}"),
                   "syncFolder " + files.kept()[0]);
    }
    EXPECT_EQ(files.calls(), calls);
    EXPECT_EQ(readFile(reached.file()), snapshot::bitmapFileBytes(picture()));
    EXPECT_EQ(ownershipOf(reached.file()), (Ownership{kOtherUser, kOtherGroup}));
    reached.expectLinksKept();
    expectNoCopyLeft();
  }
}

// A process that may not give a file away keeps it as its own, with the old group when it may set that.
TEST_F(SnapshotTest, AProcessThatMayNotSetTheOldOwnerKeepsItsOwn) {
  if (!snapshot_testing::runningAsRoot()) GTEST_SKIP() << snapshot_testing::kNeedsRoot;
  const std::string own = "setOwner " + std::to_string(kOtherUser) + ":" + std::to_string(kOtherGroup);
  const std::string groupAlone = "setOwner -:" + std::to_string(kOtherGroup);
  const std::uint32_t user = static_cast<std::uint32_t>(::geteuid());
  const std::uint32_t group = static_cast<std::uint32_t>(::getegid());
  const std::tuple<const char*, FailingFileLayer::Failure, std::vector<std::string>, Ownership> cases[] = {
      {"the group alone may be set", {Operation::kOwner, 1, EPERM}, {own, groupAlone}, {user, kOtherGroup}},
      {"neither may be set", {Operation::kOwner, 1, EPERM, true}, {own, groupAlone}, {user, group}},
  };
  for (const auto& [what, failure, ownerCalls, ownership] : cases) {
    SCOPED_TRACE(what);
    const std::string target = folder.file("theirs.bmp");
    keepOldFile(target);
    ASSERT_EQ(::chown(target.c_str(), kOtherUser, kOtherGroup), 0);
    FailingFileLayer files(Operation::kNone, 0);
    files.fail(failure);
    host.clearMessageBoxes();
    EXPECT_EQ(snapshotTo(target, files), 1);
    EXPECT_EQ(shown(), std::vector<std::string>{});
    std::vector<std::string> calls;
    for (const std::string& call : files.calls()) {
      if (call.starts_with("setOwner")) calls.push_back(call);
    }
    EXPECT_EQ(calls, ownerCalls);
    EXPECT_EQ(readFile(target), snapshot::bitmapFileBytes(picture()));
    EXPECT_EQ(ownershipOf(target), ownership);
    EXPECT_EQ(snapshot_testing::permissionsOf(target), kOldPermissions);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"theirs.bmp"});
  }
}

// The new file is in place when its folder fails to sync: the save stands, and the user learns it may not
// survive a crash.
TEST_F(SnapshotTest, AFolderThatCannotBeSyncedIsToldAndTheSavedFileStays) {
  const std::pair<const char*, const char*> cases[] = {{"picture.bmp", "About Bitmap|"},
                                                       {"picture.pcx", "About PCX|"}};
  for (const auto& [name, caption] : cases) {
    SCOPED_TRACE(name);
    const std::string target = folder.file(name);
    keepOldFile(target);
    FailingFileLayer files(Operation::kNone, 0);
    files.fail({Operation::kSyncFolder, 1, EIO});
    host.clearMessageBoxes();
    EXPECT_EQ(snapshotTo(target, files), 1);
    EXPECT_EQ(shown(), std::vector<std::string>{caption + target +
                                                ": the file is saved, but its folder could not be synced "
                                                "(Input/output error); it may not survive a crash"});
    EXPECT_EQ(readFile(target), std::string(name).ends_with(".bmp") ? snapshot::bitmapFileBytes(picture())
                                                                    : snapshot::pcxFileBytes(picture()));
    EXPECT_EQ(folder.names(), std::vector<std::string>{name});
    std::filesystem::remove(target);
  }
}

TEST_F(SnapshotTest, AFileWrittenInPlaceWhoseOldBytesCannotBeKeptIsNotTouched) {
  const ReachedFile reached(folder, Reach{"a second hard link", Reach::kHardLink, false}, ".bmp");
  {
    // The record and the block of the bitmap come first, then the copy of the old bytes.
    testing_support::AllocationFailure failure(3);
    EXPECT_EQ(snapshotTo(reached.name()), 1);
  }
  EXPECT_EQ(shown(), (std::vector<std::string>{
                         "About Bitmap|CreateFile ERROR!\n" + reached.name() + ": Cannot allocate memory",
                         "About Bitmap|Bitmap file is not created"}));
  EXPECT_EQ(readFile(reached.file()), kOldFile);
  reached.expectLinksKept();
}

TEST_F(SnapshotTest, EveryAllocationFailureShowsItsMessageAndKeepsTheOldFile) {
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"a.bmp", {"About Bitmap|Нет памяти для BITMAPINFO", "About Bitmap|Bitmap file is not created"}},
      {"a.bmp", {"About Bitmap|GlobalAlloc ERROR!", "About Bitmap|Bitmap file is not created"}},
      {"a.pcx", {"About PCX|Нет памяти для буфера строки!", "About Bitmap|PCX file is not created"}},
      {"a.pcx", {"About PCX|Нет памяти для кодов строки!", "About Bitmap|PCX file is not created"}},
  };
  // The record and the block of the bitmap, the flags and the packed row of the two-colour file, in
  // that order.
  const std::uint64_t calls[] = {1, 2, 1, 2};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].second[0]);
    const std::string target = folder.file(cases[i].first);
    keepOldFile(target);
    host.clearMessageBoxes();
    const std::int64_t live = platform::liveAllocations();
    {
      testing_support::AllocationFailure failure(calls[i]);
      host.expectSaveDialog(target);
      EXPECT_EQ(snapshot::MakeSnapshot(host), 1);
    }
    EXPECT_EQ(shown(), cases[i].second);
    EXPECT_EQ(platform::liveAllocations(), live);
    EXPECT_EQ(readFile(target), kOldFile);
    EXPECT_EQ(folder.names(), std::vector<std::string>{cases[i].first});
    std::filesystem::remove(target);
  }
}

TEST(SnapshotWriters, ADepthThatCannotBeDeliveredFailsTheFetchOfThePixels) {
  testing_support::MessageRecorder recorder;
  snapshot_testing::ScratchFolder folder;
  snapshot::CapturedPicture palette;
  palette.pixels = platform::Surface(3, 2);
  palette.bitsPerPixel = 8;
  const std::optional<snapshot::BitmapInfo> info = snapshot::createBitmapInfo(nullptr, palette);
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->record.bytes().size(), 40u + 1024u);
  EXPECT_EQ(
      snapshot::saveBitmapFile(nullptr, folder.file("p.bmp"), *info, palette, snapshot::systemFileLayer()),
      0);
  EXPECT_EQ(recorder.texts(), std::vector<std::string>{"GetDIBits ERROR!"});
  EXPECT_EQ(recorder.caption(0), "About Bitmap");
  EXPECT_EQ(folder.names(), std::vector<std::string>{});
}

// A client area without pixels has no picture for either kind of file.
class EmptyClientSnapshotTest : public SnapshotTest {
 protected:
  EmptyClientSnapshotTest() : SnapshotTest(platform::Size{0, 2}) {}
};

TEST_F(EmptyClientSnapshotTest, ShowsTheWritersMessagesAndKeepsTheOldFile) {
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"empty.bmp",
       {"About Bitmap|Проблемы при выполнении GetObject", "About Bitmap|Bitmap file is not created"}},
      {"empty.pcx", {"About PCX|ERROR while writing PCXHEADER!", "About Bitmap|PCX file is not created"}},
  };
  for (const auto& [name, messages] : cases) {
    const std::string target = folder.file(name);
    keepOldFile(target);
    host.clearMessageBoxes();
    EXPECT_EQ(snapshotTo(target), 1);
    EXPECT_EQ(shown(), messages);
    EXPECT_EQ(readFile(target), kOldFile);
  }
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"empty.bmp", "empty.pcx"}));
}

}  // namespace
