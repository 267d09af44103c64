// The window while a long run blocks it: the wait cursor, and the busy flag that makes the window procedure
// drop commands, keys, clicks and the close request until the run ends. Both are put back when the scope
// ends, however it ends. The run lets the window paint where its records are whole (paint()), so that what
// a closed box uncovered or a resize erased is drawn again meanwhile; the window takes nothing else.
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
    // What the user gave since the last paint is dropped as well, not taken once the flag is down.
    window_.paintWhileBusy();
    window_.setCursor(cursor_);
    busy_ = wasBusy_;
  }
  BusyWindow(const BusyWindow&) = delete;
  BusyWindow& operator=(const BusyWindow&) = delete;

  void paint() { window_.paintWhileBusy(); }

 private:
  bool& busy_;
  bool wasBusy_;
  platform::Window& window_;
  platform::Cursor cursor_;
};

}  // namespace app
