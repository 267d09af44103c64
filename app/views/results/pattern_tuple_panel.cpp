/*
 * Lays out and draws the pattern-tuple panel of the results view. drawPatternTuplePanel picks the
 * form from the chains record's series and task type. Both layouts take their cell sizes from the
 * alphabet layout, fit the width to the room, and end the panel's right edge at the room's right
 * end before placeTupleFrame places the frame. Only the all-tuples form writes click rectangles.
 */
#include "app/views/results/pattern_tuple_panel.h"

#include <algorithm>

#include "app/drawing/drawing_primitives.h"
#include "app/readings/record_bounds.h"
#include "app/settings/kinds.h"

namespace app {
namespace {

// Cells shrink so that `cells` of them fill the room; the panel is never narrower than its title.
void fitWidth(TuplePanelLayout& p, std::int32_t room, std::int32_t cells, platform::Size title) {
  // Cells shrink only when there are cells and the panel is wider than the room. The title width
  // plus 20 can still make the panel wider than the room.
  if (cells > 0 && room < p.panelWidth) shrinkTupleCells(p, room, cells);
  p.panelWidth = std::max(p.panelWidth, title.width + 20);
}

void drawOneTuplePanel(PaintContext& paint, const TuplePanelContent& content,
                       const engine::SeriesHeader& series) {
  const std::int32_t n = patternTupleLength(series);
  // A tuple without members gets no layout and no frame.
  if (n <= 0) return;
  const platform::Size title = paint.dc.textExtent(kOneTupleTitle);
  const TuplePanelLayout p = layoutOneTuplePanel(content.layout, content.area, n, title);
  paint.dc.rectangle(deviceRect(p.frame));
  for (std::int32_t i = 0; i < n; ++i) {
    drawTupleMember(paint, series, series.lpSelectedSubset[i], content.amplitude, SYMBOL_PLAIN,
                    p.memberBox(0, i));
  }
  paint.dc.textOut(p.title, kOneTupleTitle);
}

int rowMode(const engine::SeriesHeader& series, std::int32_t row, std::int32_t current) {
  // row is 0-based, while wRecognizedSubset and current are 1-based, so row 2 is compared with 3.
  // Grey is tested first, so a row that is both recognised and current shows grey.
  if (row + 1 == series.wRecognizedSubset) return SYMBOL_GREY;
  if (row + 1 == current) return SYMBOL_RED;
  return SYMBOL_PLAIN;
}

std::int32_t drawAllTuplesPanel(PaintContext& paint, const TuplePanelContent& content,
                                const engine::SeriesHeader& series, std::span<ScreenRect> tupleSubsetRect) {
  const std::int32_t m = storedTupleCount(series);
  if (m <= 0) return 0;
  std::int32_t maxLen = 0;
  // The longest stored tuple sets the column count of every row.
  for (std::int32_t i = 0; i < m; ++i) maxLen = std::max(maxLen, storedTupleLength(series, i));
  const platform::Size title = paint.dc.textExtent(kAllTuplesTitle);
  const TuplePanelLayout p = layoutAllTuplesPanel(content.layout, content.area, m, maxLen, title);
  paint.dc.rectangle(deviceRect(p.frame));
  // Rows beyond the span are still drawn but get no rectangle. With m 5 and a span of 3, rows 0 to
  // 2 get rectangles and 3 is returned.
  const std::int32_t written = std::min<std::int32_t>(m, static_cast<std::int32_t>(tupleSubsetRect.size()));
  for (std::int32_t i = 0; i < m; ++i) {
    const int mode = rowMode(series, i, content.currentReservedSubset);
    if (i < written) tupleSubsetRect[static_cast<std::size_t>(i)] = p.rowRect(i);
    const std::int32_t length = storedTupleLength(series, i);
    for (std::int32_t k = 0; k < length; ++k) {
      drawTupleMember(paint, series, series.selectedSubsetList[i][k], content.amplitude, mode,
                      p.memberBox(i, k));
    }
  }
  paint.dc.textOut(p.title, kAllTuplesTitle);
  return written;
}

}  // namespace

TuplePanelLayout layoutOneTuplePanel(const ResultsLayout& layout, const ScreenRect& area, std::int32_t n,
                                     platform::Size title) {
  const AlphabetLayout& a = layout.alphabet;
  TuplePanelLayout p = oneTupleCells(a, n);
  const std::int32_t room = layout.graphWidth;
  fitWidth(p, room, n, title);
  // With graphLeft 10, room 300 and panelWidth 120, the left edge lands at 191 and the right edge
  // at 310.
  p.panelLeft = layout.graphLeft + room - p.panelWidth + 1;
  // With fewer than eight alphabet rows the panel sits lineGap above the area's bottom. Otherwise
  // its bottom meets the bottom of the alphabet box.
  p.panelTop = a.alphabetRows < 8 ? area.bottom - p.panelHeight - a.lineGap
                                  : a.alphabetTop + a.alphabetHeight + 1 - p.panelHeight;
  p.firstRowY = p.panelTop + p.padY;
  placeTupleFrame(p, title);
  return p;
}

TuplePanelLayout layoutAllTuplesPanel(const ResultsLayout& layout, const ScreenRect& area, std::int32_t m,
                                      std::int32_t maxLen, platform::Size title) {
  const AlphabetLayout& a = layout.alphabet;
  TuplePanelLayout p = allTuplesCells(a, m, maxLen);
  // The room runs from graphLeft to one pixel inside the area's right margin.
  const std::int32_t room = area.right - layout.graphLeft - a.marginX - 1;
  fitWidth(p, room, maxLen, title);
  p.panelLeft = layout.graphLeft + room - p.panelWidth + 1;
  p.panelTop = area.bottom - p.panelHeight - p.padY;
  // The rows start half a padding below the top, where the one-tuple panel uses a full padding.
  p.firstRowY = p.panelTop + p.padY / 2;
  placeTupleFrame(p, title);
  return p;
}

std::int32_t drawPatternTuplePanel(PaintContext& paint, const TuplePanelContent& content,
                                   const engine::ChainsHeader& chains, const engine::SeriesHeader& series,
                                   std::span<ScreenRect> tupleSubsetRect) {
  // A series that is not a tuple series gets no panel and no rectangles.
  if (!isTupleSeries(chains.wSeriesType)) return 0;
  if (chains.wTaskType == TASK_TUPLE_RECOGNITION) {
    return drawAllTuplesPanel(paint, content, series, tupleSubsetRect);
  }
  // The single inserted tuple is no click target, so 0 is returned.
  drawOneTuplePanel(paint, content, series);
  return 0;
}

}  // namespace app
