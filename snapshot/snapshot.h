// Saving the picture of the main window's client area as a BMP or a PCX file that the user names.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/window.h"
#include "snapshot/captured_picture.h"
#include "snapshot/file_layer.h"

namespace snapshot {

enum class SnapshotKind { kNone, kBitmap, kPcx };

// The file kind a chosen name asks for: its last four characters, in any case, when the name is longer
// than those four.
SnapshotKind snapshotKindOf(std::string_view fileName);

// The client area as it is now, with the background colour of the window's device context.
CapturedPicture captureClientArea(platform::Window& window);

// The save dialog of the snapshot: its title, filters, default extension and overwrite prompt.
platform::SaveFileRequest snapshotSaveRequest();
// The chosen name, whole, or none when the dialog was cancelled.
std::optional<std::string> getSnapshotFileName(platform::Window& owner);

// Captures the client area, asks for the file name, puts the captured picture back on the window (the
// dialog may have been over it) and writes the file the name's extension asks for. A failed writer's
// message is followed by "Bitmap file is not created" or "PCX file is not created" under "About Bitmap";
// a name with neither ending writes nothing and says which endings are written.
// Returns 1 in every case.
int MakeSnapshot(platform::Window& window);
// The same on the given file layer.
int MakeSnapshot(platform::Window& window, FileLayer& files);

}  // namespace snapshot
