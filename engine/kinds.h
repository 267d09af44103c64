// The codes of the tasks and of the series types, as the records store them, and the rules of the searches
// that look at them.
//
// The task chosen in the menu is one of detection, recognition, joint detection and series processing; on the
// tuple series types detection and recognition become their tuple forms (the effective task). The codes 8, 16
// and 32 come from no command; the simulation and the run records still take them.
#pragma once

#include <cstdint>

namespace engine {

constexpr std::uint16_t TASK_DETECTION = 1;
constexpr std::uint16_t TASK_RECOGNITION = 2;
constexpr std::uint16_t TASK_JOINT_DETECTION = 4;
// Both named "joint detection and estimation" in the error record; nothing else tells them apart.
constexpr std::uint16_t TASK_JOINT_ESTIMATION_8 = 8;
constexpr std::uint16_t TASK_JOINT_ESTIMATION_16 = 16;
constexpr std::uint16_t TASK_BLIND_DETECTION = 32;
constexpr std::uint16_t TASK_TUPLE_DETECTION = 36;
constexpr std::uint16_t TASK_TUPLE_RECOGNITION = 40;
constexpr std::uint16_t TASK_SERIES_PROCESSING = 64;

constexpr std::uint16_t SERIES_FIXED_WHOLE = 1;
constexpr std::uint16_t SERIES_FIXED_CUTOFFS = 2;
constexpr std::uint16_t SERIES_UNFIXED_WHOLE = 4;
constexpr std::uint16_t SERIES_UNFIXED_CUTOFFS = 8;
// Whole-pulse series made with the sequence typed into " Create series... ": they carry no series-type name.
constexpr std::uint16_t SERIES_TYPED_FIXED_WHOLE = 16;
constexpr std::uint16_t SERIES_TYPED_UNFIXED_WHOLE = 32;
constexpr std::uint16_t SERIES_FIXED_TUPLES = 36;
constexpr std::uint16_t SERIES_UNFIXED_TUPLES = 40;

// Series made of pattern tuples.
constexpr bool isTupleSeries(std::uint16_t seriesType) {
  return seriesType == SERIES_FIXED_TUPLES || seriesType == SERIES_UNFIXED_TUPLES;
}
// The tuple forms of detection and recognition.
constexpr bool isTupleTask(std::uint16_t taskType) {
  return taskType == TASK_TUPLE_DETECTION || taskType == TASK_TUPLE_RECOGNITION;
}
// Whether the search for a count to be found runs: types 4 and 8, and for the tuple tasks also 40.
constexpr bool pulseCountToBeFound(std::uint16_t taskType, std::uint16_t seriesType) {
  if (seriesType == SERIES_UNFIXED_WHOLE || seriesType == SERIES_UNFIXED_CUTOFFS) return true;
  return isTupleTask(taskType) && seriesType == SERIES_UNFIXED_TUPLES;
}

}  // namespace engine
