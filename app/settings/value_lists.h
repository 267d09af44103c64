// The three compiled-in value lists of the value-list column and their picked indexes.
#pragma once

#include <array>
#include <cstdint>

namespace app {

// A compiled-in value list: the count, then the values. Index 1 picks the first value, index dwCount the
// last.
struct ValueList {
  std::uint32_t dwCount = 0;
  std::array<std::uint32_t, 3> dwValues{};

  // The value at a 1-based index; an index outside 1..dwCount reads the first value, as the list marks it.
  std::uint32_t valueAt(std::int32_t index) const;
  // 0-based item that a picked index marks: index - 1, or item 0 when the index is outside 1..dwCount.
  std::uint32_t markedItem(std::int32_t index) const;
};

constexpr ValueList seriesLengthValues{3, {200, 600, 1200}};
constexpr ValueList noiseLevelValues{3, {20, 35, 50}};
constexpr ValueList lostDataValues{3, {0, 25, 50}};

// Picked indexes of the three value lists, 1-based.
struct ValueListIndexes {
  std::int32_t seriesLengthIndex = 3;
  std::int32_t noiseLevelIndex = 1;
  std::int32_t lostDataIndex = 2;
};

}  // namespace app
