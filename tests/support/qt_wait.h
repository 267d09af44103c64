// Runs the toolkit's event loop until a condition holds or five seconds have passed; for the suites that
// drive a real Qt window.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <functional>

namespace testing_support {

inline bool waitFor(const std::function<bool()>& condition, int timeoutMs = 5000) {
  QElapsedTimer timer;
  timer.start();
  while (!condition() && timer.elapsed() < timeoutMs) QApplication::processEvents(QEventLoop::AllEvents, 20);
  return condition();
}

// Lets the toolkit handle what it has queued for the given time.
inline void settle(int ms) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

}  // namespace testing_support
