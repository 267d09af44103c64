// Writing the captured picture as a bitmap file, with a message for every step that fails.
#pragma once

#include <optional>
#include <string>

#include "platform/window.h"
#include "snapshot/allocated_bytes.h"
#include "snapshot/bitmap_format.h"
#include "snapshot/captured_picture.h"
#include "snapshot/file_layer.h"

namespace snapshot {

// The information header of the capture and its record on disk: the 40 header bytes followed by a
// zero-filled colour table of 2^depth entries for the depths below 16.
struct BitmapInfo {
  BitmapInfoHeader header;
  AllocatedBytes record;
};

// None, after a message under "About Bitmap", when the capture has no picture to describe or the record
// cannot be allocated.
std::optional<BitmapInfo> createBitmapInfo(platform::Window* owner, const CapturedPicture& capture);

// 1 when the file is written and stands under fileName; 0 after a message under "About Bitmap", with
// whatever stood under fileName before left as it was.
int saveBitmapFile(platform::Window* owner, const std::string& fileName, const BitmapInfo& info,
                   const CapturedPicture& capture, FileLayer& files);

}  // namespace snapshot
