// The window host interface: what the shell asks of its main window.
//
// The shell gives the host one window procedure. Every message reaches it through the host: creation,
// paints, menu commands, mouse and key input, close and destroy. send() calls the procedure directly and
// returns after it ends, so a handler may send to its own window and the calls nest.
//
// Paints: invalidate() collects rectangles, each with its own erase flag. When the current message and
// everything it sent have returned, the host fills every rectangle that asked for erase with white and
// sends kPaint; the procedure calls beginPaint(), whose device context is clipped to the union of all
// the pending rectangles, draws, and calls endPaint(). The host then shows the surface.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device_context.h"
#include "platform/dialog.h"
#include "platform/font.h"
#include "platform/geometry.h"
#include "platform/message_box.h"
#include "platform/surface.h"

namespace platform {

// Mouse key flags of mouse messages; combine with |.
enum MouseKeys : unsigned {
  kMouseLeftButton = 0x1,
  kMouseRightButton = 0x2,
  kMouseShift = 0x4,
  kMouseControl = 0x8,
  kMouseMiddleButton = 0x10,
};

struct Message {
  enum class Type { kCreate, kDestroy, kPaint, kCommand, kMouseDown, kMouseMove, kMouseUp, kKeyDown, kClose };

  Type type = Type::kCommand;
  int command = 0;          // kCommand: the command id
  int notification = 0;     // kCommand: notification code (0 for menus and the program's own sends)
  std::intptr_t param = 0;  // kCommand: extra value (0 for menus)
  Point point;              // mouse messages: client coordinates, each a signed 16-bit value
  unsigned keys = 0;        // mouse messages: MouseKeys
  int key = 0;              // kKeyDown: key code (letters and digits as their upper-case character)

  static Message of(Type type) {
    Message m;
    m.type = type;
    return m;
  }
  static Message create() { return of(Type::kCreate); }
  static Message destroy() { return of(Type::kDestroy); }
  static Message paint() { return of(Type::kPaint); }
  static Message close() { return of(Type::kClose); }
  static Message commandMessage(int id, int notification = 0, std::intptr_t param = 0) {
    Message m = of(Type::kCommand);
    m.command = id;
    m.notification = notification;
    m.param = param;
    return m;
  }
  static Message mouse(Type type, Point point, unsigned keys) {
    Message m = of(type);
    m.point = point;
    m.keys = keys;
    return m;
  }
  static Message keyDown(int key) {
    Message m = of(Type::kKeyDown);
    m.key = key;
    return m;
  }
};

class Window;

// Result of kCreate: -1 makes creation fail; the window is then destroyed at once, so the procedure gets
// kDestroy for what it set up so far. Other messages: 0 unless the message says otherwise.
using WindowProcedure = std::function<std::intptr_t(Window&, const Message&)>;
constexpr std::intptr_t kCreateFailed = -1;

enum class Cursor { kArrow, kSizeVertical, kSizeHorizontal, kSizeDiagonal, kSizeAntiDiagonal, kWait, kCross };

// A child edit control of the main window.
class EditControl {
 public:
  virtual ~EditControl() = default;
  // Position and size in client pixels (right and bottom excluded).
  virtual void move(const Rect& place) = 0;
  virtual Rect place() const = 0;
  virtual std::string text(std::size_t limit = kControlTextLimit) const = 0;
  virtual void setText(std::string_view text) = 0;
};

// A file filter of the save dialog: the shown name and its pattern, e.g. "Bitmap Files (*.bmp)", "*.bmp".
struct FileFilter {
  std::string name;
  std::string pattern;
};

struct SaveFileRequest {
  std::string title;
  std::vector<FileFilter> filters;
  std::size_t selectedFilter = 0;
  std::string initialName;
  // Added, after a dot, to a chosen name whose last part has no extension; empty: none is added.
  std::string defaultExtension;
  bool promptOverwrite = true;
};

// Button pictures by resource id; none when the resource is missing.
using BitmapSource = std::function<std::optional<Surface>(int id)>;

class Window {
 public:
  virtual ~Window() = default;

  // The client area: left and top 0, right and bottom its width and height.
  virtual Rect clientRect() const = 0;

  virtual void invalidate(const Rect& rect, bool erase) = 0;
  virtual void invalidateAll(bool erase) = 0;

  // Calls the window procedure at once and returns its result.
  virtual std::intptr_t send(const Message& message) = 0;
  std::intptr_t sendCommand(int id) { return send(Message::commandMessage(id)); }
  // What the window does with a message its procedure leaves alone: kClose destroys the window, the
  // others do nothing. Returns 0.
  virtual std::intptr_t defaultProcedure(const Message& message) = 0;
  // Sends kDestroy once; after it the window takes no more messages.
  virtual void destroy() = 0;
  // Ends the host's message loop with the exit code once the current message returns.
  virtual void quit(int exitCode) = 0;

  // For a long run that holds the window's thread: shows again what a closed box or dialog uncovered and
  // runs the pending paint, so the picture stays true while the run goes on. The clicks, keys, menu
  // commands and close requests that came meanwhile are dropped, never delivered later: only paints reach
  // the procedure. Call it only where the procedure may paint from the state as it stands.
  virtual void paintWhileBusy() = 0;

  // The paint's device context (paint defaults, clipped to the update region); valid until endPaint.
  virtual DeviceContext beginPaint() = 0;
  virtual void endPaint(DeviceContext& context) = 0;
  // A device context on the whole client area outside a paint, for reading and restoring the picture.
  virtual DeviceContext clientContext() = 0;
  virtual const Surface& surface() const = 0;
  virtual FontEngine& fontEngine() = 0;

  // Sets or clears the check mark of a menu command; returns whether it was checked before.
  virtual bool checkMenuItem(int id, bool checked) = 0;
  virtual bool isMenuItemChecked(int id) const = 0;

  // Returns the cursor it replaces.
  virtual Cursor setCursor(Cursor cursor) = 0;
  virtual void setCapture() = 0;
  virtual void releaseCapture() = 0;
  virtual bool hasCapture() const = 0;

  // The window owns the control and destroys it with itself; null when it cannot be made.
  virtual EditControl* createEdit(int id, std::string_view text, const Rect& place) = 0;

  // A copy of the button picture with the resource id, or none when there is no such resource.
  virtual std::optional<Surface> loadBitmap(int id) = 0;

  // Runs the dialog modally and returns the value its procedure gave to end(). The window keeps
  // painting meanwhile.
  virtual int runDialog(const DialogTemplate& dialog, const DialogProcedure& procedure) = 0;
  // A modal message box owned by this window (see platform/message_box.h for flags and answers).
  virtual int messageBox(std::string_view text, const char* caption, unsigned flags) = 0;
  // The chosen file name, or none when the dialog was cancelled.
  virtual std::optional<std::string> saveFileName(const SaveFileRequest& request) = 0;
};

// A handler that shows every box as a box of the window, whatever its owner: what a window host installs
// while it lives.
MessageBoxHandler windowMessageBoxes(Window& window);

}  // namespace platform
