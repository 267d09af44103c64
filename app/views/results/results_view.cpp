/*
 * Paints the whole results view from the series and chain records. drawSeriesResults outlines the
 * area, clips further drawing to its inside, and derives the amplitude, half range, layout and
 * letter setting into a ResultsPaint. It then draws the header lines, graphs, alphabet box, texts
 * and tuple panel in that order. The graph painters share one GraphPaint of references to these
 * locals. The returned ResultsPaint also records whether graph 3 was drawn and how many tuple rows
 * were stored.
 */
#include "app/views/results/results_view.h"

#include <algorithm>

#include "app/drawing/alphabet_box.h"
#include "app/drawing/drawing_primitives.h"
#include "app/layout/frame_layout.h"
#include "app/readings/described_run.h"
#include "app/readings/header_lines.h"
#include "app/readings/record_bounds.h"
#include "app/readings/series_measures.h"
#include "app/views/results/graph_painters.h"
#include "app/views/results/pattern_tuple_panel.h"
#include "app/views/results/pulse_frames.h"
#include "app/views/results/results_texts.h"

namespace app {
namespace {

using platform::Point;

// What every graph painter of one paint shares.
struct GraphPaint {
  // References only: a GraphPaint must not outlive the drawSeriesResults call that builds it.
  platform::DeviceContext& dc;
  const ResultsContent& content;
  const ResultsPaint& values;
  const DescribedRun& run;
  const engine::SeriesHeader& series;
};

// The first line sits across the top edge of the area, half a line above it.
void drawHeaderLines(PaintContext& paint, std::int32_t areaTop, const ResultsPaint& values,
                     const DescribedRun& run, const SeriesMeasures& measures,
                     const engine::ChainsHeader& chains, const engine::SeriesHeader& series) {
  platform::DeviceContext& dc = paint.dc;
  const std::int32_t x = values.layout.graphLeft;
  std::int32_t y = areaTop - paint.lineHeight / 2;
  // The run-names line appears only for a described run, and one extra pixel follows it.
  if (run.described) {
    dc.textOut(Point{x, y}, runNamesLine(chains));
    y += paint.lineHeight + 1;
  }
  dc.textOut(Point{x, y}, seriesParametersLine(series, values.displayAmplitude, measures));
  y += paint.lineHeight;
  dc.textOut(Point{x, y}, pulseCountsLine(series, run, chains));
  y += paint.lineHeight;
  dc.textOut(Point{x, y}, truePulsesLine(series, run, values.showLetters));
}

void drawGraphFrame(const GraphPaint& g, const ScreenRect& R) {
  // Frames are drawn only when asked for, and never at the special graph size.
  if (g.content.drawing.frameGraphFields != 0 && g.content.drawing.specialGraphSize == 0) {
    g.dc.rectangle(deviceRect(R));
  }
}

void drawTupleHighlight(const GraphPaint& g, const ScreenRect& R) {
  if (g.content.drawing.tuplesHighlight == TUPLES_HIGHLIGHT_FRAME) drawTupleFrames(g.dc, g.series, R);
  if (g.content.drawing.tuplesHighlight == TUPLES_HIGHLIGHT_BACKGROUND)
    drawTupleBackground(g.dc, g.series, R);
}

// Labels and frame come first, then tuple and pulse marks, then axes, then curves, so the curves
// lie on top.
void drawTrueSeriesGraph(const GraphPaint& g) {
  const ScreenRect R = g.values.layout.graphRect(1);
  drawPulseLabels(g.dc, R, g.run.seriesType, LABELS_TRUE_PULSES, g.values.showLetters, g.series);
  drawGraphFrame(g, R);
  // Graph 1 marks tuples for any tuple task, while graphs 2 and 3 mark them only for a run in
  // tuple form.
  if (isTupleTask(g.run.task)) drawTupleHighlight(g, R);
  if (g.content.drawing.highlightDetectedPulses != 0) drawDetectedPulseFrames(g.dc, g.series, R);
  drawGraphAxes(g.dc, R);
  drawTruePulses(g.dc, R, g.values.halfRange, g.series);
  drawTruePulseParts(g.dc, R, g.values.halfRange, g.series);
  if (g.content.drawing.shadedOriginalPulses != 0)
    drawTruePulseShading(g.dc, R, g.values.halfRange, g.series);
}

// Graphs 2 and 3 differ in their labels' kind and in the curve: the observed series or the detected pulses.
void drawDetectionGraph(const GraphPaint& g, int graph) {
  const ScreenRect R = g.values.layout.graphRect(graph);
  const std::uint16_t kind = graph == 2 ? LABELS_DETECTED_PULSES : LABELS_RESTORED_PULSES;
  drawPulseLabels(g.dc, R, g.run.seriesType, kind, g.values.showLetters, g.series);
  drawGraphFrame(g, R);
  if (g.run.tupleForm()) drawTupleHighlight(g, R);
  if (g.content.drawing.highlightDetectedPulses != 0) drawDetectedPulseFrames(g.dc, g.series, R);
  drawGraphAxes(g.dc, R);
  if (graph == 2) {
    drawNoisySeries(g.dc, R, g.values.halfRange, g.series);
  } else {
    drawDetectedPulses(g.dc, R, g.values.halfRange, g.series);
  }
}

// The etalon the best pretender starts with, which a recognition run marks grey; 0 for none.
std::int32_t recognisedEtalon(const DescribedRun& run, const engine::ChainsHeader& chains) {
  // 0 unless a recognition run has at least one chain row.
  if (run.task != TASK_RECOGNITION || !hasChainRows(chains)) return 0;
  return chains.pulsesList[0][0];
}

}  // namespace

bool resultsShowLetters(const engine::ChainsHeader& chains, const engine::SeriesHeader& series) {
  const DescribedRun run = describedRun(chains);
  if (run.described) return run.task != TASK_DETECTION;
  // Without estimated etalon numbers, or with none allocated, no letters are shown.
  const bool hasFirst = series.lpEstEtalonNumbers != nullptr && series.wMaxPulsesAlloc > 0;
  return hasFirst && series.lpEstEtalonNumbers[0] != 0;
}

bool everyDetectedPulseHasEtalon(const engine::SeriesHeader& series) {
  const PulseRows pulses = detectedPulses(series);
  return std::all_of(pulses.etalons, pulses.etalons + pulses.count, [](std::int16_t e) { return e != 0; });
}

ResultsPaint drawSeriesResults(PaintContext& paint, const ResultsContent& content,
                               const engine::ChainsHeader& chains, const engine::SeriesHeader& series,
                               std::span<ScreenRect> tupleSubsetRect) {
  platform::DeviceContext& dc = paint.dc;
  const DescribedRun run = describedRun(chains);
  const SeriesMeasures measures = measureSeries(series);
  const ScreenRect& area = content.graphArea;
  drawOutline(dc, area.left, area.top, area.width(), area.height());
  // Texts wider than the area end at its last column, so that they leave the outline whole.
  const ScopedClip insideOutline(dc, graphInsideOutlineRect(area));

  ResultsPaint values;
  values.displayAmplitude = displayAmplitude(series.wAmplitude, series.wNoiseLevel);
  // The half range is derived from the display amplitude, so the amplitude must be set first.
  values.halfRange = graphHalfRange(values.displayAmplitude, series.wNoiseLevel);
  values.layout =
      layoutResults(area, paint.lineHeight, content.requiredCount, content.drawing.specialGraphSize != 0);
  values.showLetters = resultsShowLetters(chains, series);
  drawHeaderLines(paint, area.top, values, run, measures, chains, series);

  // When the graphs do not fit, none is drawn and graph3Drawn is not set here.
  if (values.layout.graphsFit()) {
    const GraphPaint g{dc, content, values, run, series};
    drawTrueSeriesGraph(g);
    drawDetectionGraph(g, 2);
    // Kept in values, so the caller learns whether graph 3 appeared.
    values.graph3Drawn = everyDetectedPulseHasEtalon(series);
    if (values.graph3Drawn) drawDetectionGraph(g, 3);
  }
  drawAlphabetBox(paint, values.layout.alphabet, AlphabetEntries{content.requiredCount, content.requiredList},
                  values.displayAmplitude, recognisedEtalon(run, chains), series);
  drawResultsTexts(paint, values.layout.graphLeft, values.layout.textTop, values.showLetters, chains, series);
  const TuplePanelContent panel{values.layout, area, symbolAmplitude(values.displayAmplitude),
                                content.currentReservedSubset};
  // The panel writes into tupleSubsetRect, and its count of stored rows is returned with the rest.
  values.tupleRowsStored = drawPatternTuplePanel(paint, panel, chains, series, tupleSubsetRect);
  return values;
}

}  // namespace app
