// The program's own main window on the Qt host: it starts, paints its start-up view into the surface, and
// closes through " Exit".
#include <gtest/gtest.h>

#include <QApplication>

#include "app/shell/main_window.h"
#include "platform/qt/qt_host.h"
#include "resources/button_pictures.h"
#include "tests/support/qt_program_setup.h"
#include "tests/support/qt_wait.h"

namespace {

using testing_support::programSetup;
using testing_support::waitFor;

TEST(MainWindowOnQt, StartUpViewIsPaintedIntoTheSurfaceAndExitCloses) {
  app::Shell shell;
  platform::qt::QtHostWindow host(programSetup(shell, true));
  ASSERT_TRUE(host.create());
  platform::Window& window = host.window();
  const auto exitRect = [&] { return shell.frame.buttons.exitButtonRect; };
  // The maximised window paints once more at its final size; wait until the stored layout fits it and the
  // toolkit has nothing left to do.
  ASSERT_TRUE(waitFor([&] {
    const app::ScreenRect e = exitRect();
    const platform::Surface& s = window.surface();
    return e.right > 0 && e.right < s.width() && e.bottom < s.height() && e.bottom > s.height() - 64;
  }));
  testing_support::settle(300);

  // The Exit picture stands at its stored rectangle, pixel for pixel.
  const app::ScreenRect e = exitRect();
  const std::optional<platform::Surface> exitPicture = resources::buttonPicture(resources::ButtonExit);
  ASSERT_TRUE(exitPicture.has_value());
  const platform::Surface& surface = window.surface();
  int differing = 0;
  for (int y = 0; y < resources::kButtonPictureHeight; ++y) {
    for (int x = 0; x < resources::kButtonPictureWidth; ++x) {
      differing += surface.pixel(e.left + x, e.top + y) != exitPicture->pixel(x, y);
    }
  }
  EXPECT_EQ(differing, 0);

  // The start-up view is the subset-selection panel, whose ground fills the graph area below its rows.
  const app::ScreenRect graph = shell.frame.graphAreaRect();
  EXPECT_EQ(surface.pixel((graph.left + graph.right) / 2, graph.bottom - 3), platform::rgb(235, 240, 225));

  window.sendCommand(resources::IDM_EXIT);
  EXPECT_TRUE(waitFor([&] { return host.quitRequested(); }));
  EXPECT_EQ(host.exitCode(), 0);
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  platform::qt::prepareApplication();
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
