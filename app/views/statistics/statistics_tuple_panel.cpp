/*
 * Lays out and draws the pattern-tuple panel of the statistics view. drawStatisticsTuplePanel
 * chooses drawAllTuples (a row per stored tuple) or drawOneTuple (the run's pattern tuple). Each
 * computes a TuplePanelLayout through the matching layout function, draws the frame, then each
 * member's etalon box, and the title last. Each returns the panel height and how many row
 * rectangles it stored.
 */
#include "app/views/statistics/statistics_tuple_panel.h"

#include <algorithm>

#include "app/drawing/drawing_primitives.h"

namespace app {
namespace {

// The panel is never narrower than its title.
void placeFrame(TuplePanelLayout& p, platform::Size title) {
  // The minimum is 20 pixels wider than the title, so a 140-pixel title forces a width of at least
  // 160.
  p.panelWidth = std::max(p.panelWidth, title.width + 20);
  placeTupleFrame(p, title);
}

// Members a kept tuple holds.
std::int32_t tupleLength(const simulation::RunTuple& tuple) {
  // The stored size is clamped to the array's capacity, so members beyond it are never read.
  return std::min<std::int32_t>(tuple.size, simulation::kRunTupleCapacity);
}

StatisticsPanelResult drawAllTuples(PaintContext& paint, const AlphabetLayout& a, std::int32_t pl,
                                    std::int32_t pt, std::int16_t amplitude,
                                    const simulation::RestoreErrorHeader& record,
                                    const engine::SeriesHeader& table, std::span<ScreenRect> rects) {
  // The tuple count is clamped to the record's array. With no tuples nothing is drawn and the
  // result is zero.
  const std::int32_t T = std::min<std::int32_t>(record.wRunSubsetsQuantity, simulation::kRunTuplesCapacity);
  if (T <= 0) return {};
  std::int32_t maxLen = 0;
  for (std::int32_t i = 0; i < T; ++i) maxLen = std::max(maxLen, tupleLength(record.runSubsets[i]));
  const TuplePanelLayout p =
      layoutStatisticsTuplesPanel(a, pl, pt, T, maxLen, paint.dc.textExtent(kAllTuplesTitle));
  paint.dc.rectangle(deviceRect(p.frame));
  // Row rectangles are written only as far as the caller's span reaches; rows beyond it are still
  // drawn.
  const std::int32_t written = std::min<std::int32_t>(T, static_cast<std::int32_t>(rects.size()));
  for (std::int32_t i = 0; i < T; ++i) {
    if (i < written) rects[static_cast<std::size_t>(i)] = p.rowRect(i);
    const simulation::RunTuple& tuple = record.runSubsets[static_cast<std::size_t>(i)];
    for (std::int32_t k = 0; k < tupleLength(tuple); ++k) {
      drawTupleMember(paint, table, tuple.members[static_cast<std::size_t>(k)], amplitude, SYMBOL_PLAIN,
                      p.memberBox(i, k));
    }
  }
  paint.dc.textOut(p.title, kAllTuplesTitle);
  return {p.panelHeight, written};
}

StatisticsPanelResult drawOneTuple(PaintContext& paint, const AlphabetLayout& a, std::int32_t pl,
                                   std::int32_t pt, std::int32_t x0, std::int16_t amplitude,
                                   const simulation::RestoreErrorHeader& record,
                                   const engine::SeriesHeader& table) {
  const simulation::RunTuple& tuple = record.runPatternTuple;
  const std::int32_t k = tupleLength(tuple);
  // An empty pattern tuple draws nothing and returns height 0.
  if (k <= 0) return {};
  const TuplePanelLayout p =
      layoutStatisticsTuplePanel(a, pl, pt, k, x0, paint.dc.textExtent(kOneTupleTitle));
  paint.dc.rectangle(deviceRect(p.frame));
  for (std::int32_t i = 0; i < k; ++i) {
    drawTupleMember(paint, table, tuple.members[static_cast<std::size_t>(i)], amplitude, SYMBOL_PLAIN,
                    statisticsTupleMemberBox(p, i));
  }
  paint.dc.textOut(p.title, kOneTupleTitle);
  return {p.panelHeight, 0};
}

}  // namespace

TuplePanelLayout layoutStatisticsTuplesPanel(const AlphabetLayout& a, std::int32_t pl, std::int32_t pt,
                                             std::int32_t T, std::int32_t maxLen, platform::Size title) {
  // A negative longest length counts as 0.
  TuplePanelLayout p = allTuplesCells(a, T, std::max(maxLen, 0));
  p.panelLeft = pl;
  p.panelTop = pt;
  // Here the first row starts half a pad below the top, whereas the one-tuple form starts it a
  // full pad below.
  p.firstRowY = pt + p.padY / 2;
  placeFrame(p, title);
  return p;
}

TuplePanelLayout layoutStatisticsTuplePanel(const AlphabetLayout& a, std::int32_t pl, std::int32_t pt,
                                            std::int32_t k, std::int32_t x0, platform::Size title) {
  TuplePanelLayout p = oneTupleCells(a, k);
  // This is the width left of the graph after both horizontal pads. When it is narrower than the
  // natural panel, the cells shrink to fit.
  const std::int32_t room = x0 - 2 * p.padX - pl;
  if (room < p.panelWidth) shrinkTupleCells(p, room, k);
  p.panelLeft = pl;
  p.panelTop = pt;
  p.firstRowY = pt + p.padY;
  placeFrame(p, title);
  return p;
}

ScreenRect statisticsTupleMemberBox(const TuplePanelLayout& p, std::int32_t i) {
  // Cell i starts padX plus i cell widths and pads from the panel's left edge. With panelLeft 10,
  // padX 2 and cellWidth 20, cell 1 starts at 34 and its box at 36.
  const std::int32_t x = p.panelLeft + p.padX + i * (p.cellWidth + p.padX);
  const std::int32_t y = p.firstRowY;
  return ScreenRect{x + p.padX, y - p.padX - 1, x + p.cellWidth - 2 * p.padX,
                    y + p.cellHeight - 2 * p.padY - p.lineHeight};
}

StatisticsPanelResult drawStatisticsTuplePanel(PaintContext& paint, const AlphabetLayout& a, std::int32_t pl,
                                               std::int32_t pt, std::int32_t x0, bool allTuples,
                                               std::int16_t amplitude,
                                               const simulation::RestoreErrorHeader& record,
                                               const engine::SeriesHeader& table,
                                               std::span<ScreenRect> tupleSubsetRect) {
  if (allTuples) return drawAllTuples(paint, a, pl, pt, amplitude, record, table, tupleSubsetRect);
  return drawOneTuple(paint, a, pl, pt, x0, amplitude, record, table);
}

}  // namespace app
