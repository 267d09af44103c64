/*
 * Runs the two statistics dialogs as one procedure object, with the form chosen by
 * withRecognition. Opening copies the settings into working_ and saved_ and shows them, and each
 * radio or check click edits working_ only. OK reads the bound when it is fixed, refuses an
 * unusable one, and otherwise stores working_ with that bound; Cancel stores saved_ back. Storing
 * writes only the fields the dialog edits, so the other statistics settings are left as they are.
 */
#include "app/dialogs/statistics_view_dialog.h"

#include <cmath>

#include "app/dialogs/dialog_fields.h"
#include "resources/dialog_templates.h"

namespace app {

using namespace resources;

// The settings are kept by pointer, so they must outlive the procedure.
StatisticsViewDialog::StatisticsViewDialog(platform::Window* owner, StatisticsViewSettings& settings,
                                           int templateId, bool withRecognition)
    : owner_(owner), settings_(&settings), templateId_(templateId), withRecognition_(withRecognition) {}

// Init comes first, then OK and Cancel; every other id goes to click, whose false reports an id
// this form does not handle.
bool StatisticsViewDialog::operator()(platform::Dialog& dialog, const platform::DialogMessage& message) {
  if (message.type == platform::DialogMessage::Type::kInit) {
    setUp(dialog);
    return true;
  }
  if (message.id == platform::kIdOk) {
    accept(dialog);
    return true;
  }
  if (message.id == platform::kIdCancel) {
    store(saved_);
    dialog.end(1);
    return true;
  }
  return click(dialog, message.id);
}

void StatisticsViewDialog::setUp(platform::Dialog& dialog) {
  // Both copies are taken before anything is shown: Cancel restores from saved_, and OK stores the
  // choices from working_.
  working_ = saved_ = *settings_;

  dialog.setChecked(settings_->viewCase == VIEWCASE_SUMMARY ? IDC_SUMMARY_VIEW : IDC_COMPONENTWISE, true);
  int handling = IDC_RESTORING_ERROR;
  if (settings_->handlingCase == HANDLING_DETECTION_ERROR) handling = IDC_DETECTION_ERROR;
  // The recognition button exists only in the recognition form; in the other form a
  // recognition-error setting shows the restoring-error button.
  if (withRecognition_ && settings_->handlingCase == HANDLING_RECOGNITION_ERROR)
    handling = IDC_RECOGNITION_ERROR;
  dialog.setChecked(handling, true);
  dialog.setChecked(IDC_FIXED_UPPER_BOUND, settings_->fixedUpperBound != 0);
  dialog.setItemText(IDC_UPPER_BOUND, floatingText(settings_->upperBound));
  if (withRecognition_) dialog.setChecked(IDC_BOUNDS_INCLUDED, settings_->boundsIncluded != 0);
}

bool StatisticsViewDialog::click(const platform::Dialog& dialog, int id) {
  switch (id) {
    case IDC_COMPONENTWISE:
      working_.viewCase = VIEWCASE_COMPONENTWISE;
      return true;
    case IDC_SUMMARY_VIEW:
      working_.viewCase = VIEWCASE_SUMMARY;
      return true;
    case IDC_RESTORING_ERROR:
      working_.handlingCase = HANDLING_RESTORING_ERROR;
      return true;
    case IDC_DETECTION_ERROR:
      working_.handlingCase = HANDLING_DETECTION_ERROR;
      return true;
    case IDC_FIXED_UPPER_BOUND:
      // Check boxes copy the box's state rather than toggling, so working_ follows what is shown.
      working_.fixedUpperBound = dialog.isChecked(IDC_FIXED_UPPER_BOUND) ? 1 : 0;
      return true;
    default:
      break;
  }
  // Recognition-only ids are looked at only in that form; in the other form they return false.
  if (!withRecognition_) return false;
  if (id == IDC_RECOGNITION_ERROR) {
    working_.handlingCase = HANDLING_RECOGNITION_ERROR;
    return true;
  }
  if (id == IDC_BOUNDS_INCLUDED) {
    working_.boundsIncluded = dialog.isChecked(IDC_BOUNDS_INCLUDED) ? 1 : 0;
    return true;
  }
  return false;
}

// The bound is read only while it is fixed; it must then be a finite number the graph can use as its top.
void StatisticsViewDialog::accept(platform::Dialog& dialog) {
  // An unfixed bound is not read, so the value found at opening stays.
  double upperBound = saved_.upperBound;
  if (working_.fixedUpperBound != 0) {
    const std::string text = dialog.itemText(IDC_UPPER_BOUND);
    upperBound = textToFloating(text);
    // NaN fails every comparison, so without isfinite it would pass the range test.
    if (!std::isfinite(upperBound) || upperBound < kLowestUpperBound || upperBound > kHighestUpperBound) {
      refuse(owner_, dialogTemplate(templateId_).title.c_str(), dialog,
             Refusal{IDC_UPPER_BOUND, rangeRefusal("upper bound", text, floatingText(kLowestUpperBound),
                                                   floatingText(kHighestUpperBound))});
      return;
    }
  }
  StatisticsViewSettings accepted = working_;
  accepted.upperBound = upperBound;
  store(accepted);
  dialog.end(1);
}

// Only the settings the dialog edits; the view mode is the command's.
void StatisticsViewDialog::store(const StatisticsViewSettings& values) {
  settings_->handlingCase = values.handlingCase;
  settings_->viewCase = values.viewCase;
  settings_->fixedUpperBound = values.fixedUpperBound;
  settings_->upperBound = values.upperBound;
  if (withRecognition_) settings_->boundsIncluded = values.boundsIncluded;
}

}  // namespace app
