// The captions and the shared opening, failing and closing steps of the two snapshot writers.
#pragma once

#include "platform/window.h"
#include "snapshot/replacing_file.h"

namespace snapshot {

inline constexpr const char* kAboutBitmap = "About Bitmap";
inline constexpr const char* kAboutPcx = "About PCX";

void showWriterMessage(platform::Window* owner, const char* text, const char* caption);

// Opens the file for its new bytes, with the writers' message when it cannot be opened: "CreateFile
// ERROR!", and under it what failFile adds.
bool createReplacingFile(ReplacingFile& file, platform::Window* owner, const char* caption);

// Gives the save up, then shows text, under it the file and the system's reason when the system gave
// one, and under that what became of the old bytes of a file written in place when the file may not hold
// them on the disk, or why it was left alone. False.
bool failFile(ReplacingFile& file, platform::Window* owner, const char* text, const char* caption);

// Closes the file and puts it over its target, with the writers' messages for each failure. A target that
// cannot be replaced is reported like one that cannot be opened. A file in place whose folder could not
// be synced is saved, with a message that it may not be durable.
bool finishReplacingFile(ReplacingFile& file, platform::Window* owner, const char* caption);

}  // namespace snapshot
