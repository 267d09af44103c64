/*
 * Reads, copies, marks and restores the detected fields of a series record through member
 * pointers, so that the three counts and six arrays are handled by index in one loop each.
 * detectedFieldsOf views the record in place. DetectedFields::keep copies that view into owned
 * vectors. markUnwritten fills the record with the marks before a making, and afterwards
 * takeUnwrittenFrom restores every field still marked from a view of the repeat before. The order
 * of kCounts and kArrays fixes each field's index, so views of different records line up.
 */
#include "simulation/detected_fields.h"

#include <algorithm>

namespace simulation {
namespace {

using engine::SeriesHeader;

constexpr std::array<std::uint16_t SeriesHeader::*, kDetectedCounts> kCounts{
    &SeriesHeader::wEstQuantity, &SeriesHeader::wTuplesQuantity, &SeriesHeader::wRecognizedSubset};
constexpr std::array<std::int16_t * SeriesHeader::*, kDetectedArrays> kArrays{
    &SeriesHeader::lpEstPositions, &SeriesHeader::lpEstEtalonNumbers, &SeriesHeader::lpEstBegins,
    &SeriesHeader::lpEstEnds,      &SeriesHeader::lpTupleFirst,       &SeriesHeader::lpTupleLast};

// Arrays that are missing have no entries, whatever the capacity says.
std::uint16_t capacityOf(const SeriesHeader& series) {
  // One missing array sets the capacity to 0 for all six, so no loop touches any array of that
  // record, not even those present.
  for (std::int16_t* SeriesHeader::*array : kArrays) {
    if (series.*array == nullptr) return 0;
  }
  return series.wMaxPulsesAlloc;
}

}  // namespace

DetectedView detectedFieldsOf(const SeriesHeader& series) {
  DetectedView view;
  for (int i = 0; i < kDetectedCounts; ++i) view.counts[i] = series.*kCounts[i];
  for (int i = 0; i < kDetectedArrays; ++i) view.arrays[i] = series.*kArrays[i];
  view.capacity = capacityOf(series);
  return view;
}

void DetectedFields::keep(const SeriesHeader& series) {
  const DetectedView view = detectedFieldsOf(series);
  counts_ = view.counts;
  for (int i = 0; i < kDetectedArrays; ++i) {
    // Copies capacity entries per array; with capacity 0 every vector ends up empty. assign reuses
    // a vector's block when it is large enough.
    arrays_[i].assign(view.arrays[i], view.arrays[i] + view.capacity);
  }
}

DetectedView DetectedFields::view() const {
  DetectedView view;
  view.counts = counts_;
  for (int i = 0; i < kDetectedArrays; ++i) view.arrays[i] = arrays_[i].data();
  // All six vectors have one size, since keep fills each to the same capacity, so the first one
  // gives it.
  view.capacity = static_cast<std::uint16_t>(arrays_[0].size());
  return view;
}

void markUnwritten(SeriesHeader& series) {
  for (std::uint16_t SeriesHeader::*count : kCounts) series.*count = kUnwrittenCount;
  const std::uint16_t capacity = capacityOf(series);
  // With capacity 0, fill_n writes nothing, so null arrays are never written through.
  for (std::int16_t* SeriesHeader::*array : kArrays) std::fill_n(series.*array, capacity, kUnwrittenEntry);
}

void takeUnwrittenFrom(SeriesHeader& series, const DetectedView& before) {
  for (int i = 0; i < kDetectedCounts; ++i) {
    if (series.*kCounts[i] == kUnwrittenCount) series.*kCounts[i] = before.counts[i];
  }
  // Only entries both records have are restored. A record of 40 entries after one of 30 keeps its
  // marks in entries 30 to 39.
  const std::uint16_t common = std::min(capacityOf(series), before.capacity);
  for (int i = 0; i < kDetectedArrays; ++i) {
    std::int16_t* entries = series.*kArrays[i];
    for (std::uint16_t j = 0; j < common; ++j) {
      if (entries[j] == kUnwrittenEntry) entries[j] = before.arrays[i][j];
    }
  }
}

// Scans only the first count entries; a count of 0 gives false.
bool holdsUnwritten(const std::int16_t* entries, std::uint16_t count) {
  return std::find(entries, entries + count, kUnwrittenEntry) != entries + count;
}

}  // namespace simulation
