// The statistics dialog for recognition: as the other one, with the recognition error and whether its
// bounds are included.
#include "app/dialogs/dialogs.h"
#include "app/dialogs/statistics_view_dialog.h"
#include "resources/dialog_templates.h"

namespace app {

platform::DialogProcedure showStatSimDlgProc(platform::Window* owner, Settings& settings) {
  return StatisticsViewDialog(owner, settings.statistics, resources::IDD_STAT_SIM_RECOGNITION, true);
}

}  // namespace app
