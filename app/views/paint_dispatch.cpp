#include "app/views/paint_dispatch.h"

#include "app/views/etalons/etalons_panel.h"
#include "app/views/frame/button_column.h"
#include "app/views/frame/value_list_view.h"
#include "app/views/series_params/series_params_view.h"
#include "app/views/subsets/subset_panel_view.h"

namespace app {
namespace {

// The text metrics of the window font and the layout of the frame, as every painter of this paint reads
// them.
void layOutFrame(FrameLayout& frame, const platform::TextMetrics& metrics, const platform::Rect& client,
                 std::uint16_t taskType) {
  frame.textMetric = metrics;
  frame.lineHeight = metrics.height + metrics.externalLeading - 1;
  frame.charWidth = metrics.aveCharWidth;
  frame.buttons = layoutButtonColumn(client, taskType, frame.buttons);
  frame.grid = layoutEtalonGrid(client, frame.buttons.exitButtonRect.left, etalonsCount);
}

// What a paint changes besides the picture: a results paint ends the draw-over of " Type more detales", and
// the Select All slot remembers which picture it shows.
void recordPaintState(Shell& shell) {
  Settings& s = shell.settings;
  if (s.view.viewMode == VIEW_RESULTS && s.view.resultsView != RESULTS_STATISTICS) s.view.typeMoreDetails = 0;
  if (taskHasSelectAll(s.task.taskType)) {
    shell.frame.selectAllShown = selectAllPictureShown(shell.document.required);
  }
}

void paintSubsetView(Shell& shell, platform::Window& window, PaintContext& paint) {
  if (initSubsetSelection(&window, shell.subsetPanel) != 1) return;
  const Document& doc = shell.document;
  const SubsetPanelContent content{shell.frame.graphAreaRect(), doc.required.requiredCount,
                                   doc.required.requiredList, doc.lpSeriesHeader};
  if (shell.settings.task.taskType == TASK_TUPLE_RECOGNITION) {
    drawTuplesSubsetSelection(&window, paint, content, shell.subsetPanel);
  } else {
    drawSubsetSelection(&window, paint, content, shell.subsetPanel);
  }
}

// Without a panel record (a failed build) view 10 shows only the buttons and the value lists.
void paintSeriesParamsView(Shell& shell, PaintContext& paint) {
  if (shell.lpParamsHeader == nullptr) return;
  drawSeriesParams(paint, shell.frame.graphAreaRect(), *shell.lpParamsHeader, shell.window.hTminEdit,
                   shell.paramsButtons);
}

// The painter of the view mode. The results and statistics painters draw nothing yet; their views show the
// buttons and the value lists.
void paintView(Shell& shell, platform::Window& window, PaintContext& paint) {
  switch (shell.settings.view.viewMode) {
    case VIEW_ETALONS:
      drawEtalonsPanel(paint, shell.frame.grid, shell.document);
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
