/*
 * Runs the Qt host: prepareApplication fixes the scaling settings, runApplication then makes the
 * QApplication, and runMainWindow creates the window and runs the event loop. QtHostWindow
 * forwards each call to a QtWindow it owns, leaving the event loop to its caller.
 */
#include "platform/qt/qt_host.h"

#include <QApplication>
#include <QtGlobal>

#include "platform/qt/qt_window.h"

namespace platform::qt {

void prepareApplication() {
  // One surface pixel is one screen pixel: the layout is computed in pixels.
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  qputenv("QT_SCALE_FACTOR", "1");
  // Floor rounds any fractional scale factor down rather than up.
  QApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Floor);
}

QtHostWindow::QtHostWindow(const MainWindowSetup& setup) : impl_(std::make_unique<QtWindow>(setup)) {}

QtHostWindow::~QtHostWindow() = default;

bool QtHostWindow::create() {
  return impl_->create();
}

Window& QtHostWindow::window() {
  return *impl_;
}

bool QtHostWindow::quitRequested() const {
  return impl_->quitRequested();
}

int QtHostWindow::exitCode() const {
  return impl_->exitCode();
}

int runMainWindow(const MainWindowSetup& setup) {
  QtWindow window(setup);
  window.endApplicationOnQuit();
  if (!window.create()) return 0;
  const int code = QApplication::exec();
  // The code given to quit() takes precedence over the event loop's own return value.
  return window.quitRequested() ? window.exitCode() : code;
}

int runApplication(int argc, char** argv, const MainWindowSetup& setup) {
  prepareApplication();
  QApplication application(argc, argv);
  return runMainWindow(setup);
}

}  // namespace platform::qt
