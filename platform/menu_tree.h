// The menu bar as data: popups of command items and separators, which the host turns into its menus.
#pragma once

#include <string>
#include <vector>

namespace platform {

struct MenuItem {
  enum class Kind { kCommand, kSeparator, kPopup };

  Kind kind = Kind::kCommand;
  int id = 0;                      // command id sent when the item is chosen (commands only)
  std::string text;                // exact caption, blanks included
  bool checked = false;            // initial check mark (commands only)
  std::vector<MenuItem> children;  // popups only

  static MenuItem command(int id, std::string text) {
    return MenuItem{Kind::kCommand, id, std::move(text), false, {}};
  }
  static MenuItem separator() { return MenuItem{Kind::kSeparator, 0, {}, false, {}}; }
  static MenuItem popup(std::string text, std::vector<MenuItem> children) {
    return MenuItem{Kind::kPopup, 0, std::move(text), false, std::move(children)};
  }
};

// The top-level popups, left to right.
using MenuTree = std::vector<MenuItem>;

}  // namespace platform
