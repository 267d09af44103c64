// The picture of the window's client area as the snapshot writers read it.
//
// It is taken once, before the save dialog opens, so both file kinds show the window as it was when the
// command began, whatever the dialog or a paint during it did to the window afterwards.
#pragma once

#include "platform/geometry.h"
#include "platform/surface.h"

namespace snapshot {

struct CapturedPicture {
  platform::Surface pixels;  // the client area, top row first; its size is the picture's
  int planes = 1;
  int bitsPerPixel = platform::kSurfaceBitsPerPixel;
  // The background colour of the window's device context: the colour the two-colour file keeps.
  platform::Color background = platform::kWhite;

  int width() const { return pixels.width(); }
  int height() const { return pixels.height(); }
};

}  // namespace snapshot
