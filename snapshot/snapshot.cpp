/*
 * Captures the client area into an off-screen surface before the save dialog opens, so the dialog
 * cannot appear in the picture. It then asks for a name and blits the capture back over whatever
 * the dialog left. The last four characters of the name choose the PCX writer or the bitmap
 * writer, and both get the same capture and file layer. A zero from either writer is followed by a
 * message under the bitmap caption, and a name with neither ending writes nothing.
 */
#include "snapshot/snapshot.h"

#include <cctype>

#include "platform/device_context.h"
#include "snapshot/bitmap_file.h"
#include "snapshot/pcx_file.h"
#include "snapshot/writer_messages.h"

namespace snapshot {

namespace {

// The length of ".bmp" and ".pcx"; a name must be longer than this, so that something comes before
// its ending.
constexpr std::size_t kExtensionLength = 4;

// The name must be at least as long as the ending, which the length check in snapshotKindOf
// ensures. Only the name is lowered, so the ending must be given in lower case: "shot.BMP" has the
// tail ".BMP", which lowers to ".bmp" and matches.
bool endsWithIgnoringCase(std::string_view name, std::string_view ending) {
  const std::string_view tail = name.substr(name.size() - ending.size());
  for (std::size_t i = 0; i < ending.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(tail[i])) != ending[i]) return false;
  }
  return true;
}

void restoreClientArea(platform::Window& window, const CapturedPicture& capture) {
  window.clientContext().bitBlt(platform::Point{0, 0}, capture.pixels.size(), capture.pixels,
                                platform::Point{0, 0});
}

void saveBitmapSnapshot(platform::Window& window, const std::string& name, const CapturedPicture& capture,
                        FileLayer& files) {
  // A failed record has shown its own message; the file is then not attempted.
  const std::optional<BitmapInfo> info = createBitmapInfo(&window, capture);
  if (!info || saveBitmapFile(&window, name, *info, capture, files) == 0) {
    showWriterMessage(&window, "Bitmap file is not created", kAboutBitmap);
  }
}

}  // namespace

// ".bmp" alone has four characters and is kNone, since nothing comes before its ending.
SnapshotKind snapshotKindOf(std::string_view fileName) {
  if (fileName.size() <= kExtensionLength) return SnapshotKind::kNone;
  if (endsWithIgnoringCase(fileName, ".pcx")) return SnapshotKind::kPcx;
  if (endsWithIgnoringCase(fileName, ".bmp")) return SnapshotKind::kBitmap;
  return SnapshotKind::kNone;
}

// The surface takes the client rectangle's right and bottom as its width and height, and the
// window's own surface is copied into it through a memory device context.
CapturedPicture captureClientArea(platform::Window& window) {
  const platform::Rect client = window.clientRect();
  CapturedPicture capture;
  capture.pixels = platform::Surface(client.right, client.bottom);
  platform::DeviceContext memory(capture.pixels, window.fontEngine());
  memory.bitBlt(platform::Point{0, 0}, capture.pixels.size(), window.surface(), platform::Point{0, 0});
  capture.background = window.clientContext().backgroundColor();
  return capture;
}

platform::SaveFileRequest snapshotSaveRequest() {
  platform::SaveFileRequest request;
  request.title = "Snapshot File Name";
  request.filters = {{"Bitmap Files (*.bmp)", "*.bmp"}, {"PCX Files (*.pcx)", "*.pcx"}};
  request.selectedFilter = 0;
  request.defaultExtension = "bmp";
  request.promptOverwrite = true;
  return request;
}

std::optional<std::string> getSnapshotFileName(platform::Window& owner) {
  return owner.saveFileName(snapshotSaveRequest());
}

int MakeSnapshot(platform::Window& window) {
  return MakeSnapshot(window, systemFileLayer());
}

int MakeSnapshot(platform::Window& window, FileLayer& files) {
  const CapturedPicture capture = captureClientArea(window);
  const std::optional<std::string> name = getSnapshotFileName(window);
  // A cancelled dialog returns before the client area is restored or anything is written.
  if (!name) return 1;
  restoreClientArea(window, capture);
  switch (snapshotKindOf(*name)) {
    case SnapshotKind::kPcx:
      if (savePcxFile(&window, *name, capture, files) == 0) {
        showWriterMessage(&window, "PCX file is not created", kAboutBitmap);
      }
      break;
    case SnapshotKind::kBitmap:
      saveBitmapSnapshot(window, *name, capture, files);
      break;
    case SnapshotKind::kNone:
      // Nothing is written, and the user learns why rather than finding no file.
      showWriterMessage(
          &window, ("Snapshot file is not created\n" + *name + ": the name must end in .bmp or .pcx").c_str(),
          kAboutBitmap);
      break;
  }
  return 1;
}

}  // namespace snapshot
