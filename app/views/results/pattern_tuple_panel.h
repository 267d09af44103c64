// The pattern-tuple panel at the bottom of the results view of a tuple series: the one pattern tuple that was
// inserted into the series, or, for tuple recognition, every stored pattern tuple in a row of its own with
// the recognised tuple grey and the current one red. Each row of the second form is a click target.
#pragma once

#include <cstdint>
#include <span>

#include "app/views/paint_context.h"
#include "app/views/results/graph_layout.h"
#include "app/views/screen_rect.h"
#include "engine/chains_header.h"
#include "engine/series_header.h"
#include "platform/geometry.h"

namespace app {

struct TuplePanelLayout {
  std::int32_t padX = 0;
  std::int32_t padY = 0;
  std::int32_t lineHeight = 0;
  std::int32_t cellWidth = 0;
  std::int32_t cellHeight = 0;
  std::int32_t panelWidth = 0;
  std::int32_t panelHeight = 0;
  std::int32_t panelLeft = 0;
  std::int32_t panelTop = 0;
  std::int32_t firstRowY = 0;  // y of the first row of symbols
  std::int32_t rowStep = 0;    // from one row to the next
  ScreenRect frame;            // the panel, both edges inside
  platform::Point title;

  std::int32_t rowY(std::int32_t row) const { return firstRowY + row * rowStep; }
  // The symbol box of member k of row `row`.
  ScreenRect memberBox(std::int32_t row, std::int32_t k) const;
  // The click rectangle of a row of the all-tuples panel; it ends padX pixels right of the panel.
  ScreenRect rowRect(std::int32_t row) const;
};

// The panel for a pattern tuple of n > 0 members under the right end of the graphs, level with the bottom
// of the alphabet box (or above the area's bottom when the alphabet has fewer than eight rows). title is the
// text extent of its title.
TuplePanelLayout layoutOneTuplePanel(const ResultsLayout& layout, const ScreenRect& area, std::int32_t n,
                                     platform::Size title);
// The panel for m > 0 stored tuples, the longest of maxLen members, up to the area's right margin.
TuplePanelLayout layoutAllTuplesPanel(const ResultsLayout& layout, const ScreenRect& area, std::int32_t m,
                                      std::int32_t maxLen, platform::Size title);

// The titles of the one-tuple and the all-tuples form.
inline constexpr const char* kOneTupleTitle = " pattern tuple ";
inline constexpr const char* kAllTuplesTitle = " pattern tuples ";

// Narrows the cells so that `cells` of them fill `room`.
void shrinkTupleCells(TuplePanelLayout& p, std::int32_t room, std::int32_t cells);
// Frames the panel once its corner, size and line height are set, and sets the title's place on the top edge.
void placeTupleFrame(TuplePanelLayout& p, platform::Size title);
// The symbol of the etalon that number names in the series' list; nothing for a number that names none.
void drawTupleMember(PaintContext& paint, const engine::SeriesHeader& series, std::int32_t number,
                     std::int16_t amplitude, int mode, const ScreenRect& box);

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
