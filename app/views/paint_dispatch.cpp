#include "app/views/paint_dispatch.h"

#include <algorithm>
#include <span>

#include "app/drawing/drawing_primitives.h"
#include "app/views/etalons/etalons_panel.h"
#include "app/views/frame/button_column.h"
#include "app/views/frame/shown_parts.h"
#include "app/views/frame/value_list_view.h"
#include "app/views/results/results_view.h"
#include "app/views/series_params/series_params_view.h"
#include "app/views/statistics/statistics_view.h"
#include "app/views/subsets/subset_panel_view.h"

namespace app {
namespace {

// The text metrics of the window font and the layout of the frame, as every painter of this paint reads
// them.
void layOutFrame(FrameLayout& frame, const platform::TextMetrics& metrics, const platform::Rect& client,
                 std::uint16_t taskType) {
  frame.painted = 1;
  frame.textMetric = metrics;
  frame.lineHeight = metrics.height + metrics.externalLeading - 1;
  frame.charWidth = metrics.aveCharWidth;
  frame.buttons = layoutButtonColumn(client, taskType, frame.buttons);
  frame.grid = layoutEtalonGrid(client, frame.buttons.exitButtonRect.left, etalonsCount);
}

// What a paint changes besides the picture: every paint ends the draw-over of " Type more detales" (a flag
// left set by another view would draw the next results over that view's picture), the Select All slot
// remembers which picture it shows, and the panels' click rectangles wait for their painters.
void recordPaintState(Shell& shell) {
  Settings& s = shell.settings;
  // Click rectangles of a panel count only while the picture shows it; its painter sets them again.
  shell.subsetPanel.reservedFramesDrawn = 0;
  shell.subsetPanel.tupleSubsetRectsPlaced = 0;
  s.view.typeMoreDetails = 0;
  if (taskHasSelectAll(s.task.taskType)) {
    shell.frame.selectAllShown = selectAllPictureShown(shell.document.required);
  }
}

void paintSubsetView(Shell& shell, platform::Window& window, PaintContext& paint) {
  Document& doc = shell.document;
  if (initSubsetSelection(&window, shell.subsetPanel, doc.patternTuples) != 1) return;
  const SubsetPanelContent content{shell.frame.graphAreaRect(), doc.required.requiredCount,
                                   doc.required.requiredList, doc.lpSeriesHeader, doc.patternTuples};
  if (shell.settings.task.taskType == TASK_TUPLE_RECOGNITION) {
    drawTuplesSubsetSelection(&window, paint, content, shell.subsetPanel);
  } else {
    drawSubsetSelection(&window, paint, content, shell.subsetPanel);
  }
}

// The click rectangles of the subset panel that the painters may write: none without the array.
std::span<ScreenRect> tupleSubsetRects(SubsetPanel& panel, const PatternTuples& tuples) {
  const std::size_t rects = panel.tupleSubsetRect != nullptr
                                ? static_cast<std::size_t>(std::max(tuples.reservedSubsetsCapacity, 0))
                                : 0;
  return std::span<ScreenRect>(panel.tupleSubsetRect, rects);
}

// The results of the last processing. A record that is missing (a failed re-allocation, or a paint inside a
// message box of the pipeline) leaves the graph area empty.
void paintResultsView(Shell& shell, PaintContext& paint) {
  shell.results.drawn = false;
  const Document& doc = shell.document;
  if (doc.lpSeriesHeader == nullptr || doc.lpChainsHeader == nullptr) return;
  if (!processingResultsShown(shell.settings.task)) return;
  SubsetPanel& panel = shell.subsetPanel;
  // A required list that could not be made names no etalon.
  const RequiredEtalons& required = doc.required;
  const std::uint16_t count =
      required.requiredList != nullptr ? std::min(required.requiredCount, required.requiredCapacity) : 0;
  const ResultsContent content{shell.frame.graphAreaRect(), shell.settings.drawing, count,
                               required.requiredList, doc.patternTuples.currentReservedSubset};
  shell.results.last = drawSeriesResults(paint, content, *doc.lpChainsHeader, *doc.lpSeriesHeader,
                                         tupleSubsetRects(panel, doc.patternTuples));
  panel.tupleSubsetRectsPlaced = shell.results.last.tupleRowsStored;
  shell.results.drawn = true;
}

// Without a panel record (a failed build) view 10 shows only the buttons and the value lists.
void paintSeriesParamsView(Shell& shell, PaintContext& paint) {
  if (shell.lpParamsHeader == nullptr) return;
  drawSeriesParams(paint, shell.frame.graphAreaRect(), *shell.lpParamsHeader, shell.window.hTminEdit,
                   shell.paramsButtons);
}

// The record keeps its run's required list and pattern tuples in arrays of fixed size: they must hold
// whatever the document can give a run.
static_assert(etalonsCount <= simulation::kRunRequiredCapacity);
static_assert(kSubsetCapacity <= simulation::kRunTupleCapacity);
static_assert(defaultReservedSubsets <= simulation::kRunTuplesCapacity);

// The picture of the last complete simulation. Without both records, or with a record that a run or a failed
// re-allocation left incomplete, the graph area stays empty. What describes the run comes from its record;
// the series record gives only the etalon table, and the document only the click rectangles' room.
void paintStatisticsView(Shell& shell, platform::Window& window, PaintContext& paint) {
  shell.statistics.drawn = false;
  const Document& doc = shell.document;
  const simulation::RestoreErrorHeader* record = shell.lpRestErrorHeader;
  if (doc.lpSeriesHeader == nullptr || record == nullptr || record->ifComplete != 1) return;
  SubsetPanel& panel = shell.subsetPanel;
  const StatisticsViewSettings& st = shell.settings.statistics;
  const StatisticsContent content{shell.frame.graphAreaRect(), etalonAmplitude, st.statViewMode,
                                  st.fixedUpperBound != 0,     st.upperBound,   doc.simulationTimes};
  if (DrawDetectionArrayZ(&window, paint, content, *record, *doc.lpSeriesHeader, shell.window.hFont,
                          tupleSubsetRects(panel, doc.patternTuples), &shell.statistics.last) != 1)
    return;
  panel.tupleSubsetRectsPlaced = shell.statistics.last.tupleRowsStored;
  shell.statistics.drawn = true;
}

// The painter of the view mode, kept to what the view's repaints invalidate: texts wider than the graph area
// (header lines, chain rows) would otherwise run over the value lists and the button column, where no later
// repaint of the view reaches them.
void paintView(Shell& shell, platform::Window& window, PaintContext& paint) {
  const ScopedClip inside(paint.dc, graphRepaintRect(shell.frame));
  switch (shell.settings.view.viewMode) {
    case VIEW_ETALONS:
      drawEtalonsPanel(paint, shell.frame.grid, shell.document);
      break;
    case VIEW_RESULTS:
      if (shell.settings.view.resultsView != RESULTS_STATISTICS) {
        paintResultsView(shell, paint);
      } else {
        paintStatisticsView(shell, window, paint);
      }
      break;
    case VIEW_SUBSETS:
      paintSubsetView(shell, window, paint);
      break;
    case VIEW_SERIES_PARAMS:
      paintSeriesParamsView(shell, paint);
      break;
    default:
      break;
  }
}

void paintButtons(const Shell& shell, platform::DeviceContext& dc) {
  const std::int32_t view = shell.settings.view.viewMode;
  if (view != VIEW_ETALONS && view != VIEW_RESULTS && view != VIEW_SUBSETS && view != VIEW_SERIES_PARAMS)
    return;
  const ButtonColumnContent content{view == VIEW_RESULTS, taskHasSelectAll(shell.settings.task.taskType),
                                    shell.frame.selectAllShown};
  drawButtonColumn(dc, shell.window, shell.frame.buttons, content);
}

void paintValueLists(Shell& shell, PaintContext& paint, const platform::Rect& client) {
  const Settings& s = shell.settings;
  FrameLayout& frame = shell.frame;
  frame.frames =
      layoutValueListFrames(client, frame.graphAreaRect(), frame.lineHeight, s.task.seriesType, frame.frames);
  drawValueList(paint, frame.frames.seriesLengthFrameRect, frame.seriesLengthItemRect,
                " series length: ", seriesLengthValues, s.lists.seriesLengthIndex,
                static_cast<std::int32_t>(s.series.seriesLength));
  drawValueList(paint, frame.frames.noiseLevelFrameRect, frame.noiseLevelItemRect,
                " noise level: ", noiseLevelValues, s.lists.noiseLevelIndex, s.series.noiseLevel);
  if (seriesTypeHasLostData(s.task.seriesType)) {
    drawValueList(paint, frame.frames.lostDataFrameRect, frame.lostDataItemRect,
                  " lost data level: ", lostDataValues, s.lists.lostDataIndex, s.series.lostDataLevel);
  }
}

}  // namespace

int onPaint(Shell& shell, platform::Window& window) {
  const platform::Rect client = window.clientRect();
  platform::DeviceContext dc = window.beginPaint();
  const platform::Font oldFont = dc.selectFont(shell.window.hFont.value_or(platform::windowFont()));
  layOutFrame(shell.frame, dc.textMetrics(), client, shell.settings.task.taskType);
  recordPaintState(shell);

  PaintContext paint{dc, shell.frame.lineHeight, shell.frame.charWidth};
  paintView(shell, window, paint);
  paintButtons(shell, dc);
  paintValueLists(shell, paint, client);

  dc.selectFont(oldFont);
  window.endPaint(dc);
  return 1;
}

}  // namespace app
