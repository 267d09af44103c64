// The items of " Select Task Type" and " Select Series Type": each sets its code, moves its group's check
// mark to itself and makes or repaints nothing.
#pragma once

#include <array>
#include <cstdint>

#include "app/model/shell.h"
#include "platform/window.h"
#include "resources/main_menu.h"

namespace app {

struct TaskItem {
  std::uint16_t id;
  std::uint16_t selectedTask;
};

constexpr std::array<TaskItem, 4> taskItems{{
    {resources::IDM_TASK_DETECTION, TASK_DETECTION},
    {resources::IDM_TASK_RECOGNITION, TASK_RECOGNITION},
    {resources::IDM_TASK_JOINT, TASK_JOINT_DETECTION},
    {resources::IDM_TASK_SERIES_PROCESSING, TASK_SERIES_PROCESSING},
}};

struct SeriesTypeItem {
  std::uint16_t id;
  std::uint16_t seriesType;
  bool lostDataReset;  // whole pulses keep all their energy
};

constexpr std::array<SeriesTypeItem, 6> seriesTypeItems{{
    {resources::IDM_SERIES_FIXED_WHOLE, SERIES_FIXED_WHOLE, true},
    {resources::IDM_SERIES_UNFIXED_WHOLE, SERIES_UNFIXED_WHOLE, true},
    {resources::IDM_SERIES_FIXED_CUTOFFS, SERIES_FIXED_CUTOFFS, false},
    {resources::IDM_SERIES_UNFIXED_CUTOFFS, SERIES_UNFIXED_CUTOFFS, false},
    {resources::IDM_SERIES_FIXED_TUPLES, SERIES_FIXED_TUPLES, true},
    {resources::IDM_SERIES_UNFIXED_TUPLES, SERIES_UNFIXED_TUPLES, true},
}};

// Sets the task and derives the effective one; detection of single etalons keeps only the current etalon
// required, and series processing shows the processing results.
void chooseTask(Shell& shell, platform::Window& window, const TaskItem& item);
// Sets the series type; the effective task stays until the next first stage or task item.
void chooseSeriesType(Shell& shell, platform::Window& window, const SeriesTypeItem& item);

// The menu's entry for item index of each table.
template <std::size_t index>
void taskItemCommand(Shell& shell, platform::Window& window) {
  chooseTask(shell, window, taskItems[index]);
}
template <std::size_t index>
void seriesTypeItemCommand(Shell& shell, platform::Window& window) {
  chooseSeriesType(shell, window, seriesTypeItems[index]);
}

}  // namespace app
