// Lookup in the command tables: each entry has the id of its command.
#pragma once

#include <algorithm>

namespace app {

// The entry of the id, or null when the table has none.
template <class Table>
const typename Table::value_type* findCommandEntry(const Table& table, int id) {
  const auto it =
      std::find_if(table.begin(), table.end(), [id](const auto& entry) { return entry.id == id; });
  return it != table.end() ? &*it : nullptr;
}

}  // namespace app
