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

// "число", "числа" or "чисел", as the count before it asks.
const char* numbersWord(std::uint16_t count) {
  const unsigned tens = count % 100u;
  const unsigned ones = count % 10u;
  if (ones == 1 && tens != 11) return "число";
  if (ones >= 2 && ones <= 4 && (tens < 12 || tens > 14)) return "числа";
  return "чисел";
}

// A count outside 1..capacity keeps the old count without a message. The list must then give that many
// etalon numbers: a number it lacks, or one that reads as 0 once it keeps the low 16 bits of what was
// typed, would leave the program to choose the etalon, so OK is refused with the list as typed. An entry
// above the last etalon becomes its own position, as the command does with such entries.
bool accept(platform::Window* owner, platform::Dialog& dialog, RequiredEtalons& required) {
  if (required.requiredList == nullptr) return true;
  const std::int32_t typed = textToInteger(dialog.itemText(IDC_REQUIRED_NUMBER));
  const bool countTaken = typed >= 1 && typed <= required.requiredCapacity;
  const std::uint16_t count = countTaken ? static_cast<std::uint16_t>(typed)
                                         : std::min(required.requiredCount, required.requiredCapacity);
  // The list is read whole: spaced-out numbers must not lose their tail to the read limit.
  const std::vector<std::int32_t> values = readListText(wholeText(dialog, IDC_REQUIRED_LIST), count);
  const bool complete = std::none_of(values.begin(), values.end(), [](std::int32_t value) {
    return static_cast<std::uint16_t>(value) == 0;
  });
  if (!complete) {
    refuse(owner, dialogTemplate(IDD_REQUIRED_ETALONS).title.c_str(), dialog,
           Refusal{IDC_REQUIRED_LIST, "Недопустимое значение поля!\nList of Required Etalons: нужно " +
                                          integerText(count) + " " + numbersWord(count) +
                                          ", допустимо от 1 до " + integerText(etalonsCount)});
    return false;
  }
  if (countTaken) required.requiredCount = count;
  const std::span<std::uint16_t> entries = requiredEntries(required);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const auto entry = static_cast<std::uint16_t>(values[i]);
    entries[i] = entry <= etalonsCount ? entry : static_cast<std::uint16_t>(i + 1);
  }
  return true;
}

}  // namespace

platform::DialogProcedure requiredEtalonsDlgProc(platform::Window* owner, Settings& settings,
                                                 RequiredEtalons& required) {
  RequiredEtalons* etalons = &required;
  return handshakeProcedure(
      settings.view.dialogAccepted, [etalons](platform::Dialog& dialog) { setUp(dialog, *etalons); },
      [owner, etalons](platform::Dialog& dialog) { return accept(owner, dialog, *etalons); });
}

}  // namespace app
