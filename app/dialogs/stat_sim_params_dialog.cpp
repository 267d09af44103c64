// The statistics dialog for every task but recognition: restoring or detection error, componentwise or
// summary view, and the fixed upper bound of the graph.
#include "app/dialogs/dialogs.h"
#include "app/dialogs/statistics_view_dialog.h"
#include "resources/dialog_templates.h"

namespace app {

platform::DialogProcedure showStatSimParamsDlgProc(platform::Window* owner, Settings& settings) {
  return StatisticsViewDialog(owner, settings.statistics, resources::IDD_STAT_SIM_PARAMETERS, false);
}

}  // namespace app
