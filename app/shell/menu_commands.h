// The menu commands: one table holds each item's id, its caption in the menu and what it runs. The dispatch
// and the tests walk the same table; an id of the menu range without an entry does nothing.
#pragma once

#include <array>
#include <cstdint>

#include "app/model/shell.h"
#include "platform/window.h"

namespace app {

struct MenuCommand {
  std::uint16_t id;
  const char* caption;
  void (*run)(Shell& shell, platform::Window& window);
};

extern const std::array<MenuCommand, 32> menuCommands;

// The entry of the id, or null.
const MenuCommand* findMenuCommand(int id);

}  // namespace app
