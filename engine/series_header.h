// The series record: one pulse series and everything known about it.
#pragma once

#include <cstdint>

#include "engine/pulse_header.h"

namespace engine {

// Fields in record order. The data block (owned by lpPureData) holds 2N + 13u values: lpPureData[N],
// lpNoisyData[N], then lpEtalonNumbers, lpEstEtalonNumbers, lpPositions, lpEstPositions, lpMinPositions,
// lpMaxPositions, lpBegins, lpEnds, lpEstBegins, lpEstEnds, lpSelectedSubset, lpTupleFirst, lpTupleLast [u
// each], with N = dwMaxSeriesSize and u = wMaxPulsesAlloc. The tuple block (owned by selectedSubsetSize)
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

}  // namespace engine
