/*
 * Makes a series record into a copy of another with blocks of its own: sizeBlocks reuses or
 * replaces each of the copy's four blocks to match the original's capacities. copySeries then
 * assigns every field from the original and copies the block contents. It then moves the pointers
 * that point into the original's data and tuple blocks to the same offsets in the copy's blocks.
 * seriesCopyBytes totals the record and its blocks.
 */
#include "simulation/series_copy.h"

#include <algorithm>
#include <cstdint>

#include "platform/allocation.h"

namespace simulation {
namespace {

using engine::SeriesHeader;

std::size_t dataCount(const SeriesHeader& r) {
  return r.lpPureData == nullptr ? 0 : engine::seriesDataBlockSize(r.dwMaxSeriesSize, r.wMaxPulsesAlloc);
}

// One block holds each tuple's length followed by its members: 10 tuples of 10 members take 10 *
// 11 = 110 values.
std::size_t tupleCount(const SeriesHeader& r) {
  return r.selectedSubsetSize == nullptr ? 0
                                         : std::size_t{r.wMaxSubsets} * (std::size_t{r.wMaxSubsetSize} + 1);
}

// Where the original's pointer points in its block, the same place in the copy's block.
template <class T>
T* rebased(const T* pointer, const T* from, T* to) {
  // Keeps the offset: a pointer 7 values into the original's block becomes to + 7.
  return pointer == nullptr ? nullptr : to + (pointer - from);
}

// A block of count values for the copy: the copy's own when it has that size already, otherwise a new one.
template <class T>
bool sizeBlock(T*& block, std::size_t count, std::size_t held) {
  // A block of the same count is reused untouched; a count of 0 leaves the block null.
  if (block != nullptr && count == held) return true;
  platform::releaseAndClear(block);
  if (count == 0) return true;
  block = platform::allocateArray<T>(count);
  return block != nullptr;
}

// Stops at the first block that fails; the blocks sized before it stay with the copy, so it can
// still be freed.
bool sizeBlocks(const SeriesHeader& original, SeriesHeader& copy) {
  return sizeBlock(copy.lpPureData, dataCount(original), dataCount(copy)) &&
         sizeBlock(copy.lpPulsesList, original.lpPulsesList == nullptr ? 0 : original.wMaxPulsesList,
                   copy.lpPulsesList == nullptr ? 0 : copy.wMaxPulsesList) &&
         sizeBlock(copy.selectedSubsetSize, tupleCount(original), tupleCount(copy)) &&
         sizeBlock(copy.selectedSubsetList, original.selectedSubsetList == nullptr ? 0 : original.wMaxSubsets,
                   copy.selectedSubsetList == nullptr ? 0 : copy.wMaxSubsets);
}

void rebaseDataBlock(const SeriesHeader& original, SeriesHeader& copy, std::int16_t* block) {
  std::int16_t* const from = original.lpPureData;
  for (const engine::SeriesDataArray& entry : engine::kSeriesDataArrays) {
    copy.*entry.array = rebased<std::int16_t>(copy.*entry.array, from, block);
  }
}

void rebaseTupleBlock(const SeriesHeader& original, SeriesHeader& copy, std::int16_t* lengths,
                      std::int16_t** rows) {
  copy.selectedSubsetSize = lengths;
  copy.selectedSubsetList = rows;
  // Each row pointed into the original's tuple block, so it moves by its offset from the
  // original's first length.
  for (std::size_t i = 0; rows != nullptr && i < original.wMaxSubsets; ++i)
    rows[i] = rebased<std::int16_t>(original.selectedSubsetList[i], original.selectedSubsetSize, lengths);
}

}  // namespace

bool copySeries(const SeriesHeader& original, SeriesHeader*& copy) {
  if (copy == nullptr) copy = platform::allocateRecord<SeriesHeader>();
  if (copy == nullptr || !sizeBlocks(original, *copy)) return false;
  // The copy's own blocks are taken before the record assignment, which replaces them with the
  // original's pointers.
  std::int16_t* const data = copy->lpPureData;
  engine::PulseHeader** const pulses = copy->lpPulsesList;
  std::int16_t* const lengths = copy->selectedSubsetSize;
  std::int16_t** const rows = copy->selectedSubsetList;
  *copy = original;
  std::copy_n(original.lpPureData, dataCount(original), data);
  std::copy_n(original.lpPulsesList, original.lpPulsesList == nullptr ? 0 : original.wMaxPulsesList, pulses);
  std::copy_n(original.selectedSubsetSize, tupleCount(original), lengths);
  rebaseDataBlock(original, *copy, data);
  // Only the pointers are copied, so the PulseHeader entries they point to are shared with the
  // original.
  copy->lpPulsesList = pulses;
  rebaseTupleBlock(original, *copy, lengths, rows);
  return true;
}

std::size_t seriesCopyBytes(const SeriesHeader& record) {
  return sizeof(SeriesHeader) + dataCount(record) * sizeof(std::int16_t) +
         std::size_t{record.wMaxPulsesList} * sizeof(engine::PulseHeader*) +
         tupleCount(record) * sizeof(std::int16_t) + std::size_t{record.wMaxSubsets} * sizeof(std::int16_t*);
}

}  // namespace simulation
