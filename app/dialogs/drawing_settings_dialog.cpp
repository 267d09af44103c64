// The drawing-settings dialog: what the results view highlights and frames. The clicks change a working
// copy of the five settings; OK stores it, Cancel puts back the copy saved at opening.
#include <array>

#include "app/dialogs/dialogs.h"
#include "resources/dialog_templates.h"

namespace app {
namespace {

using namespace resources;

// Pairs a check box with the DrawingSettings member it toggles, so that setting up and handling
// clicks use one table.
struct DrawingCheckBox {
  int id;
  std::int32_t DrawingSettings::*setting;
};

constexpr std::array<DrawingCheckBox, 4> kCheckBoxes{{
    {IDC_FRAME_GRAPH_FIELDS, &DrawingSettings::frameGraphFields},
    {IDC_SHADED_ORIGINAL_PULSES, &DrawingSettings::shadedOriginalPulses},
    {IDC_HIGHLIGHT_DETECTED_PULSES, &DrawingSettings::highlightDetectedPulses},
    {IDC_SPECIAL_GRAPH_SIZE, &DrawingSettings::specialGraphSize},
}};

struct TuplesRadio {
  int id;
  std::uint16_t value;
};

constexpr std::array<TuplesRadio, 3> kTuplesRadios{{
    {IDC_TUPLES_DOTTED_FRAME, TUPLES_HIGHLIGHT_FRAME},
    {IDC_TUPLES_COLOURED_BACKGROUND, TUPLES_HIGHLIGHT_BACKGROUND},
    {IDC_TUPLES_NONE, TUPLES_HIGHLIGHT_NONE},
}};

// A value other than NONE or FRAME selects the coloured-background radio.
int tuplesRadioOf(std::uint16_t tuplesHighlight) {
  if (tuplesHighlight == TUPLES_HIGHLIGHT_NONE) return IDC_TUPLES_NONE;
  if (tuplesHighlight == TUPLES_HIGHLIGHT_FRAME) return IDC_TUPLES_DOTTED_FRAME;
  return IDC_TUPLES_COLOURED_BACKGROUND;
}

class DrawingSettingsDialog {
 public:
  explicit DrawingSettingsDialog(DrawingSettings& settings) : settings_(&settings) {}

  bool operator()(platform::Dialog& dialog, const platform::DialogMessage& message) {
    if (message.type == platform::DialogMessage::Type::kInit) {
      // Both copies are taken when the dialog opens, and clicks change only working_, so the real
      // settings stay untouched until OK or Cancel.
      working_ = saved_ = *settings_;
      for (const DrawingCheckBox& box : kCheckBoxes) dialog.setChecked(box.id, settings_->*box.setting != 0);
      dialog.setChecked(tuplesRadioOf(settings_->tuplesHighlight), true);
      return true;
    }
    if (message.id == platform::kIdOk || message.id == platform::kIdCancel) {
      *settings_ = message.id == platform::kIdOk ? working_ : saved_;
      dialog.end(1);
      return true;
    }
    for (const DrawingCheckBox& box : kCheckBoxes) {
      if (box.id != message.id) continue;
      // The control's checked state after the click is read rather than flipped, so working_
      // always matches what the box shows.
      working_.*box.setting = dialog.isChecked(box.id) ? 1 : 0;
      return true;
    }
    for (const TuplesRadio& radio : kTuplesRadios) {
      if (radio.id != message.id) continue;
      working_.tuplesHighlight = radio.value;
      return true;
    }
    // Messages from any other control return false.
    return false;
  }

 private:
  DrawingSettings* settings_;
  DrawingSettings working_;
  DrawingSettings saved_;
};

}  // namespace

// The owner is not used. The procedure keeps a pointer to settings.drawing, so the settings must
// outlive the procedure.
platform::DialogProcedure drawingSettingsDlgProc(platform::Window* /*owner*/, Settings& settings) {
  return DrawingSettingsDialog(settings.drawing);
}

}  // namespace app
