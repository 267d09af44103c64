/*
 * Paints the main window. onPaint selects the font, stores its metrics in the paint layout and
 * lays out the button column and etalon grid. It then runs the painter of the view mode with the
 * buttons, and then the value lists, whose frames depend on the graph area laid out earlier. The
 * layout it stores describes the screen as last painted.
 */
#include "app/main_paint.h"

#include <optional>

#include "app/etalons_panel.h"
#include "app/main_window.h"
#include "app/paint_layout.h"
#include "app/subset_panel.h"
#include "app/subset_panel_view.h"
#include "app/value_list_view.h"

namespace app {
namespace {

void drawButtonPicture(platform::DeviceContext& dc, const std::optional<platform::Surface>& picture,
                       const ScreenRect& rect) {
  // Without a loaded picture the button is not drawn.
  if (!picture) return;
  dc.bitBlt(platform::Point{rect.left, rect.top}, platform::Size{kButtonWidth, kButtonHeight}, *picture,
            platform::Point{0, 0});
}

// Select All while at most half of the etalons are required, else Unselect All; only for the tasks that have
// the button.
void drawSelectAllButton(platform::DeviceContext& dc) {
  const Settings& s = settings();
  if (!taskHasSelectAll(s.task.taskType)) return;
  PaintLayout& layout = paintLayout();
  // Stores which picture is drawn, so that selectAllShown tells later code whether the button now
  // reads Select All (1) or Unselect All (0).
  layout.selectAllShown = 2 * requiredFlagCount(s.required) <= etalonsCount ? 1 : 0;
  const MainWindow& mw = mainWindow();
  drawButtonPicture(dc, layout.selectAllShown == 1 ? mw.hSelectAllBitmap : mw.hUnselectAllBitmap,
                    layout.buttons.selectAllButtonRect);
}

void drawViewButtons(platform::DeviceContext& dc, bool withRestart) {
  const MainWindow& mw = mainWindow();
  const ButtonColumnLayout& buttons = paintLayout().buttons;
  if (withRestart) drawButtonPicture(dc, mw.hRestartBitmap, buttons.restartButtonRect);
  drawButtonPicture(dc, mw.hNextBitmap, buttons.nextButtonRect);
  drawButtonPicture(dc, mw.hExitBitmap, buttons.exitButtonRect);
  drawSelectAllButton(dc);
}

void paintSubsetView(platform::Window& window, platform::DeviceContext& dc) {
  Settings& s = settings();
  // Draws nothing unless the subset selection initialises with 1.
  if (initSubsetSelection(&window, subsetPanel()) != 1) return;
  const RequiredEtalons& r = s.required;
  // Task type 40 draws the tuple form of the subset selection; every other task draws the plain
  // form.
  if (s.task.taskType == 40) {
    drawTuplesSubsetSelection(&window, dc, r.requiredCount, r.requiredList, mainWindow().lpSeriesHeader);
  } else {
    drawSubsetSelection(&window, dc, r.requiredCount, r.requiredList, mainWindow().lpSeriesHeader);
  }
}

// The painter of the view mode, then its buttons. The results, statistics and series-parameter painters
// draw nothing yet; their views show the buttons and the value lists.
void paintView(platform::Window& window, platform::DeviceContext& dc) {
  Settings& s = settings();
  switch (s.view.viewMode) {
    case VIEW_ETALONS:
      drawEtalonsPanel(&window, dc);
      drawViewButtons(dc, false);
      break;
    case VIEW_RESULTS:
      // Any results view but statistics clears typeMoreDetails.
      if (s.view.resultsView != RESULTS_STATISTICS) s.view.typeMoreDetails = 0;
      drawViewButtons(dc, true);
      break;
    case VIEW_SUBSETS:
      paintSubsetView(window, dc);
      drawViewButtons(dc, false);
      break;
    case VIEW_SERIES_PARAMS:
      drawViewButtons(dc, false);
      break;
    default:
      break;
  }
}

void paintValueLists(platform::Window& window, platform::DeviceContext& dc, const ScreenRect& client) {
  const Settings& s = settings();
  PaintLayout& layout = paintLayout();
  // Needs graphAreaRect and lineHeight from the same paint, so it must follow the grid layout in
  // onPaint.
  layout.frames = layoutValueListFrames(client, layout.graphAreaRect(), layout.lineHeight, s.task.seriesType,
                                        layout.frames);
  drawValueList(&window, dc, layout.frames.seriesLengthFrameRect, layout.seriesLengthItemRect,
                " series length: ", seriesLengthValues, s.lists.seriesLengthIndex,
                static_cast<std::int32_t>(s.series.seriesLength));
  drawValueList(&window, dc, layout.frames.noiseLevelFrameRect, layout.noiseLevelItemRect,
                " noise level: ", noiseLevelValues, s.lists.noiseLevelIndex, s.series.noiseLevel);
  // The lost-data list is drawn only for series types that have lost data, matching the frame that
  // layoutValueListFrames placed.
  if (seriesTypeHasLostData(s.task.seriesType)) {
    drawValueList(&window, dc, layout.frames.lostDataFrameRect, layout.lostDataItemRect,
                  " lost data level: ", lostDataValues, s.lists.lostDataIndex, s.series.lostDataLevel);
  }
}

}  // namespace

int onPaint(platform::Window& window) {
  const platform::Rect c = window.clientRect();
  const ScreenRect client{c.left, c.top, c.right, c.bottom};
  PaintLayout& layout = paintLayout();
  const Settings& s = settings();

  platform::DeviceContext dc = window.beginPaint();
  // Falls back to the window font when no font is loaded. The previous font is restored before
  // endPaint.
  const platform::Font oldFont = dc.selectFont(mainWindow().hFont.value_or(platform::windowFont()));
  layout.textMetric = dc.textMetrics();
  // The line step is the font height plus external leading, less one pixel.
  layout.lineHeight = layout.textMetric.height + layout.textMetric.externalLeading - 1;
  layout.charWidth = layout.textMetric.aveCharWidth;
  layout.buttons = layoutButtonColumn(client, s.task.taskType, layout.buttons);
  // Lays out the grid after the buttons because it stops short of the Exit button's left edge.
  layout.grid = layoutEtalonGrid(client, layout.buttons.exitButtonRect.left, etalonsCount);

  paintView(window, dc);
  paintValueLists(window, dc, client);

  dc.selectFont(oldFont);
  window.endPaint(dc);
  return 1;
}

}  // namespace app
