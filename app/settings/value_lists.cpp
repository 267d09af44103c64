/*
 * Reads a compiled-in value list by its 1-based picked index, and falls back to the first value
 * for any index outside the list.
 */
#include "app/settings/value_lists.h"

namespace app {

std::uint32_t ValueList::valueAt(std::int32_t index) const {
  return dwValues[markedItem(index)];
}

std::uint32_t ValueList::markedItem(std::int32_t index) const {
  if (index < 1 || static_cast<std::uint32_t>(index) > dwCount ||
      static_cast<std::size_t>(index) > dwValues.size()) {
    return 0;
  }
  return static_cast<std::uint32_t>(index - 1);
}

}  // namespace app
