#include "app/commands/settings_items.h"

#include <algorithm>

#include "app/dialogs/dialogs.h"
#include "app/model/click_steps.h"
#include "engine/series_header.h"
#include "resources/dialog_templates.h"

namespace app {
namespace {

// A list that is missing, or claims more entries than it holds, is made again as 1..20; a list that cannot
// be made leaves no required etalon and no dialog.
bool haveRequiredList(platform::Window& window, RequiredEtalons& r) {
  if (r.requiredList != nullptr && r.requiredCount <= r.requiredCapacity) return true;
  r.requiredCount = etalonsCount;
  r.requiredList = engine::getRequiredList(&window, r.requiredCount, r.requiredList);
  r.requiredCapacity = r.requiredList != nullptr ? r.requiredCount : 0;
  if (r.requiredList == nullptr) r.requiredCount = 0;
  return r.requiredList != nullptr;
}

// Entries that name no etalon (0, or above the table) take their position, which does.
void repairRequiredEntries(RequiredEtalons& r) {
  for (std::uint16_t i = 0; i < r.requiredCount; ++i) {
    if (r.requiredList[i] == 0 || r.requiredList[i] > etalonsCount)
      r.requiredList[i] = static_cast<std::uint16_t>(i + 1);
  }
}

void rebuildRequiredFlags(RequiredEtalons& r) {
  const std::uint16_t* first = r.requiredList;
  const std::uint16_t* used = first + r.requiredCount;
  const std::uint16_t flags = std::min<std::uint16_t>(r.requiredCapacity, etalonsCount);
  for (std::uint16_t i = 0; i < flags; ++i) {
    r.requiredFlags[i] = std::find(first, used, static_cast<std::uint16_t>(i + 1)) != used ? 1 : 0;
  }
}

}  // namespace

void newPulses(Shell& shell, platform::Window& window) {
  RequiredEtalons& r = shell.document.required;
  if (!haveRequiredList(window, r)) return;
  shell.settings.view.dialogAccepted = 0;
  window.runDialog(resources::dialogTemplate(resources::IDD_REQUIRED_ETALONS),
                   requiredEtalonsDlgProc(&window, shell.settings, r));
  repairRequiredEntries(r);
  rebuildRequiredFlags(r);
}

void subsetSettings(Shell& shell, platform::Window& window) {
  window.runDialog(resources::dialogTemplate(resources::IDD_SUBSET_SETTINGS),
                   subsetSettingsDlgProc(&window, shell.settings));
  storeTaskTuples(shell, window);
}

void drawingSettings(Shell& shell, platform::Window& window) {
  window.runDialog(resources::dialogTemplate(resources::IDD_DRAWING_SETTINGS),
                   drawingSettingsDlgProc(&window, shell.settings));
}

}  // namespace app
