// The results view: the picture of the last processing run, drawn whole on every paint from the series and
// chain records, the required list and the drawing settings. Header lines at the top, three graphs (true,
// observed and restored series) at the left, the alphabet box at the right edge, the detection texts and the
// chains table under the graphs and, for a tuple series, the pattern-tuple panel at the bottom.
#pragma once

#include <cstdint>
#include <span>

#include "app/drawing/paint_context.h"
#include "app/layout/graph_layout.h"
#include "app/layout/screen_rect.h"
#include "app/model/view_records.h"
#include "app/settings/settings.h"
#include "engine/chains_header.h"
#include "engine/series_header.h"

namespace app {

// Everything the view is drawn from.
struct ResultsContent {
  ScreenRect graphArea;
  DrawingSettings drawing;
  std::uint16_t requiredCount = 0;
  const std::uint16_t* requiredList = nullptr;
  std::int32_t currentReservedSubset = 0;  // 1-based, 0 for none
};

// Whether the letters of the etalons follow the positions: for a described run every task but detection;
// otherwise when the first detected pulse has an etalon.
bool resultsShowLetters(const engine::ChainsHeader& chains, const engine::SeriesHeader& series);

// Whether graph 3 is drawn: every detected pulse has an etalon (also when there is none).
bool everyDetectedPulseHasEtalon(const engine::SeriesHeader& series);

// Draws the view and writes the click rectangles of the pattern-tuple rows into tupleSubsetRect (as far as
// it has entries).
ResultsPaint drawSeriesResults(PaintContext& paint, const ResultsContent& content,
                               const engine::ChainsHeader& chains, const engine::SeriesHeader& series,
                               std::span<ScreenRect> tupleSubsetRect);

}  // namespace app
