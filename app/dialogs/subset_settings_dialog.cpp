// The subset-settings dialog: how the pattern tuple is inserted into a series and how the tuple searches
// proceed. The clicks change working copies; OK stores them, Cancel puts back the values found at opening.
#include <array>

#include "app/dialogs/dialog_fields.h"
#include "app/dialogs/dialogs.h"
#include "resources/dialog_templates.h"

namespace app {
namespace {

using namespace resources;

// Radio button of each insertion mode, in mode order from EMPLOYMENT_SINGLE_RANDOM.
constexpr std::array<int, 5> kEmploymentButtons{IDC_SINGLE_RANDOM, IDC_SINGLE_FIXED, IDC_MULTIPLE_RANDOM,
                                                IDC_COMPLETE, IDC_SHIFTED_COMPLETE};

// Both value pointers name subsetInitPosition, so showing and storing this one field go through
// the same member; the accepted range is 0 to 65535.
std::array<NumberField, 1> positionField(PatternTupleSettings& tuple) {
  return {{{IDC_SUBSET_INIT_POSITION, "Subset init position", 0, 65535, &tuple.subsetInitPosition,
            &tuple.subsetInitPosition}}};
}

// Holds the insertion and search modes found at opening and the ones clicked since; setUp must run
// first, as the init message does, to fill both.
class SubsetSettingsDialog {
 public:
  SubsetSettingsDialog(platform::Window* owner, PatternTupleSettings& settings)
      : owner_(owner), settings_(&settings) {}

  bool operator()(platform::Dialog& dialog, const platform::DialogMessage& message) {
    if (message.type == platform::DialogMessage::Type::kInit) {
      setUp(dialog);
      return true;
    }
    // Proceeding buttons set the new search mode; an id that no case matches is tried as an
    // insertion button, and false reports it unhandled.
    switch (message.id) {
      case platform::kIdOk:
        accept(dialog);
        return true;
      case platform::kIdCancel:
        // Cancel writes the opening modes back; the position field is never stored on this path.
        settings_->subsetEmployment = oldSubsetEmployment_;
        settings_->subsetProceeding = oldSubsetProceeding_;
        dialog.end(1);
        return true;
      case IDC_PROCEEDING_COMPLETE:
        newSubsetProceeding_ = PROCEEDING_COMPLETE;
        return true;
      case IDC_PROCEEDING_SHIFTED:
        newSubsetProceeding_ = PROCEEDING_SHIFTED;
        return true;
      default:
        return clickEmployment(message.id);
    }
  }

 private:
  void setUp(platform::Dialog& dialog) {
    newSubsetEmployment_ = oldSubsetEmployment_ = settings_->subsetEmployment;
    newSubsetProceeding_ = oldSubsetProceeding_ = settings_->subsetProceeding;
    const std::uint16_t mode = settings_->subsetEmployment;
    // Known modes index the button array by mode - 1. An unknown mode shows the complete button,
    // while newSubsetEmployment_ keeps the unknown value until a button is clicked.
    const bool known = mode >= EMPLOYMENT_SINGLE_RANDOM && mode <= EMPLOYMENT_SHIFTED_COMPLETE;
    dialog.setChecked(known ? kEmploymentButtons[mode - 1] : IDC_COMPLETE, true);
    // The start position is shown but cannot be changed here.
    showFields(dialog, positionField(*settings_));
    dialog.enable(IDC_SUBSET_INIT_POSITION, false);
    // Any search mode other than shifted shows as complete.
    dialog.setChecked(
        settings_->subsetProceeding == PROCEEDING_SHIFTED ? IDC_PROCEEDING_SHIFTED : IDC_PROCEEDING_COMPLETE,
        true);
  }

  bool clickEmployment(int id) {
    for (std::size_t i = 0; i < kEmploymentButtons.size(); ++i) {
      if (kEmploymentButtons[i] != id) continue;
      // The mode follows the button's index: the third button, IDC_MULTIPLE_RANDOM, gives
      // EMPLOYMENT_SINGLE_RANDOM + 2.
      newSubsetEmployment_ = static_cast<std::uint16_t>(EMPLOYMENT_SINGLE_RANDOM + i);
      return true;
    }
    return false;
  }

  void accept(platform::Dialog& dialog) {
    const std::array<NumberField, 1> field = positionField(*settings_);
    const std::optional<std::vector<std::int32_t>> position =
        readCheckedFields(owner_, dialogTemplate(IDD_SUBSET_SETTINGS).title.c_str(), dialog, field);
    // A refused position returns with nothing stored and the dialog still open; the modes are
    // written only after the position passes.
    if (!position) return;
    settings_->subsetEmployment = newSubsetEmployment_;
    settings_->subsetProceeding = newSubsetProceeding_;
    storeFields(field, *position);
    dialog.end(1);
  }

  platform::Window* owner_;
  PatternTupleSettings* settings_;
  std::uint16_t newSubsetEmployment_ = 0;
  std::uint16_t oldSubsetEmployment_ = 0;
  std::uint16_t newSubsetProceeding_ = 0;
  std::uint16_t oldSubsetProceeding_ = 0;
};

}  // namespace

// Each call builds a fresh procedure object, so the clicked modes start over at every opening.
platform::DialogProcedure subsetSettingsDlgProc(platform::Window* owner, Settings& settings) {
  return SubsetSettingsDialog(owner, settings.patternTuple);
}

}  // namespace app
