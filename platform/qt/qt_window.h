// The main window of the Qt host: a QMainWindow whose central widget shows the surface.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/message_box.h"
#include "platform/qt/qt_font_engine.h"
#include "platform/qt/qt_host.h"
#include "platform/update_queue.h"
#include "platform/window.h"

class QAction;
class QLineEdit;

namespace platform::qt {

class QtWindow;

// Shows the surface and forwards the mouse and the keyboard. Its paint event only copies the surface to
// the screen: the shell's paint never runs from here.
class SurfaceWidget final : public QWidget {
 public:
  explicit SurfaceWidget(QtWindow& owner);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QtWindow& owner_;
};

class MainFrame final : public QMainWindow {
 public:
  explicit MainFrame(QtWindow& owner) : owner_(owner) {}

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QtWindow& owner_;
};

class QtEdit;

class QtWindow final : public Window {
 public:
  explicit QtWindow(const MainWindowSetup& setup);
  ~QtWindow() override;
  QtWindow(const QtWindow&) = delete;
  QtWindow& operator=(const QtWindow&) = delete;

  bool create();
  bool quitRequested() const { return quitRequested_; }
  int exitCode() const { return exitCode_; }
  bool isDestroyed() const { return destroyed_; }

  // quit() ends the application's event loop; without this it only records the request, so that a test
  // that runs the loop itself can open dialogs after one window has quit.
  void endApplicationOnQuit() { endsApplication_ = true; }

  // From the widgets. A resize that arrives while a paint waits in a modal loop is held until the paint
  // ends: the paint's device context draws on the surface it began with.
  void resizeSurface(int width, int height);
  void dispatch(const Message& message);
  QImage surfaceImage() const;
  SurfaceWidget* view() { return view_; }

  Rect clientRect() const override;
  void invalidate(const Rect& rect, bool erase) override;
  void invalidateAll(bool erase) override;
  std::intptr_t send(const Message& message) override;
  std::intptr_t defaultProcedure(const Message& message) override;
  void destroy() override;
  void quit(int exitCode) override;
  void paintWhileBusy() override;
  DeviceContext beginPaint() override;
  void endPaint(DeviceContext& context) override;
  DeviceContext clientContext() override;
  const Surface& surface() const override { return surface_; }
  FontEngine& fontEngine() override { return fonts_; }
  bool checkMenuItem(int id, bool checked) override;
  bool isMenuItemChecked(int id) const override;
  Cursor setCursor(Cursor cursor) override;
  void setCapture() override;
  void releaseCapture() override;
  bool hasCapture() const override { return capture_; }
  EditControl* createEdit(int id, std::string_view text, const Rect& place) override;
  std::optional<Surface> loadBitmap(int id) override;
  int runDialog(const DialogTemplate& dialog, const DialogProcedure& procedure) override;
  int messageBox(std::string_view text, const char* caption, unsigned flags) override;
  std::optional<std::string> saveFileName(const SaveFileRequest& request) override;

 private:
  void addMenuItems(QWidget* menu, const std::vector<MenuItem>& items);
  bool isOwnWindow(const QObject* target) const;
  void schedulePaint();
  void paintPending();
  void finishPaint();
  void show();

  MainWindowSetup setup_;
  QtFontEngine fonts_;
  Surface surface_;
  std::unique_ptr<MainFrame> frame_;
  SurfaceWidget* view_ = nullptr;
  std::map<int, QAction*> actions_;
  std::map<int, bool> checks_;
  std::vector<std::unique_ptr<QtEdit>> edits_;
  MessageBoxHandler previousMessageBoxHandler_;

  UpdateQueue pending_;
  bool paintScheduled_ = false;
  bool painting_ = false;
  Region paintClip_;
  std::optional<Size> heldSize_;

  Cursor cursor_ = Cursor::kArrow;
  bool capture_ = false;
  bool created_ = false;
  bool destroyed_ = false;
  bool endsApplication_ = false;
  bool quitRequested_ = false;
  int exitCode_ = 0;
};

}  // namespace platform::qt
