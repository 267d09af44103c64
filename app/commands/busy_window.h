// The window while a long run blocks it: the wait cursor, and the busy flag that makes the window procedure
// drop commands, keys, clicks and the close request until the run ends. Both are put back when the scope
// ends, however it ends.
#pragma once

#include "platform/window.h"

namespace app {

class BusyWindow {
 public:
  BusyWindow(bool& busy, platform::Window& window)
      : busy_(busy), wasBusy_(busy), window_(window), cursor_(window.setCursor(platform::Cursor::kWait)) {
    busy_ = true;
  }
  ~BusyWindow() {
    window_.setCursor(cursor_);
    busy_ = wasBusy_;
  }
  BusyWindow(const BusyWindow&) = delete;
  BusyWindow& operator=(const BusyWindow&) = delete;

 private:
  bool& busy_;
  bool wasBusy_;
  platform::Window& window_;
  platform::Cursor cursor_;
};

}  // namespace app
