// The statistical simulation from the menu: CM_STAT_PARAMETERS with its two dialogs and the commit of the
// grid, " Statistical Simulation", which runs the whole grid while the window is busy, and " Show
// Statistical Simulation", which chooses the error measure and shows the statistics view.
#pragma once

#include <cstdint>
#include <string>

#include "app/model/shell.h"
#include "app/settings/settings.h"
#include "platform/window.h"

namespace app {

// CM_STAT_PARAMETERS: the series-parameters dialog, then the location dialog; both accepted commit the
// series parameters and the grid.
void statParameters(Shell& shell, platform::Window& window);

// " Statistical Simulation".
void statisticalSimulation(Shell& shell, platform::Window& window);

// " Show Statistical Simulation".
void showStatisticalSimulation(Shell& shell, platform::Window& window);

// The summary the simulation shows before it runs, captioned "getPulseEstAsRepeats".
std::string simulationSummary(const Settings& settings);

// The series the grid makes and searches: every repeat at every grid point.
std::uint64_t simulationSearches(const SimulationGrid& grid);
// What the summary adds to ask OK or Cancel before a run of more than a million searches; empty for a
// shorter run.
std::string longRunQuestion(const SimulationGrid& grid);

// statViewMode from the dialogs' answers.
std::int32_t statViewModeFor(std::int32_t handlingCase, std::int32_t viewCase, bool boundsIncluded);

}  // namespace app
