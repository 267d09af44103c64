// The pattern-tuple panel of the statistics view of a tuple series, under the run's times: every stored
// tuple in a row of its own after tuple recognition, else the series' pattern tuple; the tuples the run
// began with, as its error record keeps them.
#pragma once

#include <cstdint>
#include <span>

#include "app/drawing/paint_context.h"
#include "app/drawing/tuple_cells.h"
#include "app/layout/graph_layout.h"
#include "app/layout/screen_rect.h"
#include "engine/series_header.h"
#include "simulation/restore_error_header.h"

namespace app {

// The all-tuples form for T > 0 tuples, the longest of maxLen members, its top-left corner at (pl, pt).
TuplePanelLayout layoutStatisticsTuplesPanel(const AlphabetLayout& a, std::int32_t pl, std::int32_t pt,
                                             std::int32_t T, std::int32_t maxLen, platform::Size title);
// The one-tuple form for k > 0 members; its cells shrink to fit left of the graph at x0.
TuplePanelLayout layoutStatisticsTuplePanel(const AlphabetLayout& a, std::int32_t pl, std::int32_t pt,
                                            std::int32_t k, std::int32_t x0, platform::Size title);
// The box of member i of the one-tuple form, whose top lies padX above the row.
ScreenRect statisticsTupleMemberBox(const TuplePanelLayout& p, std::int32_t i);

struct StatisticsPanelResult {
  std::int32_t height = 0;      // ph, 0 when no panel was drawn
  std::int32_t rowsStored = 0;  // entries of tupleSubsetRect written
};

// Draws the panel the run asks for (allTuples: the run recognised tuples) at (pl, pt), with the run's
// tuples from its record and their members' etalons from the table of the series record.
StatisticsPanelResult drawStatisticsTuplePanel(PaintContext& paint, const AlphabetLayout& a, std::int32_t pl,
                                               std::int32_t pt, std::int32_t x0, bool allTuples,
                                               std::int16_t amplitude,
                                               const simulation::RestoreErrorHeader& record,
                                               const engine::SeriesHeader& table,
                                               std::span<ScreenRect> tupleSubsetRect);

}  // namespace app
