// The procedures of the eight settings dialogs. Each factory returns the procedure bound to the records it
// edits; run it with the template of the same name (resources/dialog_templates.h):
//
//   window.runDialog(resources::dialogTemplate(resources::IDD_REQUIRED_ETALONS),
//                    app::requiredEtalonsDlgProc(&window, shell.settings, shell.document.required));
//
// The series-parameters, series-structure, required-etalons and location dialogs leave their numbers in the
// pending copies (or the records themselves, for the required etalons and the grid) and report OK or Cancel
// in dialogAccepted, which the factory clears so that a dialog that never ran reads as cancelled. The
// subset, drawing and statistics dialogs write their settings themselves on OK and put back the values they
// found on Cancel; their working and saved copies live in the returned procedure.
//
// OK is refused, with a message box owned by owner naming the field and the values it accepts, when a value
// as read would break what the rest of the program needs; the dialog then stays open and nothing has
// changed.
#pragma once

#include "app/model/document.h"
#include "app/settings/settings.h"
#include "platform/dialog.h"
#include "platform/window.h"

namespace app {

platform::DialogProcedure createSeriesParamsDlgProc(platform::Window* owner, Settings& settings);
platform::DialogProcedure createSeriesStructureDlgProc(platform::Window* owner, Settings& settings,
                                                       EtalonSequences& sequences);
platform::DialogProcedure requiredEtalonsDlgProc(platform::Window* owner, Settings& settings,
                                                 RequiredEtalons& required);
platform::DialogProcedure locationParamsDlgProc(platform::Window* owner, Settings& settings);
platform::DialogProcedure subsetSettingsDlgProc(platform::Window* owner, Settings& settings);
platform::DialogProcedure drawingSettingsDlgProc(platform::Window* owner, Settings& settings);
platform::DialogProcedure showStatSimParamsDlgProc(platform::Window* owner, Settings& settings);
platform::DialogProcedure showStatSimDlgProc(platform::Window* owner, Settings& settings);

}  // namespace app
