// The fields of a series record that the searches write, and how a repeat searched on a copy of the record
// ends with what a sequential run leaves there.
//
// A search writes only some of these fields, and which ones depends on what it finds; a sequential run
// leaves the others as the repeats before had them. So the record's fields are marked unwritten before each
// making: after the making and the search, a field still marked is one neither wrote, and it takes the value
// that the repeat before left, once that is known. No search or making writes the marks themselves: counts
// stay below the largest pulse count and entries are starts, etalon numbers or sample indexes.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/series_header.h"

namespace simulation {

constexpr std::uint16_t kUnwrittenCount = 0xFFFF;
constexpr std::int16_t kUnwrittenEntry = INT16_MIN;

constexpr int kDetectedCounts = 3;  // wEstQuantity, wTuplesQuantity, wRecognizedSubset
constexpr int kDetectedArrays = 6;  // the detected starts, etalons, begins and ends, and the tuple bounds

// Where the detected fields of one record are read: capacity entries of each array.
struct DetectedView {
  std::array<std::uint16_t, kDetectedCounts> counts{};
  std::array<const std::int16_t*, kDetectedArrays> arrays{};
  std::uint16_t capacity = 0;
};

DetectedView detectedFieldsOf(const engine::SeriesHeader& series);

// A copy of a record's detected fields that outlives the record's own; reused without new blocks for
// records of the same capacity.
class DetectedFields {
 public:
  void keep(const engine::SeriesHeader& series);
  DetectedView view() const;

 private:
  std::array<std::uint16_t, kDetectedCounts> counts_{};
  std::array<std::vector<std::int16_t>, kDetectedArrays> arrays_;
};

void markUnwritten(engine::SeriesHeader& series);

// Each field of series still marked takes its value in before; array entries up to the smaller capacity.
void takeUnwrittenFrom(engine::SeriesHeader& series, const DetectedView& before);

bool holdsUnwritten(const std::int16_t* entries, std::uint16_t count);

}  // namespace simulation
