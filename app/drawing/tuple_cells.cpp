/*
 * Turns the alphabet box's layout into the cells of the pattern-tuple panels and draws the members
 * in them. oneTupleCells or allTuplesCells sizes the cells and the panel. The caller then sets
 * panelLeft, panelTop and firstRowY, and for the one-tuple form also rowStep, which oneTupleCells
 * leaves at 0. It may narrow the cells with shrinkTupleCells before placeTupleFrame frames the
 * panel. memberBox and rowRect read rowY, so they hold only once firstRowY and rowStep are set.
 */
#include "app/drawing/tuple_cells.h"

#include "app/drawing/drawing_primitives.h"
#include "app/readings/record_bounds.h"

namespace app {

TuplePanelLayout oneTupleCells(const AlphabetLayout& a, std::int32_t n) {
  TuplePanelLayout p;
  p.lineHeight = a.lineHeight;
  p.padY = a.marginY / 4 + 1;
  p.padX = a.marginX / 4 + 1;
  p.cellWidth = a.symbolWidth + 2 * p.padX;
  // Each of the n cells is followed by a gap of padX, with one more padX before the first cell and
  // one pixel for the frame. For example, symbolWidth 50 and marginX 12 give padX 4 and cellWidth
  // 58, so three members make 3 * 62 + 4 + 1 = 191.
  p.panelWidth = n * (p.cellWidth + p.padX) + p.padX + 1;
  p.cellHeight = a.symbolHeight + 2 * p.padY + a.lineHeight;
  p.panelHeight = p.cellHeight + 2 * p.padY;
  return p;
}

TuplePanelLayout allTuplesCells(const AlphabetLayout& a, std::int32_t rows, std::int32_t maxLen) {
  TuplePanelLayout p;
  p.lineHeight = a.lineHeight;
  p.padY = a.marginY / 8 + 1;
  p.padX = a.marginX / 8 + 1;
  p.cellWidth = a.symbolWidth;
  p.panelWidth = maxLen * (p.cellWidth + p.padX) + p.padX + 1;
  // The cell is 8/9 of the one-tuple cell height, rounded to the nearest pixel: a height of 90
  // gives (720 + 5) / 9 = 80.
  p.cellHeight = ((a.symbolHeight + 2 * p.padY + a.lineHeight) * 8 + 5) / 9;
  p.panelHeight = rows * (p.cellHeight + p.padY) + p.padY;
  p.rowStep = p.cellHeight + p.padY;
  return p;
}

void shrinkTupleCells(TuplePanelLayout& p, std::int32_t room, std::int32_t cells) {
  // Inverts the panelWidth formula; integer division rounds the cell down, so the new panel width
  // never exceeds room.
  p.cellWidth = (room - p.padX - 1) / cells - p.padX;
  p.panelWidth = cells * (p.cellWidth + p.padX) + p.padX + 1;
}

void placeTupleFrame(TuplePanelLayout& p, platform::Size title) {
  // The frame's top rises above panelTop by a quarter line less one pixel, and its right and
  // bottom edges are the last pixel of the panel.
  p.frame = ScreenRect{p.panelLeft, p.panelTop - p.lineHeight / 4 + 1, p.panelLeft + p.panelWidth - 1,
                       p.panelTop + p.panelHeight - 1};
  // The title's right end stays 10 pixels inside the panel's right edge, and it is raised about
  // three quarters of its height above panelTop so that it sits across the top edge.
  p.title = platform::Point{p.panelLeft + p.panelWidth - title.width - 10,
                            p.panelTop - (title.height / 2 + title.height / 4)};
}

void drawTupleMember(PaintContext& paint, const engine::SeriesHeader& series, std::int32_t number,
                     std::int16_t amplitude, int mode, const ScreenRect& box) {
  if (const engine::PulseHeader* etalon = listedEtalon(series, number)) {
    drawPulseSymbol(paint, *etalon, amplitude, mode, box);
  }
}

ScreenRect TuplePanelLayout::memberBox(std::int32_t row, std::int32_t k) const {
  const std::int32_t x = panelLeft + padX + k * (cellWidth + padX);
  const std::int32_t y = rowY(row);
  // The box is inset padX from the cell's left and 2 * padX from its right, and it leaves
  // lineHeight below the symbol for the text line.
  return ScreenRect{x + padX, y - padY - 1, x + cellWidth - 2 * padX, y + cellHeight - 2 * padY - lineHeight};
}

ScreenRect TuplePanelLayout::rowRect(std::int32_t row) const {
  const std::int32_t x0 = panelLeft + padX;
  const std::int32_t y = rowY(row);
  return ScreenRect{x0, y, x0 + panelWidth, y + cellHeight + padY};
}

}  // namespace app
