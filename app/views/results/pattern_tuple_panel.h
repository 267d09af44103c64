// The pattern-tuple panel at the bottom of the results view of a tuple series: the one pattern tuple that was
// inserted into the series, or, for tuple recognition, every stored pattern tuple in a row of its own with
// the recognised tuple grey and the current one red. Each row of the second form is a click target.
#pragma once

#include <cstdint>
#include <span>

#include "app/drawing/paint_context.h"
#include "app/drawing/tuple_cells.h"
#include "app/layout/graph_layout.h"
#include "app/layout/screen_rect.h"
#include "engine/chains_header.h"
#include "engine/series_header.h"

namespace app {

// The panel for a pattern tuple of n > 0 members under the right end of the graphs, level with the bottom
// of the alphabet box (or above the area's bottom when the alphabet has fewer than eight rows). title is the
// text extent of its title.
TuplePanelLayout layoutOneTuplePanel(const ResultsLayout& layout, const ScreenRect& area, std::int32_t n,
                                     platform::Size title);
// The panel for m > 0 stored tuples, the longest of maxLen members, up to the area's right margin.
TuplePanelLayout layoutAllTuplesPanel(const ResultsLayout& layout, const ScreenRect& area, std::int32_t m,
                                      std::int32_t maxLen, platform::Size title);

// What the panel is drawn from besides the records.
struct TuplePanelContent {
  const ResultsLayout& layout;
  ScreenRect area;
  std::int16_t amplitude = 0;              // the scale of the symbols
  std::int32_t currentReservedSubset = 0;  // 1-based, 0 for none
};

// Draws the panel the run asks for and writes the click rectangle of each row drawn into tupleSubsetRect,
// as far as it has entries. Returns the rows whose rectangles were written.
std::int32_t drawPatternTuplePanel(PaintContext& paint, const TuplePanelContent& content,
                                   const engine::ChainsHeader& chains, const engine::SeriesHeader& series,
                                   std::span<ScreenRect> tupleSubsetRect);

}  // namespace app
