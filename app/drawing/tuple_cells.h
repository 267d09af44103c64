// The cells in which the pattern-tuple panels of the results and the statistics views draw the members of
// the pattern tuples: one row for the series' one pattern tuple, or a row for each stored tuple.
#pragma once

#include <cstdint>

#include "app/drawing/paint_context.h"
#include "app/layout/graph_layout.h"
#include "app/layout/screen_rect.h"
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

// The titles of the one-tuple and the all-tuples form.
inline constexpr const char* kOneTupleTitle = " pattern tuple ";
inline constexpr const char* kAllTuplesTitle = " pattern tuples ";

// The cells and the size of the one-tuple form of n members: symbol-sized cells a quarter of the alphabet
// box's margins apart. The panel's corner and first row are the caller's.
TuplePanelLayout oneTupleCells(const AlphabetLayout& a, std::int32_t n);
// The cells and the size of the all-tuples form of `rows` tuples, the longest of maxLen members: cells as
// wide as a symbol and an eighth of the margins apart, with the step from row to row.
TuplePanelLayout allTuplesCells(const AlphabetLayout& a, std::int32_t rows, std::int32_t maxLen);

// Narrows the cells so that `cells` of them fill `room`.
void shrinkTupleCells(TuplePanelLayout& p, std::int32_t room, std::int32_t cells);
// Frames the panel once its corner, size and line height are set, and sets the title's place on the top edge.
void placeTupleFrame(TuplePanelLayout& p, platform::Size title);
// The symbol of the etalon that number names in the series' list; nothing for a number that names none.
void drawTupleMember(PaintContext& paint, const engine::SeriesHeader& series, std::int32_t number,
                     std::int16_t amplitude, int mode, const ScreenRect& box);

}  // namespace app
