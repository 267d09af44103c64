// The series record: one pulse series and everything known about it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/pulse_header.h"

namespace platform {
class Window;
}

namespace engine {

// Fields in record order. The data block (owned by lpPureData) holds the arrays of kSeriesDataArrays below,
// lpPureData[N] and lpNoisyData[N] then thirteen per-pulse arrays of u entries, with N = dwMaxSeriesSize and
// u = wMaxPulsesAlloc. The tuple block (owned by selectedSubsetSize)
// holds wMaxSubsets lengths then wMaxSubsets rows of wMaxSubsetSize members; selectedSubsetList is its row
// table.
struct SeriesHeader {
  std::uint32_t dwMaxSeriesSize = 0;
  std::uint32_t dwSeriesSize = 0;
  std::uint16_t wMinInterval = 0;
  std::uint16_t wMaxInterval = 0;
  std::int16_t* lpPureData = nullptr;
  std::int16_t* lpNoisyData = nullptr;
  std::uint16_t wImpulseSize = 0;
  std::uint16_t wImpulseQuantity = 0;
  std::uint16_t wMaxPulses = 0;
  std::uint16_t wMinPulses = 0;
  std::uint16_t wNoiseLevel = 0;
  std::uint16_t wAmplitude = 0;
  std::int16_t* lpPositions = nullptr;
  std::int16_t* lpEstPositions = nullptr;
  std::int16_t* lpMinPositions = nullptr;
  std::int16_t* lpMaxPositions = nullptr;
  PulseHeader* lpFirstPulse = nullptr;
  std::int16_t* lpEtalonNumbers = nullptr;
  std::int16_t* lpEstEtalonNumbers = nullptr;
  std::uint16_t wMaxPulsesList = 0;
  std::uint16_t wPulsesListSize = 0;
  std::uint16_t wMaxPulsesAlloc = 0;
  PulseHeader** lpPulsesList = nullptr;
  std::uint16_t wEstQuantity = 0;
  std::int16_t* lpBegins = nullptr;
  std::int16_t* lpEnds = nullptr;
  std::int16_t* lpEstBegins = nullptr;
  std::int16_t* lpEstEnds = nullptr;
  std::int16_t* lpSelectedSubset = nullptr;
  std::uint16_t wSelectedSubsetSize = 0;
  std::uint16_t wSubsetEmployment = 0;
  std::uint16_t wSubsetInitPosition = 0;
  std::uint16_t wTuplesQuantity = 0;
  std::int16_t* lpTupleFirst = nullptr;
  std::int16_t* lpTupleLast = nullptr;
  std::uint16_t wMaxSubsets = 0;
  std::uint16_t wSubsetsQuantity = 0;
  std::uint16_t wMaxSubsetSize = 0;
  std::uint16_t wRecognizedSubset = 0;
  std::int16_t* selectedSubsetSize = nullptr;
  std::int16_t** selectedSubsetList = nullptr;
};

// The data block's arrays in block order, each with the capacity that counts its entries: the block is cut,
// sized and copied by walking this table, so that an array added here is known to all of them.
struct SeriesDataArray {
  enum Extent { kSamples, kPulses };  // dwMaxSeriesSize or wMaxPulsesAlloc entries
  std::int16_t* SeriesHeader::*array;
  Extent extent;
};
inline constexpr SeriesDataArray kSeriesDataArrays[] = {
    {&SeriesHeader::lpPureData, SeriesDataArray::kSamples},
    {&SeriesHeader::lpNoisyData, SeriesDataArray::kSamples},
    {&SeriesHeader::lpEtalonNumbers, SeriesDataArray::kPulses},
    {&SeriesHeader::lpEstEtalonNumbers, SeriesDataArray::kPulses},
    {&SeriesHeader::lpPositions, SeriesDataArray::kPulses},
    {&SeriesHeader::lpEstPositions, SeriesDataArray::kPulses},
    {&SeriesHeader::lpMinPositions, SeriesDataArray::kPulses},
    {&SeriesHeader::lpMaxPositions, SeriesDataArray::kPulses},
    {&SeriesHeader::lpBegins, SeriesDataArray::kPulses},
    {&SeriesHeader::lpEnds, SeriesDataArray::kPulses},
    {&SeriesHeader::lpEstBegins, SeriesDataArray::kPulses},
    {&SeriesHeader::lpEstEnds, SeriesDataArray::kPulses},
    {&SeriesHeader::lpSelectedSubset, SeriesDataArray::kPulses},
    {&SeriesHeader::lpTupleFirst, SeriesDataArray::kPulses},
    {&SeriesHeader::lpTupleLast, SeriesDataArray::kPulses},
};

// Entries of one array of the data block for N samples and u pulses.
constexpr std::size_t seriesDataArraySize(SeriesDataArray::Extent extent, std::uint32_t N, std::uint16_t u) {
  return extent == SeriesDataArray::kSamples ? std::size_t{N} : std::size_t{u};
}

// Entries of the whole data block for N samples and u pulses.
constexpr std::size_t seriesDataBlockSize(std::uint32_t N, std::uint16_t u) {
  std::size_t size = 0;
  for (const SeriesDataArray& entry : kSeriesDataArrays) size += seriesDataArraySize(entry.extent, N, u);
  return size;
}

// Makes a record (none given) or resizes the given one in place for a etalons and a series of N samples with
// pulses of L samples whose starts lie Tmin to Tmax apart. The data block is re-allocated, zeroed, when N or
// the largest pulse count exceeds its capacity; the pattern tuple keeps as many members as the new capacity
// holds, and a capacity that shrinks resets the pulse, detected-pulse and tuple counts. Returns the record,
// or none after a refusal or a failed allocation: the message is shown while the old record is still whole,
// then the record is freed with everything it owns. The caller stores the result back into its pointer.
SeriesHeader* getCutOffSeriesHeader(platform::Window* owner, std::uint16_t a, std::uint16_t L,
                                    std::uint16_t Tmin, std::uint16_t Tmax, std::uint32_t N,
                                    SeriesHeader* record);

// Frees the record with every block it owns; none is accepted. Returns 1.
int freeSeriesHeader(platform::Window* owner, SeriesHeader* record);

// Makes members[0..k) the pattern tuple (at most wMaxPulses of them) with its insertion mode and 1-based
// start position. Returns 1; with no record it stores nothing.
int addSelectedSubsetToSeriesHeader(platform::Window* owner, const std::int32_t* members, std::uint16_t k,
                                    std::uint16_t mode, std::uint16_t position, SeriesHeader* record);

// Stores count pattern tuples (rows[i] with lengths[i] members) in blocks sized for rowCapacity tuples of
// memberCapacity members, and makes tuple current (1-based; outside 1..count the last one) the pattern tuple.
// Returns 1; 0 when count is not positive, the capacities do not fit the record, or an allocation failed
// (then the record holds no stored tuples and keeps its pattern tuple).
int addSomeSelectedSubsetToSeriesHeader(platform::Window* owner, const std::int32_t* lengths,
                                        const std::int32_t* const* rows, std::int32_t count,
                                        std::int32_t rowCapacity, std::int32_t memberCapacity,
                                        std::int32_t current, std::uint16_t mode, std::uint16_t position,
                                        SeriesHeader* record);

// Frees the old list (if any) and returns a new one holding 1, 2, ..., n, or none after a failed allocation.
std::uint16_t* getRequiredList(platform::Window* owner, std::uint16_t n, std::uint16_t* old);

}  // namespace engine
