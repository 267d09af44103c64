// Ids of the internal commands: the steps the program sends to its own window. They lie below the menu's ids;
// the processing pipeline is the chain CM_PROCESS_NEXT, CM_RECOMPUTE, CM_MAKE_SERIES, CM_ADD_NOISE,
// CM_PROCESS, CM_REDRAW_RESULTS, each stage going on into the next within the same call.
#pragma once

namespace app {

constexpr int CM_EXIT = 204;
constexpr int CM_PROCESS_NEXT = 205;
constexpr int CM_REPAINT_ALL = 206;
constexpr int CM_NOTHING = 207;
constexpr int CM_RECOMPUTE = 208;
constexpr int CM_ADD_NOISE = 209;
constexpr int CM_PROCESS = 210;
constexpr int CM_APPLY_VALUE_LISTS = 211;
constexpr int CM_REDRAW_ETALON_CELLS = 212;
constexpr int CM_REDRAW_SELECTION = 213;
constexpr int CM_STAT_PARAMETERS = 214;
constexpr int CM_SERIES_PARAMETERS = 215;
constexpr int CM_MAKE_SERIES = 216;
constexpr int CM_REDRAW_RESULTS = 218;
constexpr int CM_REDRAW_SUBSET_ROW = 221;
constexpr int CM_REDRAW_GRAPH = 222;
constexpr int CM_REDRAW_GRAPH_NOERASE = 223;
constexpr int CM_REDRAW_RESERVED_SUBSETS = 224;

// Range of the internal command ids; the ids in it without a command do nothing.
constexpr int kFirstInternalCommand = 204;
constexpr int kLastInternalCommand = 224;

}  // namespace app
