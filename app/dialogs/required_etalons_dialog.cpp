// The required-etalons dialog: how many etalons the processing looks for, and which.
#include <algorithm>
#include <span>

#include "app/dialogs/dialog_fields.h"
#include "app/dialogs/dialog_handshake.h"
#include "app/dialogs/dialogs.h"
#include "resources/dialog_templates.h"

namespace app {
namespace {

using namespace resources;

// The entries in use, never more than the list holds; none when the list could not be allocated.
std::span<std::uint16_t> requiredEntries(const RequiredEtalons& required) {
  if (required.requiredList == nullptr) return {};
  return {required.requiredList, std::min(required.requiredCount, required.requiredCapacity)};
}

void setUp(platform::Dialog& dialog, const RequiredEtalons& required) {
  dialog.setItemText(IDC_REQUIRED_NUMBER, integerText(required.requiredCount));
  dialog.setItemText(IDC_REQUIRED_RANGE_TEXT,
                     "List of Required Etalons (from 1 to " + integerText(etalonsCount) + ")");
  dialog.setItemText(IDC_REQUIRED_LIST, listText(requiredEntries(required)));
}

// A count outside 1..capacity keeps the old count without a message. An entry keeps the low 16 bits of what
// was typed; one that then names no etalon (0, a missing number, one above the last etalon) becomes its own
// position, as the command does with entries above the last etalon, so the list only ever holds etalon
// numbers.
void accept(platform::Dialog& dialog, RequiredEtalons& required) {
  if (required.requiredList == nullptr) return;
  const std::int32_t count = textToInteger(dialog.itemText(IDC_REQUIRED_NUMBER));
  if (count >= 1 && count <= required.requiredCapacity)
    required.requiredCount = static_cast<std::uint16_t>(count);
  const std::span<std::uint16_t> entries = requiredEntries(required);
  // The list is read whole: spaced-out numbers must not lose their tail to the read limit.
  const std::vector<std::int32_t> values = readListText(wholeText(dialog, IDC_REQUIRED_LIST), entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const auto entry = static_cast<std::uint16_t>(values[i]);
    const bool namesEtalon = entry >= 1 && entry <= etalonsCount;
    entries[i] = namesEtalon ? entry : static_cast<std::uint16_t>(i + 1);
  }
}

}  // namespace

platform::DialogProcedure requiredEtalonsDlgProc(platform::Window* /*owner*/, Settings& settings,
                                                 RequiredEtalons& required) {
  RequiredEtalons* etalons = &required;
  return handshakeProcedure(
      settings.view.dialogAccepted, [etalons](platform::Dialog& dialog) { setUp(dialog, *etalons); },
      [etalons](platform::Dialog& dialog) {
        accept(dialog, *etalons);
        return true;
      });
}

}  // namespace app
