// The pattern tuples of the document: the selected subset being composed and the reserved subsets among which
// tuple recognition chooses. The subset panel composes them, the pipeline hands them to the tuple searches
// and the clicks store them in the series record. Their arrays are made by the subset panel's set-up
// (app/model/subset_panel.h), which also keeps the panel's marks in the second half of the selected block.
#pragma once

#include <cstdint>

namespace app {

constexpr std::int32_t kSubsetCapacity = 10;
constexpr std::int32_t defaultReservedSubsets = 10;

struct PatternTuples {
  // Entries a subset can hold: kSubsetCapacity once every array of the panel exists, 0 before.
  std::int32_t subsetCapacity = 0;
  // Owns one block of 2 * subsetCapacity ints; the second half holds the panel's selectedSubsetMarks.
  std::int32_t* selectedSubset = nullptr;
  std::int32_t selectedSubsetCount = 0;

  std::int32_t reservedSubsetsCapacity = 0;
  std::int32_t reservedSubsetsCount = 0;
  std::int32_t* selectedSubsetArraySize = nullptr;  // members of each reserved subset
  // Row i: the members of reserved subset i; all rows lie in one block owned by row 0.
  std::int32_t** selectedSubsetArray = nullptr;
  std::int32_t currentReservedSubset = 0;  // 1-based, 0 for none
};

}  // namespace app
