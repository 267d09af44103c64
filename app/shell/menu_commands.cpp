/*
 * Holds the menu's dispatch table: each entry ties a menu item id from resources to its caption
 * and to the handler that onCommand runs for it. Several items share one template handler, told
 * apart only by its argument: repeatTaskCommand by a task constant, and taskItemCommand and
 * seriesTypeItemCommand by a small index. findMenuCommand is the only lookup and scans the table
 * in order.
 */
#include "app/shell/menu_commands.h"

#include "app/commands/create_series.h"
#include "app/commands/file_items.h"
#include "app/commands/processing_items.h"
#include "app/commands/settings_items.h"
#include "app/commands/statistical_simulation.h"
#include "app/commands/task_items.h"
#include "app/shell/command_table.h"
#include "app/views/series_params/series_params_mouse.h"
#include "resources/main_menu.h"

namespace app {

using namespace resources;

// Each id must appear once, since the lookup stops at the first match; the array size must equal
// the entry count, as extra slots would be zero-filled with id 0 and a null handler. The captions
// keep their spaces and spellings as they stand. The taskItemCommand indexes 0 to 3 and the
// seriesTypeItemCommand indexes 0 to 5 follow the order of the items listed here.
const std::array<MenuCommand, 32> menuCommands{{
    {IDM_NEW_PULSES, " New pulses... ", newPulses},
    {IDM_CREATE_SERIES, " Create series... ", createSeries},
    {IDM_VIEW_SERIES_PARAMETERS, " View series parameters...", viewSeriesParameters},
    {IDM_SELECT_PULSES, " Select set of pulses", selectSetOfPulses},
    {IDM_SAVE_IMAGE, " Save image as...", saveImage},
    {IDM_EXIT, " Exit", exitProgram},
    {IDM_PROCESS_SAME, " Processing Same Data", processSameData},
    {IDM_PROCESS_NEXT, " Processing Next Data ", processNextData},
    {IDM_MORE_DETAILS, " More details", moreDetails},
    {IDM_TYPE_MORE_DETAILS, " Type more detales", typeMoreDetails},
    {IDM_FIXED_CASE, " Fixed case", fixedCase},
    {IDM_UNFIXED_CASE, " Unfixed case", unfixedCase},
    {IDM_STATISTICAL_SIMULATION, " Statistical Simulation", statisticalSimulation},
    {IDM_SHOW_STATISTICAL_SIMULATION, " Show Statistical Simulation", showStatisticalSimulation},
    {IDM_REPEAT_DETECTION, " Repeat Detection", repeatTaskCommand<TASK_DETECTION>},
    {IDM_REPEAT_RECOGNITION, " Repeat Recognition", repeatTaskCommand<TASK_RECOGNITION>},
    {IDM_REPEAT_JOINT, " Repeat Joint Detection and Discrimination", repeatTaskCommand<TASK_JOINT_DETECTION>},
    {IDM_REPEAT_SERIES_PROCESSING, " Repeat Series Processing", repeatTaskCommand<TASK_SERIES_PROCESSING>},
    {IDM_TASK_DETECTION, " Detection", taskItemCommand<0>},
    {IDM_TASK_RECOGNITION, " Recognition", taskItemCommand<1>},
    {IDM_TASK_JOINT, " Joint Detection and Discrimination", taskItemCommand<2>},
    {IDM_TASK_SERIES_PROCESSING, " Series Processing", taskItemCommand<3>},
    {IDM_SERIES_FIXED_WHOLE, " Fixed Number of Whole Pulses", seriesTypeItemCommand<0>},
    {IDM_SERIES_UNFIXED_WHOLE, " Unfixed Number of Whole Pulses", seriesTypeItemCommand<1>},
    {IDM_SERIES_FIXED_CUTOFFS, " Fixed Number of Cutoffs Pulses", seriesTypeItemCommand<2>},
    {IDM_SERIES_UNFIXED_CUTOFFS, " Unfuxed Number of Cutoffs Pulses", seriesTypeItemCommand<3>},
    {IDM_SERIES_FIXED_TUPLES, " Fixed Number of Whole Pulses Tuples ", seriesTypeItemCommand<4>},
    {IDM_SERIES_UNFIXED_TUPLES, " Unfixed Number of Whole Pulses Tuples ", seriesTypeItemCommand<5>},
    {IDM_SUBSET_SETTINGS, " Subset settings ...", subsetSettings},
    {IDM_DRAWING_SETTINGS, " Drawing settings ...", drawingSettings},
    {IDM_ELSE_CREATE_SERIES, " Create Series...", elseCreateSeries},
    {IDM_DEBUGGING_REPEAT, " Debugging repeat ", debuggingRepeat},
}};

// A linear scan; returns null for a menu-range id without an entry, and onCommand then does
// nothing.
const MenuCommand* findMenuCommand(int id) {
  return findCommandEntry(menuCommands, id);
}

}  // namespace app
