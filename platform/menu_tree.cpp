/*
 * Finds a command item by id in the menu tree, searching depth-first through popups and returning
 * the first match in item order.
 */
#include "platform/menu_tree.h"

namespace platform {
namespace {

// Separators never match, and a popup's own id is ignored; only its children are searched.
const MenuItem* findIn(const std::vector<MenuItem>& items, int id) {
  for (const MenuItem& item : items) {
    if (item.kind == MenuItem::Kind::kCommand && item.id == id) return &item;
    if (item.kind == MenuItem::Kind::kPopup) {
      if (const MenuItem* found = findIn(item.children, id)) return found;
    }
  }
  return nullptr;
}

}  // namespace

const MenuItem* findMenuItem(const MenuTree& tree, int id) {
  return findIn(tree, id);
}

}  // namespace platform
