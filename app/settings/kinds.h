// The codes of the tasks and of the series types as the program's commands and views read them: the engine's
// codes, and the rules that only the menu and the views look at.
#pragma once

#include <cstdint>

#include "engine/kinds.h"

namespace app {

using engine::TASK_DETECTION;
using engine::TASK_JOINT_DETECTION;
using engine::TASK_RECOGNITION;
using engine::TASK_SERIES_PROCESSING;
using engine::TASK_TUPLE_DETECTION;
using engine::TASK_TUPLE_RECOGNITION;

using engine::SERIES_FIXED_CUTOFFS;
using engine::SERIES_FIXED_TUPLES;
using engine::SERIES_FIXED_WHOLE;
using engine::SERIES_TYPED_FIXED_WHOLE;
using engine::SERIES_TYPED_UNFIXED_WHOLE;
using engine::SERIES_UNFIXED_CUTOFFS;
using engine::SERIES_UNFIXED_TUPLES;
using engine::SERIES_UNFIXED_WHOLE;

using engine::isTupleSeries;
using engine::isTupleTask;
using engine::pulseCountToBeFound;

// Series whose pulses are cut down to a saved-energy level: only these show the lost-data list.
constexpr bool seriesTypeHasLostData(std::uint16_t seriesType) {
  return seriesType == SERIES_FIXED_CUTOFFS || seriesType == SERIES_UNFIXED_CUTOFFS;
}
// Series whose maker draws the pulse count itself.
constexpr bool seriesTypeDrawsPulseCount(std::uint16_t seriesType) {
  return seriesType == SERIES_UNFIXED_WHOLE || seriesType == SERIES_UNFIXED_CUTOFFS ||
         seriesType == SERIES_UNFIXED_TUPLES;
}
// The Select All slot of the button column exists for every effective task but detection and the tuple tasks.
constexpr bool taskHasSelectAll(std::uint16_t taskType) {
  return taskType != TASK_DETECTION && !isTupleTask(taskType);
}
// Detection becomes tuple detection and recognition tuple recognition on the tuple series types.
constexpr std::uint16_t effectiveTask(std::uint16_t selectedTask, std::uint16_t seriesType) {
  if (isTupleSeries(seriesType) && selectedTask == TASK_DETECTION) return TASK_TUPLE_DETECTION;
  if (isTupleSeries(seriesType) && selectedTask == TASK_RECOGNITION) return TASK_TUPLE_RECOGNITION;
  return selectedTask;
}

}  // namespace app
