// Entry point: the main window "Velmaric" on the Qt host, with its menu and button pictures. The program
// takes no command line of its own; the arguments go to the toolkit.

#include "app/shell/main_window.h"
#include "platform/qt/qt_host.h"
#include "resources/button_pictures.h"
#include "resources/main_menu.h"

int main(int argc, char** argv) {
  app::Shell shell;
  platform::qt::MainWindowSetup setup;
  setup.procedure = app::windowProcedure(shell);
  setup.menu = resources::mainMenu();
  setup.bitmaps = [](int id) { return resources::buttonPicture(id); };
  setup.showMaximised = true;
  return platform::qt::runApplication(argc, argv, setup);
}
