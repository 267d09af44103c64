/*
 * Paints the etalon grid. It first outlines the graph area. Then, for each cell and clipped to
 * that cell's repaint rectangle, it draws the pulse number and energy, the axes and a bold curve,
 * and after those the frames, so the frames end up on top. drawEtalonsPanel feeds drawEtalonsGrid
 * with the document's etalon table and required flags, etalonsCount and etalonAmplitude. A
 * required etalon gets the brighter curve colour and a triple frame.
 */
#include "app/views/etalons/etalons_panel.h"

#include <cstdio>

#include "app/drawing/drawing_primitives.h"
#include "app/layout/frame_layout.h"
#include "app/readings/etalon_correlation.h"

namespace app {
namespace {

using platform::Point;

constexpr platform::Color kRequiredCurve = platform::rgb(0, 0, 255);
constexpr platform::Color kOtherCurve = platform::rgb(0, 0, 127);
constexpr platform::Color kRequiredFrame = platform::rgb(163, 163, 163);
constexpr platform::Color kOtherFrame = platform::rgb(127, 127, 127);

void drawCellContents(platform::DeviceContext& dc, const EtalonGridLayout& grid, std::int32_t lineHeight,
                      const engine::PulseHeader& etalon, bool required, std::int16_t amplitude,
                      const ScreenRect& cell) {
  const std::int32_t x = cell.left + 5;
  std::int32_t y = cell.top + 5;
  const std::int32_t gw = grid.cellGraphWidth;
  // The graph height gives up one text line to the number and energy above the axes; for example,
  // cellGraphHeight 60 with lineHeight 16 leaves 44 pixels.
  const std::int32_t gh = grid.cellGraphHeight - lineHeight;
  // The curve needs room beside its 6-pixel margin and below the text line.
  if (gw <= 6 || gh <= 0) return;
  char text[64];
  std::snprintf(text, sizeof text, " pulse %d [%d]", etalon.wNumber, etalonEnergy(etalon));
  dc.textOut(Point{x, y}, text);
  y += lineHeight;
  drawPlotAxes(dc, x, y, gh, x + gw - 1);
  // One sample cannot make a line and a non-positive amplitude gives no scale, so such a cell
  // keeps only its text and axes.
  if (etalon.wSize < 2 || amplitude <= 0) return;
  ScopedPen pen(dc, required ? kRequiredCurve : kOtherCurve);
  // The curve is 6 pixels narrower than the axes, which is the margin tested above.
  drawBoldEtalonCurve(dc, etalon, amplitude, x, y, gw - 6, gh);
}

void drawCellFrames(platform::DeviceContext& dc, const EtalonGridLayout& grid, bool required,
                    const ScreenRect& cell) {
  const std::int32_t w = grid.cellWidth;
  const std::int32_t h = grid.cellHeight;
  ScopedPen pen(dc, required ? kRequiredFrame : kOtherFrame);
  drawOutline(dc, cell.left, cell.top, w, h);
  if (!required) return;
  // The two extra outlines sit one pixel inside and one pixel outside the main frame; the outer
  // one lies beyond the cell rectangle itself.
  drawOutline(dc, cell.left + 1, cell.top + 1, w - 2, h - 2);
  drawOutline(dc, cell.left - 1, cell.top - 1, w + 2, h + 2);
}

}  // namespace

std::int32_t etalonEnergy(const engine::PulseHeader& etalon) {
  return etalonEnergy(etalon, etalon.wSize);
}

void drawEtalonsGrid(platform::DeviceContext& dc, const EtalonGridLayout& grid, std::int32_t lineHeight,
                     const engine::PulseHeader* etalons, const std::uint16_t* requiredFlags,
                     std::uint16_t count, std::int16_t amplitude) {
  const ScreenRect& area = grid.graphAreaRect;
  drawOutline(dc, area.left, area.top, area.width(), area.height());
  // With either cell dimension zero, only the area outline is drawn.
  if (grid.cellWidth == 0 || grid.cellHeight == 0) return;
  // The loop runs to the smaller of the etalon count and the number of laid-out cells; etalons and
  // requiredFlags must hold at least count entries.
  const std::size_t cells = std::min<std::size_t>(count, grid.etalonCellRect.size());
  for (std::size_t i = 0; i < cells; ++i) {
    // Only a flag of exactly 1 counts as required, as in the click handlers.
    const bool required = requiredFlags[i] == 1;
    const ScreenRect& cell = grid.etalonCellRect[i];
    // A bold curve's peaks may reach past the frames, where no repaint of the cell would erase them.
    const ScopedClip inside(dc, etalonCellRepaintRect(cell));
    // An etalon without samples (its table could not be made) shows only its frame.
    if (etalons[i].lpData != nullptr) {
      drawCellContents(dc, grid, lineHeight, etalons[i], required, amplitude, cell);
    }
    drawCellFrames(dc, grid, required, cell);
  }
}

void drawEtalonsPanel(PaintContext& paint, const EtalonGridLayout& grid, const Document& document) {
  drawEtalonsGrid(paint.dc, grid, paint.lineHeight, document.etalons.data(),
                  document.required.requiredFlags.data(), etalonsCount, etalonAmplitude);
}

}  // namespace app
