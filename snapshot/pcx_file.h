// Writing the captured picture as a two-colour PCX file, with a message for every step that fails.
#pragma once

#include <string>

#include "platform/window.h"
#include "snapshot/captured_picture.h"
#include "snapshot/file_layer.h"

namespace snapshot {

// 1 when the file is written and stands under fileName; 0 after a message under "About PCX", with
// whatever stood under fileName before left as it was.
int savePcxFile(platform::Window* owner, const std::string& fileName, const CapturedPicture& capture,
                FileLayer& files);

}  // namespace snapshot
