/*
 * Builds the application's eight dialog templates as plain data. Each function lists one dialog's
 * controls in dialog units through small helpers that fix each control kind's id and style bits.
 * The templates are built once, on first lookup, into a static vector that is never changed and is
 * handed out by reference. dialogTemplate finds a template by id, and dialogTemplateIds lists the
 * same ids in the same order.
 */
#include "resources/dialog_templates.h"

#include <array>
#include <vector>

namespace resources {
namespace {

using platform::ControlKind;
using platform::DialogControl;
using platform::DialogTemplate;
using platform::DialogUnitsRect;
using platform::kIdCancel;
using platform::kIdOk;
using platform::kNoControlId;

// These are short names for the platform style bits, combined with | in the templates below.
constexpr unsigned kGroup = platform::kStyleGroup;
constexpr unsigned kTab = platform::kStyleTabStop;
constexpr unsigned kDisabled = platform::kStyleDisabled;
constexpr unsigned kRight = platform::kStyleAlignRight;
// Every edit has a border and scrolls its text horizontally.
constexpr unsigned kEditStyle =
    platform::kStyleTabStop | platform::kStyleBorder | platform::kStyleAutoHScroll;

DialogControl okButton(DialogUnitsRect place) {
  // OK is the default button and takes the platform's OK id. Both buttons are tab stops.
  return {ControlKind::kDefaultButton, kIdOk, "OK", place, kTab};
}
DialogControl cancelButton(DialogUnitsRect place) {
  return {ControlKind::kButton, kIdCancel, "Cancel", place, kTab};
}
// A group box has no style unless the caller passes one. Passing kGroup | kTab makes the box open
// a group that the following radio buttons join.
DialogControl groupBox(const char* text, DialogUnitsRect place, unsigned style = platform::kStyleNone) {
  return {ControlKind::kGroupBox, kNoControlId, text, place, style};
}
// Labels start a group of their own, so that the radio buttons before them end there.
DialogControl label(const char* text, DialogUnitsRect place, int id = kNoControlId, unsigned style = 0) {
  // The extra style is or-ed onto kGroup, so a right-aligned or disabled label still starts a
  // group.
  return {ControlKind::kLabel, id, text, place, kGroup | style};
}
DialogControl edit(int id, DialogUnitsRect place, unsigned style = 0) {
  // Edits always start with empty text. Extra bits such as kGroup or kDisabled are added to the
  // common edit style.
  return {ControlKind::kEdit, id, "", place, kEditStyle | style};
}
DialogControl radio(int id, const char* text, DialogUnitsRect place) {
  // Radios get no style bits, so a run of them belongs to the group opened by the control before
  // them and ends at the next control carrying kGroup.
  return {ControlKind::kRadioButton, id, text, place, platform::kStyleNone};
}
DialogControl checkBox(int id, const char* text, DialogUnitsRect place) {
  // Check boxes are tab stops but carry no group bit.
  return {ControlKind::kCheckBox, id, text, place, kTab};
}

// The saved-energy label appears twice, once for creating and once for processing a series. Each
// copy has its own edit id, so the two values are read apart.
DialogTemplate seriesParams() {
  return {IDD_CREATE_SERIES_PARAMS,
          "Create Series",
          {0, 0, 209, 168},
          true,
          {
              okButton({148, 122, 50, 14}),
              cancelButton({148, 141, 50, 14}),
              groupBox("Parameters for creating series", {13, 7, 128, 101}, kGroup | kTab),
              label("Samples Length", {27, 19, 50, 8}),
              edit(IDC_SAMPLES_LENGTH, {100, 18, 25, 12}, kGroup),
              label("Min Length of Interval", {27, 34, 63, 8}),
              edit(IDC_MIN_INTERVAL, {100, 33, 25, 12}),
              label("Max Length of Interval", {27, 49, 65, 8}),
              edit(IDC_MAX_INTERVAL, {100, 48, 25, 12}),
              label("Etalon Number", {27, 64, 46, 8}),
              edit(IDC_ETALON_NUMBER, {100, 63, 25, 12}),
              label("Saved Energy Level (from 0 to 100)", {26, 78, 105, 8}),
              edit(IDC_CREATE_ENERGY, {100, 89, 25, 12}),
              groupBox("Parameters for processing series", {13, 112, 128, 44}),
              label("Saved Energy Level (from 0 to 100)", {25, 124, 105, 8}),
              edit(IDC_PROCESS_ENERGY, {99, 136, 26, 13}),
          }};
}

// The two range labels here are the only labels in this dialog with ids of their own, so code can
// find them by id.
DialogTemplate seriesStructure() {
  return {IDD_CREATE_SERIES_STRUCTURE,
          "Create Series",
          {0, 0, 192, 138},
          true,
          {
              okButton({41, 113, 50, 14}),
              cancelButton({105, 113, 50, 14}),
              groupBox(" Series structure ", {7, 5, 178, 72}),
              label("Number of Pulses in Series (from XX to XX)          ", {15, 16, 141, 8},
                    IDC_PULSES_RANGE_TEXT),
              edit(IDC_PULSES_NUMBER, {105, 27, 34, 12}, kGroup),
              label("Sequence of Etalons in Series (values from XX to XX)", {15, 45, 157, 8},
                    IDC_SEQUENCE_RANGE_TEXT),
              edit(IDC_ETALON_SEQUENCE, {60, 58, 109, 12}),
              label("Noise Level", {16, 91, 37, 8}),
              edit(IDC_NOISE_LEVEL, {60, 90, 34, 12}),
          }};
}

// The count edit sits above the list edit on screen but comes after it in the control list.
DialogTemplate requiredEtalons() {
  return {IDD_REQUIRED_ETALONS,
          "List of Required Etalons",
          {0, 0, 137, 95},
          true,
          {
              okButton({15, 71, 50, 14}),
              cancelButton({71, 71, 50, 14}),
              label("Number of Required Etalons", {13, 16, 86, 8}),
              label("List of Required Etalons (from 1 to     )", {13, 32, 110, 8}, IDC_REQUIRED_RANGE_TEXT),
              edit(IDC_REQUIRED_LIST, {33, 44, 89, 12}),
              edit(IDC_REQUIRED_NUMBER, {101, 15, 21, 12}),
          }};
}

// Unlike the other templates, this one's rectangle starts at 60, 50 rather than at the origin. The
// right-aligned labels pass kNoControlId only to reach the style parameter.
DialogTemplate locationParameters() {
  return {IDD_LOCATION_PARAMETERS,
          " Location Parameters",
          {60, 50, 240, 109},
          true,
          {
              okButton({115, 85, 50, 14}),
              cancelButton({182, 85, 50, 14}),
              label("from", {13, 21, 14, 8}),
              edit(IDC_PULSES_FROM, {28, 20, 16, 12}),
              label("to", {46, 21, 8, 8}),
              edit(IDC_PULSES_TO, {54, 20, 16, 12}),
              label("incr.", {73, 21, 13, 8}),
              edit(IDC_PULSES_INCREMENT, {86, 20, 16, 12}),
              groupBox(" Number of Pulses in Series ", {7, 7, 102, 32}),
              groupBox(" Noise parameters ", {114, 7, 119, 62}),
              label("Initial Level", {118, 21, 90, 8}, kNoControlId, kRight),
              label("Number of Steps in Simulation", {118, 37, 90, 8}, kNoControlId, kRight),
              label("Noise Increment per Step", {118, 53, 90, 8}, kNoControlId, kRight),
              edit(IDC_NOISE_STEPS, {210, 36, 18, 12}),
              edit(IDC_NOISE_INITIAL_LEVEL, {210, 20, 18, 12}),
              edit(IDC_NOISE_INCREMENT, {210, 52, 18, 12}),
              label("Number of Repeats", {14, 53, 66, 8}, kNoControlId, kRight),
              edit(IDC_REPEATS_NUMBER, {84, 52, 18, 12}),
          }};
}

// There are two radio groups, each opened by a group box with kGroup | kTab. The disabled label,
// which also carries kGroup, closes the first run of five radios, and the second group box opens
// the run of two.
DialogTemplate subsetSettings() {
  return {IDD_SUBSET_SETTINGS,
          "Subset settings",
          {0, 0, 223, 113},
          true,
          {
              okButton({111, 92, 50, 14}),
              cancelButton({166, 92, 50, 14}),
              groupBox(" Subset employment ", {7, 7, 100, 77}, kGroup | kTab),
              radio(IDC_SINGLE_RANDOM, "Single random ", {14, 20, 61, 10}),
              radio(IDC_SINGLE_FIXED, "Single fixed", {14, 32, 51, 10}),
              radio(IDC_MULTIPLE_RANDOM, "Multiple random", {14, 44, 64, 10}),
              radio(IDC_COMPLETE, "Complete ", {14, 57, 47, 10}),
              radio(IDC_SHIFTED_COMPLETE, "Shifted complete", {14, 69, 66, 10}),
              label("Subset init position", {14, 90, 57, 8}, kNoControlId, kDisabled),
              edit(IDC_SUBSET_INIT_POSITION, {73, 89, 29, 12}, kDisabled),
              groupBox(" Subset proceeding ", {112, 7, 104, 42}, kGroup | kTab),
              radio(IDC_PROCEEDING_COMPLETE, "Complete ", {119, 21, 47, 10}),
              radio(IDC_PROCEEDING_SHIFTED, "Probably shifted complete", {119, 32, 94, 10}),
          }};
}

// The three tuple-highlight radios follow the group box that opens their group. The four check
// boxes are independent tab stops placed around it.
DialogTemplate drawingSettings() {
  return {IDD_DRAWING_SETTINGS,
          "Drawing settings",
          {0, 0, 175, 122},
          true,
          {
              okButton({118, 80, 50, 14}),
              cancelButton({118, 101, 50, 14}),
              checkBox(IDC_HIGHLIGHT_DETECTED_PULSES, "highlight detected pulses", {13, 87, 90, 10}),
              checkBox(IDC_SHADED_ORIGINAL_PULSES, "shaded original pulses", {13, 73, 84, 10}),
              groupBox(" Highlight detected tuples ", {7, 2, 102, 52}, kGroup | kTab),
              radio(IDC_TUPLES_DOTTED_FRAME, "dotted frame", {13, 14, 54, 10}),
              radio(IDC_TUPLES_COLOURED_BACKGROUND, "coloured background", {13, 26, 80, 10}),
              radio(IDC_TUPLES_NONE, "none", {13, 38, 31, 10}),
              checkBox(IDC_SPECIAL_GRAPH_SIZE, "special graph size", {13, 102, 71, 10}),
              checkBox(IDC_FRAME_GRAPH_FIELDS, "frame graph fields", {13, 59, 70, 10}),
          }};
}

// These group boxes carry kGroup without kTab, unlike the group boxes in the settings dialogs.
DialogTemplate statSimParameters() {
  return {IDD_STAT_SIM_PARAMETERS,
          " Show Statistical Simulation parameters",
          {0, 0, 190, 91},
          true,
          {
              okButton({133, 51, 50, 14}),
              cancelButton({133, 70, 50, 14}),
              groupBox(" Handling case ", {7, 0, 75, 41}, kGroup),
              radio(IDC_RESTORING_ERROR, "restoring error", {13, 13, 58, 10}),
              radio(IDC_DETECTION_ERROR, "detection error", {13, 25, 59, 10}),
              groupBox(" View case ", {7, 44, 75, 40}, kGroup),
              radio(IDC_COMPONENTWISE, "componentwise", {13, 57, 63, 10}),
              radio(IDC_SUMMARY_VIEW, "summary view", {13, 69, 59, 10}),
              groupBox(" Upper bound case ", {96, 0, 87, 40}, kGroup),
              checkBox(IDC_FIXED_UPPER_BOUND, "fixed upper bound", {100, 13, 70, 10}),
              label("upper bound", {110, 25, 39, 8}),
              edit(IDC_UPPER_BOUND, {152, 24, 25, 12}),
          }};
}

// This dialog reuses the radio, check box and edit ids of statSimParameters and adds the
// recognition-error radio and the bounds check box.
DialogTemplate statSimRecognition() {
  return {IDD_STAT_SIM_RECOGNITION,
          "Show Statistical Simulation",
          {0, 0, 186, 113},
          true,
          {
              okButton({129, 69, 50, 14}),
              cancelButton({129, 90, 50, 14}),
              groupBox(" Handling case ", {7, 0, 77, 63}, kGroup),
              radio(IDC_RESTORING_ERROR, "restoring error", {13, 13, 58, 10}),
              radio(IDC_DETECTION_ERROR, "detection error", {13, 25, 59, 10}),
              radio(IDC_RECOGNITION_ERROR, "recognition error", {13, 37, 65, 10}),
              groupBox(" View case ", {7, 66, 77, 39}, kGroup),
              radio(IDC_COMPONENTWISE, "componentwise", {13, 77, 63, 10}),
              radio(IDC_SUMMARY_VIEW, "summary view", {13, 90, 59, 10}),
              groupBox(" Upper bound case ", {90, 0, 89, 45}, kGroup),
              checkBox(IDC_FIXED_UPPER_BOUND, "fixed upper bound", {95, 14, 70, 10}),
              label("upper bound", {105, 28, 39, 8}),
              edit(IDC_UPPER_BOUND, {146, 27, 27, 12}),
              checkBox(IDC_BOUNDS_INCLUDED, "bounds incl.", {24, 49, 52, 10}),
          }};
}

// dialogTemplateIds returns this array, so it has to name the same eight templates that
// allTemplates builds.
constexpr std::array<int, 8> kTemplateIds{
    IDD_CREATE_SERIES_PARAMS, IDD_CREATE_SERIES_STRUCTURE, IDD_REQUIRED_ETALONS,    IDD_LOCATION_PARAMETERS,
    IDD_SUBSET_SETTINGS,      IDD_DRAWING_SETTINGS,        IDD_STAT_SIM_PARAMETERS, IDD_STAT_SIM_RECOGNITION};

// The function-local static is built once, on the first call. Since the vector is never changed
// afterwards, references to its elements stay valid for the rest of the program.
const std::vector<DialogTemplate>& allTemplates() {
  static const std::vector<DialogTemplate> templates{
      seriesParams(),   seriesStructure(), requiredEtalons(),   locationParameters(),
      subsetSettings(), drawingSettings(), statSimParameters(), statSimRecognition(),
  };
  return templates;
}

}  // namespace

// An unknown id gets a shared default-constructed template rather than an error, and the first
// template with a matching id wins.
const DialogTemplate& dialogTemplate(int id) {
  static const DialogTemplate none{};
  for (const DialogTemplate& dialog : allTemplates())
    if (dialog.id == id) return dialog;
  return none;
}

std::span<const int> dialogTemplateIds() {
  return kTemplateIds;
}

}  // namespace resources
