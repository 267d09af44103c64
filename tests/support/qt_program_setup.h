// The program's own main window as the Qt suites open it: its procedure, menu and button pictures.
#pragma once

#include "app/model/shell.h"
#include "app/shell/main_window.h"
#include "platform/qt/qt_host.h"
#include "resources/button_pictures.h"
#include "resources/main_menu.h"

namespace testing_support {

// The program itself starts maximised; a suite that measures against the window's own size opens it
// unmaximised.
inline platform::qt::MainWindowSetup programSetup(app::Shell& shell, bool maximised) {
  platform::qt::MainWindowSetup setup;
  setup.procedure = app::windowProcedure(shell);
  setup.menu = resources::mainMenu();
  setup.bitmaps = [](int id) { return resources::buttonPicture(id); };
  setup.showMaximised = maximised;
  return setup;
}

}  // namespace testing_support
