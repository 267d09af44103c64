// The eight settings dialogs as templates: title, size and controls with their ids, kinds, texts, places in
// dialog units and styles. The hosts build real dialogs from them; the dialog procedures of the shell find
// their controls by the ids below.
#pragma once

#include <span>

#include "platform/dialog.h"

namespace resources {

// Template ids.
constexpr int IDD_CREATE_SERIES_PARAMS = 105;
constexpr int IDD_CREATE_SERIES_STRUCTURE = 106;
constexpr int IDD_REQUIRED_ETALONS = 107;
constexpr int IDD_LOCATION_PARAMETERS = 110;
constexpr int IDD_SUBSET_SETTINGS = 111;
constexpr int IDD_DRAWING_SETTINGS = 112;
constexpr int IDD_STAT_SIM_PARAMETERS = 113;
constexpr int IDD_STAT_SIM_RECOGNITION = 114;

// Series parameters (105).
constexpr int IDC_SAMPLES_LENGTH = 1000;
constexpr int IDC_MIN_INTERVAL = 1001;
constexpr int IDC_MAX_INTERVAL = 1003;
constexpr int IDC_ETALON_NUMBER = 1004;
constexpr int IDC_CREATE_ENERGY = 1005;
constexpr int IDC_PROCESS_ENERGY = 1006;

// Series structure (106).
constexpr int IDC_PULSES_NUMBER = 1007;
constexpr int IDC_PULSES_RANGE_TEXT = 1008;
constexpr int IDC_SEQUENCE_RANGE_TEXT = 1009;
constexpr int IDC_ETALON_SEQUENCE = 1010;
constexpr int IDC_NOISE_LEVEL = 1011;

// Required etalons (107).
constexpr int IDC_REQUIRED_RANGE_TEXT = 1012;
constexpr int IDC_REQUIRED_LIST = 1013;
constexpr int IDC_REQUIRED_NUMBER = 1014;

// Location parameters of the statistical simulation (110).
constexpr int IDC_PULSES_FROM = 1015;
constexpr int IDC_PULSES_TO = 1016;
constexpr int IDC_PULSES_INCREMENT = 1017;
constexpr int IDC_NOISE_STEPS = 1018;
constexpr int IDC_NOISE_INITIAL_LEVEL = 1019;
constexpr int IDC_NOISE_INCREMENT = 1020;
constexpr int IDC_REPEATS_NUMBER = 1021;

// Subset settings (111).
constexpr int IDC_SINGLE_RANDOM = 1015;
constexpr int IDC_SINGLE_FIXED = 1016;
constexpr int IDC_MULTIPLE_RANDOM = 1017;
constexpr int IDC_COMPLETE = 1018;
constexpr int IDC_SHIFTED_COMPLETE = 1019;
constexpr int IDC_SUBSET_INIT_POSITION = 1020;
constexpr int IDC_PROCEEDING_COMPLETE = 1021;
constexpr int IDC_PROCEEDING_SHIFTED = 1022;

// Drawing settings (112).
constexpr int IDC_HIGHLIGHT_DETECTED_PULSES = 1023;
constexpr int IDC_SHADED_ORIGINAL_PULSES = 1024;
constexpr int IDC_TUPLES_DOTTED_FRAME = 1025;
constexpr int IDC_TUPLES_COLOURED_BACKGROUND = 1026;
constexpr int IDC_TUPLES_NONE = 1027;
constexpr int IDC_SPECIAL_GRAPH_SIZE = 1043;
constexpr int IDC_FRAME_GRAPH_FIELDS = 1044;

// Statistics view (113, 114).
constexpr int IDC_RESTORING_ERROR = 1028;
constexpr int IDC_DETECTION_ERROR = 1029;
constexpr int IDC_COMPONENTWISE = 1030;
constexpr int IDC_SUMMARY_VIEW = 1031;
constexpr int IDC_FIXED_UPPER_BOUND = 1032;
constexpr int IDC_UPPER_BOUND = 1033;
constexpr int IDC_RECOGNITION_ERROR = 1034;
constexpr int IDC_BOUNDS_INCLUDED = 1042;

// The template with the id; an empty template (id 0, no controls) for an id that names none.
const platform::DialogTemplate& dialogTemplate(int id);

// The ids of the eight templates, in id order.
std::span<const int> dialogTemplateIds();

}  // namespace resources
