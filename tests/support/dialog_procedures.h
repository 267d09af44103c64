// The procedure of each settings dialog's template, bound to the records it edits.
#pragma once

#include "app/dialogs/dialogs.h"
#include "resources/dialog_templates.h"

namespace testing_support {

// Hands back the procedure for one dialog template id, bound to the window by address and to only
// the records that dialog edits: every procedure gets the settings, the series structure also gets
// the etalon sequences, and the required etalons dialog gets the required list.
inline platform::DialogProcedure dialogProcedureOf(int id, platform::Window& window, app::Settings& settings,
                                                   app::EtalonSequences& sequences,
                                                   app::RequiredEtalons& required) {
  switch (id) {
    case resources::IDD_CREATE_SERIES_PARAMS:
      return app::createSeriesParamsDlgProc(&window, settings);
    case resources::IDD_CREATE_SERIES_STRUCTURE:
      return app::createSeriesStructureDlgProc(&window, settings, sequences);
    case resources::IDD_REQUIRED_ETALONS:
      return app::requiredEtalonsDlgProc(&window, settings, required);
    case resources::IDD_LOCATION_PARAMETERS:
      return app::locationParamsDlgProc(&window, settings);
    case resources::IDD_SUBSET_SETTINGS:
      return app::subsetSettingsDlgProc(&window, settings);
    case resources::IDD_DRAWING_SETTINGS:
      return app::drawingSettingsDlgProc(&window, settings);
    case resources::IDD_STAT_SIM_PARAMETERS:
      return app::showStatSimParamsDlgProc(&window, settings);
    // Any id without its own case, the statistical simulation dialog's included, gets that
    // dialog's procedure, so an unknown id yields a working procedure rather than a failure.
    default:
      return app::showStatSimDlgProc(&window, settings);
  }
}

}  // namespace testing_support
