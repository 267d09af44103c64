/*
 * Builds the main window's menu as nested data. Each popup is a vector of command items and
 * separators assembled by a small helper, and menuBar joins the four top-level popups. The
 * Settings popup nests two more popups, the task types and the series types. The two constexpr id
 * arrays list the items of those nested popups, so the window can move their check marks as a
 * group. The public functions only hand out these values, and mainMenu builds a new tree on each
 * call.
 */
#include "resources/main_menu.h"

#include <array>
#include <vector>

namespace resources {
namespace {

using platform::MenuItem;

// Takes the caption first and the id second, the reverse of MenuItem::command, so that the entry
// lists below read caption first.
MenuItem item(const char* text, std::uint16_t id) {
  return MenuItem::command(id, text);
}

MenuItem separator() {
  return MenuItem::separator();
}

// Captions are kept character for character, leading and trailing spaces included. Separators
// split each popup into groups.
std::vector<MenuItem> fileEntries() {
  return {
      item(" New pulses... ", IDM_NEW_PULSES),
      item(" Create series... ", IDM_CREATE_SERIES),
      separator(),
      item(" View series parameters...", IDM_VIEW_SERIES_PARAMETERS),
      separator(),
      item(" Select set of pulses", IDM_SELECT_PULSES),
      separator(),
      item(" Save image as...", IDM_SAVE_IMAGE),
      separator(),
      item(" Exit", IDM_EXIT),
  };
}

// Position in the list is position in the popup. The ids here do not ascend with position, so
// nothing may assume that ids follow the order of items.
std::vector<MenuItem> processingEntries() {
  return {
      item(" Processing Same Data", IDM_PROCESS_SAME),
      item(" Processing Next Data ", IDM_PROCESS_NEXT),
      separator(),
      item(" More details", IDM_MORE_DETAILS),
      item(" Type more detales", IDM_TYPE_MORE_DETAILS),
      separator(),
      item(" Fixed case", IDM_FIXED_CASE),
      item(" Unfixed case", IDM_UNFIXED_CASE),
      separator(),
      item(" Statistical Simulation", IDM_STATISTICAL_SIMULATION),
      item(" Show Statistical Simulation", IDM_SHOW_STATISTICAL_SIMULATION),
      separator(),
      item(" Repeat Detection", IDM_REPEAT_DETECTION),
      item(" Repeat Recognition", IDM_REPEAT_RECOGNITION),
      item(" Repeat Joint Detection and Discrimination", IDM_REPEAT_JOINT),
      item(" Repeat Series Processing", IDM_REPEAT_SERIES_PROCESSING),
  };
}

// The same four ids, in the same order, make taskGroup below. An item added here needs its id
// added there too, or its check mark will not move with the group.
std::vector<MenuItem> taskEntries() {
  return {
      item(" Detection", IDM_TASK_DETECTION),
      item(" Recognition", IDM_TASK_RECOGNITION),
      item(" Joint Detection and Discrimination", IDM_TASK_JOINT),
      item(" Series Processing", IDM_TASK_SERIES_PROCESSING),
  };
}

// These six ids must match seriesTypeGroup below item for item.
std::vector<MenuItem> seriesTypeEntries() {
  return {
      item(" Fixed Number of Whole Pulses", IDM_SERIES_FIXED_WHOLE),
      item(" Unfixed Number of Whole Pulses", IDM_SERIES_UNFIXED_WHOLE),
      item(" Fixed Number of Cutoffs Pulses", IDM_SERIES_FIXED_CUTOFFS),
      item(" Unfuxed Number of Cutoffs Pulses", IDM_SERIES_UNFIXED_CUTOFFS),
      item(" Fixed Number of Whole Pulses Tuples ", IDM_SERIES_FIXED_TUPLES),
      item(" Unfixed Number of Whole Pulses Tuples ", IDM_SERIES_UNFIXED_TUPLES),
  };
}

// This popup holds the only nested popups. A popup entry is given no command id of its own, only
// its children.
std::vector<MenuItem> settingsEntries() {
  return {
      MenuItem::popup(" Select Task Type", taskEntries()),
      MenuItem::popup(" Select Series Type", seriesTypeEntries()),
      separator(),
      item(" Subset settings ...", IDM_SUBSET_SETTINGS),
      separator(),
      item(" Drawing settings ...", IDM_DRAWING_SETTINGS),
  };
}

std::vector<MenuItem> elseOneEntries() {
  return {
      item(" Create Series...", IDM_ELSE_CREATE_SERIES),
      separator(),
      item(" Debugging repeat ", IDM_DEBUGGING_REPEAT),
  };
}

std::vector<MenuItem> menuBar() {
  return {
      MenuItem::popup(" File", fileEntries()),
      MenuItem::popup(" Processing", processingEntries()),
      MenuItem::popup(" Settings", settingsEntries()),
      MenuItem::popup(" Else One", elseOneEntries()),
  };
}

// The span from taskMenuGroup points into this array, which has static storage, so the span stays
// valid for the whole program.
constexpr std::array<std::uint16_t, 4> taskGroup{IDM_TASK_DETECTION, IDM_TASK_RECOGNITION, IDM_TASK_JOINT,
                                                 IDM_TASK_SERIES_PROCESSING};
constexpr std::array<std::uint16_t, 6> seriesTypeGroup{IDM_SERIES_FIXED_WHOLE,   IDM_SERIES_UNFIXED_WHOLE,
                                                       IDM_SERIES_FIXED_CUTOFFS, IDM_SERIES_UNFIXED_CUTOFFS,
                                                       IDM_SERIES_FIXED_TUPLES,  IDM_SERIES_UNFIXED_TUPLES};

}  // namespace

platform::MenuTree mainMenu() {
  return menuBar();
}

// Returns a view of static data and allocates nothing.
std::span<const std::uint16_t> taskMenuGroup() {
  return taskGroup;
}

std::span<const std::uint16_t> seriesTypeMenuGroup() {
  return seriesTypeGroup;
}

}  // namespace resources
