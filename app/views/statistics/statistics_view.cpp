/*
 * Paints the statistics view of a simulation run inside the graph area. DrawDetectionArrayZ
 * allocates the normaliser array and calls drawView, which works from top to bottom. It draws the
 * outline and header, the alphabet box, the energy line and run times, the tuple panel and the
 * formula, then the graph with its grid, axis labels and curves. Each step reads run values from
 * the record and writes what later steps need into StatisticsPaint (layout, energies, formulaTop,
 * normalizers, axis tops), so the order of the steps matters. The filled StatisticsPaint is copied
 * out to the caller at the end.
 */
#include "app/views/statistics/statistics_view.h"

#include <algorithm>

#include "app/drawing/alphabet_box.h"
#include "app/drawing/drawing_primitives.h"
#include "app/layout/frame_layout.h"
#include "app/readings/header_lines.h"
#include "app/readings/record_bounds.h"
#include "app/readings/series_measures.h"
#include "app/readings/text_format.h"
#include "app/settings/kinds.h"
#include "app/views/statistics/statistics_curves.h"
#include "app/views/statistics/statistics_texts.h"
#include "app/views/statistics/statistics_tuple_panel.h"
#include "platform/allocation.h"
#include "platform/message_box.h"
#include "platform/text_format.h"

namespace app {
namespace {

using platform::kBlack;
using platform::Point;

constexpr int kSymbolFontWeight = 408;

// What the steps of one paint share. The run's values come from the record; `table` is the series record,
// read only for its etalon table.
struct ViewPaint {
  PaintContext& paint;
  const StatisticsContent& content;
  const simulation::RestoreErrorHeader& record;
  const engine::SeriesHeader& table;
  StatisticsPaint& values;
};

// The required etalons of the run, as many as the record holds.
std::uint16_t runRequiredCount(const simulation::RestoreErrorHeader& record) {
  // The count is clamped, so runRequiredList is never read past its capacity.
  return std::min(record.wRunRequiredCount, simulation::kRunRequiredCapacity);
}

void drawHeader(const ViewPaint& v) {
  const ScreenRect& area = v.content.graphArea;
  // The first line starts half a line above the area's top, and the lines are one pixel farther
  // apart than the line height.
  std::int32_t y = area.top - v.paint.lineHeight / 2;
  for (const std::string& line :
       statisticsHeaderLines(v.record, v.content.amplitude, v.content.statViewMode)) {
    v.paint.dc.textOut(Point{area.left + 10, y}, line);
    y += v.paint.lineHeight + 1;
  }
}

// This view marks no etalon.
void drawAlphabet(const ViewPaint& v) {
  // This needs layout.alphabet and displayAmplitude, and drawView sets both before the call.
  drawAlphabetBox(v.paint, v.values.layout.alphabet,
                  AlphabetEntries{runRequiredCount(v.record), v.record.runRequiredList.data()},
                  v.values.displayAmplitude, 0, v.table);
}

// The energy line, the run's start, end and elapsed time; returns the top of the next element.
std::int32_t drawEnergyAndTimes(const ViewPaint& v) {
  const std::int32_t lh = v.paint.lineHeight;
  const std::int32_t x = v.content.graphArea.left + v.values.layout.alphabet.marginX;
  // The block starts ten lines below the area's top. The gaps below are three, one and two lines,
  // each with one extra pixel per line.
  std::int32_t y = v.content.graphArea.top + 1 + 10 * lh;
  const EtalonEnergies& e = v.values.energies;
  v.paint.dc.textOut(Point{x, y}, energyLine(e.E, e.Rmin, e.Rmax));
  y += 3 * lh + 3;
  v.paint.dc.textOut(Point{x, y}, localCalendarText(v.content.times.simStartTime));
  y += lh + 1;
  v.paint.dc.textOut(Point{x, y}, localCalendarText(v.content.times.simEndTime));
  y += 2 * lh + 2;
  v.paint.dc.textOut(Point{x, y}, elapsedTimeText(v.content.times.simStartTime, v.content.times.simEndTime));
  // The next element starts three lines plus three pixels below the elapsed time.
  return y + 3 * lh + 3;
}

std::int32_t drawTuplePanel(const ViewPaint& v, std::int32_t yN, std::span<ScreenRect> rects) {
  // Only tuple series get a panel; for the others the formula starts at yN.
  if (!isTupleSeries(v.record.wSeriesType)) return yN;
  const AlphabetLayout& a = v.values.layout.alphabet;
  // The all-tuples form is chosen when the run's task was tuple recognition.
  const StatisticsPanelResult panel =
      drawStatisticsTuplePanel(v.paint, a, v.content.graphArea.left + a.marginX, yN, v.values.layout.x0,
                               v.record.wTaskType == TASK_TUPLE_RECOGNITION,
                               symbolAmplitude(v.values.displayAmplitude), v.record, v.table, rects);
  // Tells the caller how many entries of rects are valid.
  v.values.tupleRowsStored = panel.rowsStored;
  // Without a panel the formula stays where the panel would have begun.
  return panel.height > 0 ? yN + panel.height + 2 * a.marginY : yN;
}

platform::Font symbolFont(std::int32_t height) {
  return platform::Font{"Symbol", height, kSymbolFontWeight};
}

// The formula in its own font, then the axis font, which stays selected for the graph; returns the font the
// axis font replaced.
platform::Font selectFormulaAndAxisFonts(const ViewPaint& v, std::optional<platform::Font>& hFont) {
  platform::DeviceContext& dc = v.paint.dc;
  const AlphabetLayout& a = v.values.layout.alphabet;
  // hFont holds each created font for as long as it is selected.
  v.values.formulaFontHeight = formulaFontHeight(a.areaHeight, v.paint.lineHeight);
  hFont = symbolFont(v.values.formulaFontHeight);
  const platform::Font replaced = dc.selectFont(*hFont);
  const platform::TextMetrics formula = dc.textMetrics();
  const Point at{v.content.graphArea.left + a.marginX, v.values.formulaTop};
  dc.textOut(at, statViewFormula(v.content.statViewMode));
  // The previous font is restored, and hFont returns to the window font before the axis font is
  // created.
  dc.selectFont(replaced);
  hFont = platform::windowFont();

  const std::int32_t f = v.values.layout.axisFontHeight;
  hFont = symbolFont(f);
  // The axis font stays selected for the grid, the labels and the curves, and drawView restores
  // beforeAxis afterwards.
  const platform::Font beforeAxis = dc.selectFont(*hFont);
  std::string sizes;
  platform::appendFormatted(sizes, " %d -> %d", f, dc.textMetrics().height);
  dc.textOut(Point{at.x, at.y + formula.height + formula.externalLeading - 1 + 1}, sizes);
  return beforeAxis;
}

void drawGraphFrameAndGrid(const ViewPaint& v) {
  platform::DeviceContext& dc = v.paint.dc;
  const StatisticsLayout& s = v.values.layout;
  drawOutline(dc, s.x0, s.y0, s.gw, s.gh);
  // A second outline one pixel outside the first makes the frame two pixels thick.
  drawOutline(dc, s.x0 - 1, s.y0 - 1, s.gw + 2, s.gh + 2);
  // A step of at least one pixel: a graph too small for its grid gets a dense one rather than none.
  const std::int32_t rowStep = std::max(s.gy, 1);
  const std::int32_t columnStep = std::max(2 * s.gx, 1);
  // Horizontal dotted lines run every rowStep up from the bottom edge, with a dot every 4 pixels.
  // Vertical ones run every two curve steps from the left edge.
  for (std::int32_t r = 0; r < s.gh; r += rowStep) {
    for (std::int32_t x = s.x0; x < s.x0 + s.gw; x += 4) dc.setPixel(Point{x, s.y0 + s.gh - r}, kBlack);
  }
  for (std::int32_t c = 0; c < s.gw; c += columnStep) {
    for (std::int32_t t = 0; t < s.gh; t += 4) dc.setPixel(Point{s.x0 + c, s.y0 + s.gh - t}, kBlack);
  }
}

void drawAxisLabels(const ViewPaint& v, const platform::TextMetrics& axis) {
  platform::DeviceContext& dc = v.paint.dc;
  const StatisticsLayout& s = v.values.layout;
  const std::int32_t lh = v.paint.lineHeight;
  const std::int32_t cwA = axis.aveCharWidth;
  const std::int32_t lhA = axis.height - 1 + axis.externalLeading;
  // Without a level array no level is labelled, but the "s" axis name is still drawn.
  const std::int32_t K = v.record.lpNoiseLevels != nullptr ? v.record.wNoiseLevels : 0;
  const std::int32_t yLevels = s.y0 + s.gh + lh - (lh + 1) / 4 - (lh + 1) / 8;
  std::int32_t xl = -(cwA - 1 + cwA / 2);
  // Every fourth level gets a label. With K = 10 that is levels 0, 4 and 8, and xl ends 12 steps
  // to the right, where "s" stands one axis line higher.
  for (std::int32_t k = 0; k < K; k += 4, xl += 4 * s.gx) {
    std::string label;
    platform::appendFormatted(label, "%3d", v.record.lpNoiseLevels[k]);
    dc.textOut(Point{s.x0 + xl, yLevels}, label);
  }
  dc.textOut(Point{s.x0 + xl, yLevels - lhA}, "s");
  const std::int64_t p = v.values.roundedTop;
  // The value labels stand about three average character widths left of the frame, plus one more
  // when the rounded top is below 50.
  const std::int32_t xv = 3 * cwA + cwA / 4 + 1 + (p < 50 ? cwA : 0);
  const std::array<std::string, 6> labels = valueLabels(p);
  for (std::int32_t i = 0; i < 6; ++i) {
    // The six value labels are two grid rows apart, starting at the bottom, and each is raised by
    // half an axis line.
    dc.textOut(Point{s.x0 - xv, s.y0 + s.gh - ((lhA + 1) / 2 + 1) - 2 * i * s.gy},
               labels[static_cast<std::size_t>(i)]);
  }
}

void fillNormalizers(const ViewPaint& v, std::int32_t* normalizer, std::int32_t P) {
  const StatisticsPaint& w = v.values;
  v.values.normalizers = errorNormalizers(v.record.wRunMaxPulses, w.energies.E, w.energies.Rmin,
                                          v.record.wRunMaxInterval, v.record.wRunImpulseSize);
  // The first P entries hold the restoring normaliser and the next P the detection one; drawCurves
  // receives the second half.
  std::fill_n(normalizer, P, v.values.normalizers.restoring);
  std::fill_n(normalizer + P, P, v.values.normalizers.detection);
}

void drawCurves(const ViewPaint& v, const ErrorGrid& grid, const std::int32_t* detectionNormalizers,
                const platform::TextMetrics& axis) {
  const StatisticsLayout& s = v.values.layout;
  const CurveFrame frame{s.x0, s.y0, s.gw, s.gh, s.gx, v.values.roundedTop};
  // The label lift is half the axis line, rounded up, plus 1: a height of 13 with no leading gives
  // 7.
  const std::int32_t d = (axis.height - 1 + axis.externalLeading + 1) / 2 + 1;
  const std::int32_t K = v.record.wNoiseLevels;
  // The componentwise detection curves are drawn straight from the record's detection array rather
  // than through errorCurves.
  if (v.content.statViewMode == STATVIEW_DETECTION_COMPONENTWISE) {
    drawErrorCurves(v.paint.dc, grid.R, v.record.wVariousPulses, v.record.wPulseValues, detectionNormalizers,
                    K, v.record.lpDetectionErrors, frame, d);
    return;
  }
  const BoundInputs bounds{
      v.values.energies,
      v.record.wSeriesType == SERIES_FIXED_TUPLES || v.record.wTaskType == TASK_TUPLE_RECOGNITION,
      v.record.wCreateEnergyLevel, v.record.wRunMinPulses, v.record.wRunMaxPulses};
  for (const ErrorCurve& curve : errorCurves(v.content.statViewMode, grid, v.values.normalizers, d, bounds))
    drawCurve(v.paint.dc, frame, curve, K);
}

void drawView(const ViewPaint& v, std::int32_t* normalizer, std::optional<platform::Font>& hFont,
              std::span<ScreenRect> rects) {
  const ScreenRect& area = v.content.graphArea;
  drawOutline(v.paint.dc, area.left, area.top, area.width(), area.height());
  // Texts wider than the area end at its last column, so that they leave the outline whole.
  const ScopedClip insideOutline(v.paint.dc, graphInsideOutlineRect(area));
  drawHeader(v);
  v.values.displayAmplitude =
      displayAmplitude(static_cast<std::uint16_t>(v.content.amplitude), v.record.wRunNoiseLevel);
  const std::uint16_t n = runRequiredCount(v.record);
  // The layout must exist before the alphabet box, the tuple panel and the graph, since all of
  // them read it.
  v.values.layout = layoutStatistics(area, v.paint.lineHeight, n, v.record.wNoiseLevels);
  drawAlphabet(v);
  const std::size_t tuples = std::min(v.record.wRunSubsetsQuantity, simulation::kRunTuplesCapacity);
  v.values.energies = etalonEnergies(EnergyEtalons{
      v.table, v.record.wRunFirstEtalon, v.record.wRunImpulseSize, n, v.record.runRequiredList.data(),
      std::span<const simulation::RunTuple>(v.record.runSubsets.data(), tuples),
      isTupleSeries(v.record.wSeriesType) && v.record.wTaskType == TASK_TUPLE_RECOGNITION});
  // The energies are set before drawEnergyAndTimes prints them. The tuple panel starts where the
  // times end, and the formula starts where the panel ends.
  v.values.formulaTop = drawTuplePanel(v, drawEnergyAndTimes(v), rects);

  const platform::Font beforeAxis = selectFormulaAndAxisFonts(v, hFont);
  const platform::TextMetrics axis = v.paint.dc.textMetrics();
  drawGraphFrameAndGrid(v);
  const ErrorGrid grid = errorGrid(v.record);
  fillNormalizers(v, normalizer, grid.P);
  // The axis top needs the normalizers, so fillNormalizers runs first; the labels and the curves
  // then both use the rounded top.
  v.values.axisTop = axisTop(v.content.statViewMode, grid, v.values.normalizers);
  v.values.roundedTop = roundedAxisTop(v.values.axisTop, v.content.fixedUpperBound, v.content.upperBound);
  drawAxisLabels(v, axis);
  drawCurves(v, grid, normalizer + grid.P, axis);
  // Restores the font that the axis font replaced and resets hFont, so no font created here stays
  // selected.
  v.paint.dc.selectFont(beforeAxis);
  hFont = platform::windowFont();
}

}  // namespace

int DrawDetectionArrayZ(platform::Window* window, PaintContext& paint, const StatisticsContent& content,
                        const simulation::RestoreErrorHeader& record, const engine::SeriesHeader& table,
                        std::optional<platform::Font>& hFont, std::span<ScreenRect> tupleSubsetRect,
                        StatisticsPaint* painted) {
  // At least one pulse count is assumed, so the array has two entries even when the record has
  // none.
  const std::size_t P = std::max<std::size_t>(record.wVariousPulses, 1);
  std::int32_t* normalizer = platform::allocateArray<std::int32_t>(2 * P);
  if (normalizer == nullptr) {
    platform::messageBox(window, "No memory to RestoredErrorNormalizer", " ERROR in DrawDetectionArrayZ ",
                         platform::kMessageOk);
    // When the allocation fails nothing is drawn and painted is left unchanged.
    return 0;
  }
  // Every normaliser starts at 1 before fillNormalizers writes the computed ones.
  std::fill_n(normalizer, 2 * P, 1);
  StatisticsPaint values;
  drawView(ViewPaint{paint, content, record, table, values}, normalizer, hFont, tupleSubsetRect);
  platform::release(normalizer);
  if (painted != nullptr) *painted = values;
  return 1;
}

}  // namespace app
