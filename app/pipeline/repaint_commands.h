// The repaint commands: each invalidates what the last paint stored for the part to be drawn again. The
// stored rectangles are passed on as they stand (their right and bottom, the last pixel inside, become the
// excluded edge) and grown only where a part's frame lies outside them.
#pragma once

#include "app/layout/frame_layout.h"
#include "app/model/subset_panel.h"
#include "app/settings/settings.h"
#include "platform/window.h"

namespace app {

// CM_REDRAW_RESULTS: the result area (drawn over the old picture while typeMoreDetails is set), then each
// value list and the button column whose redraw flag is set, clearing the flags.
void redrawResults(const Settings& settings, FrameLayout& frame, platform::Window& window);
// CM_REDRAW_ETALON_CELLS: the current etalon's cell, then the previous one's for detection or else the Select
// All button. Only the cells of etalon numbers 1..etalonsCount exist.
void redrawEtalonCells(const Settings& settings, const FrameLayout& frame, platform::Window& window);
// CM_REDRAW_SELECTION: the graph area, the Select All button unless the task is detection, and the button
// column when its flag is set.
void redrawSelection(const Settings& settings, FrameLayout& frame, platform::Window& window);
// CM_REDRAW_SUBSET_ROW: the selected-subset row of the subset panel.
void redrawSubsetRow(const SubsetPanel& panel, platform::Window& window);
// CM_REDRAW_RESERVED_SUBSETS: the frame of each reserved-subset slot the panel has made, then the row.
void redrawReservedSubsets(const SubsetPanel& panel, const PatternTuples& tuples, platform::Window& window);
// The statistics view shown: the graph area, the button column whatever its flag (clearing it), then each
// value list whose redraw flag is set, clearing the flags; all erased.
void redrawStatistics(FrameLayout& frame, platform::Window& window);
// CM_REDRAW_GRAPH and CM_REDRAW_GRAPH_NOERASE.
void redrawGraph(const FrameLayout& frame, platform::Window& window, bool erase);

}  // namespace app
