// The statistics view: the picture of the last complete statistical simulation inside the graph area. The
// run description and the grid at the top left, the alphabet box at the right edge, the graph of one error
// measure against the noise levels placed against it, and under the header lines the energy and correlation
// values, the run's times, the pattern tuples of a tuple series and the error formula in the symbol font.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "app/drawing/paint_context.h"
#include "app/layout/screen_rect.h"
#include "app/layout/statistics_layout.h"
#include "app/model/view_records.h"
#include "app/readings/etalon_correlation.h"
#include "app/readings/statistics_scale.h"
#include "app/settings/settings.h"
#include "engine/series_header.h"
#include "platform/font.h"
#include "platform/window.h"
#include "simulation/restore_error_header.h"
#include "simulation/simulation_times.h"

namespace app {

// What the view is drawn from besides the two records: how to show the run, and its times.
struct StatisticsContent {
  ScreenRect graphArea;
  std::int16_t amplitude = 0;  // the etalon amplitude, 0 for a scale that follows the run's noise
  std::int32_t statViewMode = 0;
  bool fixedUpperBound = false;
  double upperBound = 0.0;
  simulation::SimulationTimes times;
};

// Draws the view and returns 1; returns 0 after its message, having drawn nothing, when the per-paint work
// memory cannot be had. Everything that describes the run (its series' constants, its noise, its required
// list, its pattern tuples and the etalon of its last series) comes from the error record, as kept at the
// run's start; of the series record the view reads only the etalon table (lpPulsesList), so that a series
// made after the run changes nothing of the picture. hFont takes the fonts the view makes and ends as the
// window font. The click rectangles of the stored pattern tuples go into tupleSubsetRect as far as it has
// entries.
int DrawDetectionArrayZ(platform::Window* window, PaintContext& paint, const StatisticsContent& content,
                        const simulation::RestoreErrorHeader& record, const engine::SeriesHeader& table,
                        std::optional<platform::Font>& hFont, std::span<ScreenRect> tupleSubsetRect,
                        StatisticsPaint* painted = nullptr);

}  // namespace app
