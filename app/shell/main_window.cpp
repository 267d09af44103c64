#include "app/shell/main_window.h"

#include <utility>

#include "app/shell/internal_commands.h"
#include "app/shell/menu_commands.h"
#include "app/shell/mouse_input.h"
#include "app/views/frame/shown_parts.h"
#include "app/views/paint_dispatch.h"
#include "app/views/series_params/series_params_mouse.h"
#include "resources/main_menu.h"

namespace app {
namespace {

// The pointer's coordinates arrive as signed 16-bit values, left or above the client area negative.
void routeMouse(Shell& shell, platform::Window& window, const platform::Message& message) {
  const std::int32_t x = static_cast<std::int16_t>(message.point.x);
  const std::int32_t y = static_cast<std::int16_t>(message.point.y);
  using Type = platform::Message::Type;
  if (message.type == Type::kMouseDown) onLButtonDown(shell, window, x, y);
  if (message.type == Type::kMouseMove) onMouseMove(shell, window, x, y);
  if (message.type == Type::kMouseUp) onLButtonUp(shell, window, x, y);
}

}  // namespace

void onCommand(Shell& shell, platform::Window& window, int id, std::intptr_t /*lParam*/,
               int /*notification*/) {
  // The ids of both ranges that have no entry do nothing, and so does every id outside them.
  if (id >= resources::kFirstMenuCommand && id <= resources::kLastMenuCommand) {
    if (const MenuCommand* command = findMenuCommand(id)) command->run(shell, window);
  } else if (id >= kFirstInternalCommand && id <= kLastInternalCommand) {
    if (const InternalCommand* command = findInternalCommand(id)) command->run(shell, window);
  }
}

namespace {

// While a simulation runs the window only paints: a command, key or click would re-enter the pipeline, and
// a close would free the records the run is filling.
bool takenWhileBusy(platform::Message::Type type) {
  using Type = platform::Message::Type;
  return type == Type::kCreate || type == Type::kDestroy || type == Type::kPaint;
}

std::intptr_t dispatchMessage(Shell& shell, platform::Window& window, const platform::Message& message) {
  using Type = platform::Message::Type;
  if (shell.simulation.busy && !takenWhileBusy(message.type)) return 0;
  switch (message.type) {
    case Type::kCreate:
      return onCreate(shell, window) == 1 ? 0 : platform::kCreateFailed;
    case Type::kDestroy:
      onDestroy(shell, window);
      return 0;
    case Type::kPaint:
      onPaint(shell, window);
      return 0;
    case Type::kCommand:
      onCommand(shell, window, message.command & 0xFFFF, message.param, message.notification);
      return 0;
    case Type::kKeyDown:
      onKeyDown(shell, window, message.key);
      return 0;
    case Type::kMouseDown:
    case Type::kMouseMove:
    case Type::kMouseUp:
      routeMouse(shell, window, message);
      return 0;
    default:
      return window.defaultProcedure(message);
  }
}

// The messages by which the user changes the state; paints, creation and destruction change no picture.
bool fromTheUser(const Shell& shell, platform::Message::Type type) {
  using Type = platform::Message::Type;
  if (shell.simulation.busy) return false;
  return type == Type::kCommand || type == Type::kMouseDown || type == Type::kMouseUp ||
         type == Type::kMouseMove || type == Type::kKeyDown;
}

std::intptr_t dispatchNested(Shell& shell, platform::Window& window, const platform::Message& message) {
  ++shell.messageDepth;
  const std::intptr_t result = dispatchMessage(shell, window, message);
  --shell.messageDepth;
  return result;
}

}  // namespace

std::intptr_t mainWindowProc(Shell& shell, platform::Window& window, const platform::Message& message) {
  // Whatever takes the window out of the series-parameter panel (a menu command, a button, a list) leaves
  // no hover cursor, drag, mouse capture or Tmin edit of the panel behind.
  const bool inSeriesParams = shell.settings.view.viewMode == VIEW_SERIES_PARAMS;
  // The commands repaint only part of what they change; what else the change alters is repainted once the
  // outermost message has returned, whichever way the change came.
  const bool checked = shell.messageDepth == 0 && fromTheUser(shell, message.type);
  if (checked) shell.frame.wholeInvalidated = false;
  ShownParts before = checked ? shownParts(shell) : ShownParts{};
  const bool byMenuCommand = message.type == platform::Message::Type::kCommand;
  if (checked) {
    shell.repaintChanges = [&shell, &before, byMenuCommand](platform::Window& w) {
      ShownParts now = shownParts(shell);
      repaintChangedParts(before, now, shell, w, byMenuCommand);
      before = std::move(now);
    };
  }
  const std::intptr_t result = dispatchNested(shell, window, message);
  if (inSeriesParams && shell.settings.view.viewMode != VIEW_SERIES_PARAMS) {
    leaveSeriesParams(shell, window);
    hideTminEdit(shell);
  }
  if (checked) {
    shell.repaintChanges = nullptr;
    repaintChangedParts(before, shownParts(shell), shell, window, byMenuCommand);
  }
  return result;
}

platform::WindowProcedure windowProcedure(Shell& shell) {
  return [&shell](platform::Window& window, const platform::Message& message) {
    return mainWindowProc(shell, window, message);
  };
}

}  // namespace app
