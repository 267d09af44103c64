#include "engine/series_header.h"

#include <algorithm>
#include <string>

#include "engine/series_limits.h"
#include "platform/allocation.h"
#include "platform/message_box.h"

namespace engine {
namespace {

constexpr const char* kConstructorCaption = " getCutOffSeriesHeader ";
constexpr const char* kBlocksCaption = " getExtSeriesHeader ";
constexpr const char* kTupleStoreCaption = " addSomeSelectedSubsetToSeriesHeader ";

// Points every array of the record into block, in block order.
void cutDataBlock(SeriesHeader& record, std::int16_t* block, std::uint32_t N, std::uint16_t u) {
  std::int16_t* next = block;
  for (const SeriesDataArray& entry : kSeriesDataArrays) {
    record.*entry.array = next;
    next += seriesDataArraySize(entry.extent, N, u);
  }
}

// A zeroed data block of the new capacities, or none after its failure message.
std::int16_t* allocateDataBlock(platform::Window* owner, std::uint32_t N, std::uint16_t u) {
  auto* block = platform::allocateArray<std::int16_t>(seriesDataBlockSize(N, u), true);
  if (block == nullptr) {
    platform::messageBox(owner, "Нет памяти для newSeriesHeader->lpPureData!", kBlocksCaption,
                         platform::kMessageOk);
  }
  return block;
}

// Puts a new data block in place of the old one, carrying the pattern tuple over.
void replaceDataBlock(SeriesHeader& record, std::int16_t* block, std::uint32_t N, std::uint16_t u) {
  const std::uint16_t tupleSize = record.wSelectedSubsetSize;
  const std::int16_t* oldTuple = record.lpSelectedSubset;
  const std::uint16_t kept = oldTuple == nullptr ? 0 : std::min({tupleSize, u, record.wMaxPulsesAlloc});
  const bool shrinking = u < record.wMaxPulsesAlloc;
  std::int16_t* oldBlock = record.lpPureData;
  cutDataBlock(record, block, N, u);
  std::copy(oldTuple, oldTuple + kept, record.lpSelectedSubset);
  platform::release(oldBlock);
  record.dwMaxSeriesSize = N;
  record.wMaxPulsesAlloc = u;
  if (tupleSize != 0) record.wSelectedSubsetSize = kept;
  if (shrinking) {
    // The pulses, detected pulses and tuples that the old block described are gone; counts above the new
    // capacity would send readers past the arrays.
    record.wImpulseQuantity = 0;
    record.wEstQuantity = 0;
    record.wTuplesQuantity = 0;
  }
}

PulseHeader** allocatePulsesList(platform::Window* owner, std::uint16_t a) {
  auto* list = platform::allocateArray<PulseHeader*>(a);
  if (list == nullptr) {
    platform::messageBox(owner, "Нет памяти для newSeriesHeader->lpPulsesList!", kBlocksCaption,
                         platform::kMessageOk);
  }
  return list;
}

// Gives the record room for N samples, u pulses and a etalon pointers. Both new blocks are obtained before
// either replaces an old one, so that the record is whole while a failure message is open.
bool growBlocks(platform::Window* owner, SeriesHeader& record, std::uint16_t a, std::uint32_t N,
                std::uint16_t u) {
  std::int16_t* block = nullptr;
  if (N > record.dwMaxSeriesSize || u > record.wMaxPulsesAlloc) {
    block = allocateDataBlock(owner, N, u);
    if (block == nullptr) return false;
  }
  if (a > record.wMaxPulsesList) {
    PulseHeader** list = allocatePulsesList(owner, a);
    if (list == nullptr) {
      platform::release(block);
      return false;
    }
    platform::release(record.lpPulsesList);
    record.lpPulsesList = list;
    record.wMaxPulsesList = a;
  }
  if (block != nullptr) replaceDataBlock(record, block, N, u);
  return true;
}

// Frees the stored tuples; the counts and capacities that described them go with them.
void forgetStoredTuples(SeriesHeader& record) {
  platform::release(record.selectedSubsetSize);
  platform::release(record.selectedSubsetList);
  record.selectedSubsetSize = nullptr;
  record.selectedSubsetList = nullptr;
  record.wMaxSubsets = 0;
  record.wMaxSubsetSize = 0;
  record.wSubsetsQuantity = 0;
}

bool allocateStoredTuples(platform::Window* owner, SeriesHeader& record, std::uint16_t n, std::uint16_t m) {
  auto* block = platform::allocateArray<std::int16_t>(std::size_t{n} * (std::size_t{m} + 1), true);
  if (block == nullptr) {
    platform::messageBox(owner, "Нет памяти для lpSeriesHeader->selectedSubsetSize!", kTupleStoreCaption,
                         platform::kMessageOk);
    return false;
  }
  auto* rows = platform::allocateArray<std::int16_t*>(n);
  if (rows == nullptr) {
    platform::release(block);
    platform::messageBox(owner, "Нет памяти для lpSeriesHeader->selectedSubsetList!", kTupleStoreCaption,
                         platform::kMessageOk);
    return false;
  }
  for (std::size_t i = 0; i < n; ++i) rows[i] = block + n + i * m;
  record.selectedSubsetSize = block;
  record.selectedSubsetList = rows;
  record.wMaxSubsets = n;
  record.wMaxSubsetSize = m;
  return true;
}

// Copies up to count members into the pattern tuple, at most as many as the series can have pulses.
template <class Member>
void setPatternTuple(SeriesHeader& record, const Member* members, std::int32_t count, std::uint16_t mode,
                     std::uint16_t position) {
  const std::int32_t room = std::min(record.wMaxPulses, record.wMaxPulsesAlloc);
  const std::int32_t copied = std::clamp(count, 0, room);
  for (std::int32_t i = 0; i < copied; ++i)
    record.lpSelectedSubset[i] = static_cast<std::int16_t>(members[i]);
  record.wSelectedSubsetSize = static_cast<std::uint16_t>(copied);
  record.wSubsetEmployment = mode;
  record.wSubsetInitPosition = position;
}

}  // namespace

SeriesHeader* getCutOffSeriesHeader(platform::Window* owner, std::uint16_t a, std::uint16_t L,
                                    std::uint16_t Tmin, std::uint16_t Tmax, std::uint32_t N,
                                    SeriesHeader* record) {
  const std::string fault = seriesSizeFault(L, Tmin, Tmax, N);
  if (!fault.empty()) {
    platform::messageBox(owner, fault, kConstructorCaption, platform::kMessageOk);
    freeSeriesHeader(owner, record);
    return nullptr;
  }
  const PulseCountLimits limits = pulseCountLimits(L, Tmin, Tmax, N);
  const std::uint16_t u = limits.wMaxPulses;
  if (record == nullptr) {
    record = platform::allocateRecord<SeriesHeader>();
    if (record == nullptr) {
      platform::messageBox(owner, "Нет памяти для newSeriesHeader!", kConstructorCaption,
                           platform::kMessageOk);
      return nullptr;
    }
  }
  if (!growBlocks(owner, *record, a, N, u)) {
    freeSeriesHeader(owner, record);
    return nullptr;
  }
  record->wPulsesListSize = a;
  record->dwSeriesSize = N;
  record->wMaxPulses = u;
  record->wMinPulses = limits.wMinPulses;
  record->wMinInterval = Tmin;
  record->wMaxInterval = Tmax;
  std::fill(record->lpPulsesList, record->lpPulsesList + record->wMaxPulsesList, nullptr);
  return record;
}

int freeSeriesHeader(platform::Window* /*owner*/, SeriesHeader* record) {
  if (record == nullptr) return 1;
  platform::release(record->lpPulsesList);
  platform::release(record->lpPureData);
  platform::release(record->selectedSubsetList);
  platform::release(record->selectedSubsetSize);
  platform::release(record);
  return 1;
}

int addSelectedSubsetToSeriesHeader(platform::Window* /*owner*/, const std::int32_t* members, std::uint16_t k,
                                    std::uint16_t mode, std::uint16_t position, SeriesHeader* record) {
  if (record != nullptr) setPatternTuple(*record, members, k, mode, position);
  return 1;
}

int addSomeSelectedSubsetToSeriesHeader(platform::Window* owner, const std::int32_t* lengths,
                                        const std::int32_t* const* rows, std::int32_t count,
                                        std::int32_t rowCapacity, std::int32_t memberCapacity,
                                        std::int32_t current, std::uint16_t mode, std::uint16_t position,
                                        SeriesHeader* record) {
  if (count <= 0) return 0;
  if (record == nullptr) return 1;
  // The capacities are kept in 16-bit fields.
  if (rowCapacity < 1 || rowCapacity > 65535 || memberCapacity < 0 || memberCapacity > 65535) return 0;
  const auto n = static_cast<std::uint16_t>(rowCapacity);
  const auto m = static_cast<std::uint16_t>(memberCapacity);
  if (record->wMaxSubsets < n || record->wMaxSubsetSize < m || record->selectedSubsetSize == nullptr ||
      record->selectedSubsetList == nullptr) {
    forgetStoredTuples(*record);
    if (!allocateStoredTuples(owner, *record, n, m)) return 0;
  }
  // Reused blocks keep their own, possibly larger, capacities; nothing is written beyond them.
  const std::int32_t stored = std::min<std::int32_t>(count, record->wMaxSubsets);
  record->wSubsetsQuantity = static_cast<std::uint16_t>(stored);
  for (std::int32_t i = 0; i < stored; ++i) {
    const std::int32_t length = std::clamp<std::int32_t>(lengths[i], 0, record->wMaxSubsetSize);
    record->selectedSubsetSize[i] = static_cast<std::int16_t>(length);
    for (std::int32_t j = 0; j < length; ++j) {
      record->selectedSubsetList[i][j] = static_cast<std::int16_t>(rows[i][j]);
    }
  }
  const std::int32_t chosen = (current >= 1 && current <= stored) ? current - 1 : stored - 1;
  setPatternTuple(*record, record->selectedSubsetList[chosen], record->selectedSubsetSize[chosen], mode,
                  position);
  return 1;
}

std::uint16_t* getRequiredList(platform::Window* owner, std::uint16_t n, std::uint16_t* old) {
  // The caller still holds the old list while the failure message is open, and a paint may read it then;
  // it goes once the call ends, whatever the outcome.
  auto* list = platform::allocateArray<std::uint16_t>(n);
  if (list == nullptr) {
    platform::messageBox(owner, "Нет памяти для newList!", " getRequiredList ", platform::kMessageOk);
    platform::release(old);
    return nullptr;
  }
  platform::release(old);
  for (std::uint16_t i = 0; i < n; ++i) list[i] = static_cast<std::uint16_t>(i + 1);
  return list;
}

}  // namespace engine
