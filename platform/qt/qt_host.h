// The Qt 6 Widgets host of the main window.
//
// prepareApplication() makes the settings the layer relies on (device-pixel ratio 1) before the QApplication
// exists; runMainWindow() then builds the top-level window "Velmaric" with its menu bar, sends kCreate, shows
// the window maximised and runs the event loop until the procedure quits. Paints run after the current
// message through a queued call, never inside a toolkit paint event.
#pragma once

#include <memory>

#include "platform/menu_tree.h"
#include "platform/window.h"

namespace platform::qt {

struct MainWindowSetup {
  WindowProcedure procedure;
  MenuTree menu;
  BitmapSource bitmaps;
  bool showMaximised = true;
};

// Call first in main(): pins the device-pixel ratio to 1 before the QApplication exists.
void prepareApplication();

// Needs a QApplication. Returns the exit code given to quit(), or 0 when creation failed.
int runMainWindow(const MainWindowSetup& setup);

// The whole program's run for a main() that includes no toolkit header: prepares and makes the
// QApplication, then runMainWindow().
int runApplication(int argc, char** argv, const MainWindowSetup& setup);

class QtWindow;

// For tests: the window without running the loop. create() sends kCreate and shows the window; the caller
// runs the Qt event loop (e.g. processEvents) to let paints happen. quit() only records its request: the
// loop is the caller's, and the dialogs it opens later still run.
class QtHostWindow {
 public:
  explicit QtHostWindow(const MainWindowSetup& setup);
  ~QtHostWindow();
  QtHostWindow(const QtHostWindow&) = delete;
  QtHostWindow& operator=(const QtHostWindow&) = delete;

  bool create();
  Window& window();
  // Whether quit() was called, and its code.
  bool quitRequested() const;
  int exitCode() const;

 private:
  std::unique_ptr<QtWindow> impl_;
};

}  // namespace platform::qt
