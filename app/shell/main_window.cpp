#include "app/shell/main_window.h"

#include "app/commands/menu_commands.h"
#include "app/pipeline/internal_commands.h"
#include "app/views/paint_dispatch.h"
#include "resources/main_menu.h"

namespace app {

void onCommand(Shell& shell, platform::Window& window, int id, std::intptr_t /*lParam*/,
               int /*notification*/) {
  // The ids of both ranges that have no entry do nothing, and so does every id outside them.
  if (id >= resources::kFirstMenuCommand && id <= resources::kLastMenuCommand) {
    if (const MenuCommand* command = findMenuCommand(id)) command->run(shell, window);
  } else if (id >= kFirstInternalCommand && id <= kLastInternalCommand) {
    if (const InternalCommand* command = findInternalCommand(id)) command->run(shell, window);
  }
}

std::intptr_t mainWindowProc(Shell& shell, platform::Window& window, const platform::Message& message) {
  using Type = platform::Message::Type;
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
    case Type::kMouseMove:
    case Type::kMouseDown:
    case Type::kMouseUp:
      // Keys and clicks have no handler yet: the views only draw.
      return 0;
    default:
      return window.defaultProcedure(message);
  }
}

platform::WindowProcedure windowProcedure(Shell& shell) {
  return [&shell](platform::Window& window, const platform::Message& message) {
    return mainWindowProc(shell, window, message);
  };
}

}  // namespace app
