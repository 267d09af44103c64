#include "app/views/series_params/series_params_mouse.h"

#include <gtest/gtest.h>

#include "app/pipeline/repaint_commands.h"

#include <optional>
#include <string>
#include <vector>

#include "app/model/command_ids.h"
#include "app/views/series_params/series_params_maths.h"
#include "tests/support/shell_run.h"

namespace {

using platform::Cursor;
using platform::Rect;

// The panel opened on the start-up series (N 1200, w 20, Tmin 40, Tmax 181, 14 pulses) and painted once.
class SeriesParamsMouse : public testing_support::ShellRun {
 protected:
  void SetUp() override {
    ShellRun::SetUp();
    startAndPaint();
    app::viewSeriesParameters(shell(), *host);
    repaint();
    ASSERT_NE(shell().lpParamsHeader, nullptr);
    mark = host->messages().size();
  }
  app::ParamsHeader& panel() { return *shell().lpParamsHeader; }
  app::SeriesParamsButtons& buttons() { return shell().paramsButtons; }
  // The commands sent since the panel was painted.
  std::vector<int> commands() const { return commandsSince(mark); }
  bool press(int x, int y) { return app::onLButtonDownSeriesParams(shell(), *host, x, y); }
  void move(int x, int y) { app::onMouseMoveSeriesParams(shell(), *host, x, y); }
  void release(int x, int y) { app::onLButtonUpSeriesParams(shell(), *host, x, y); }
  void useWholePulseSeries() { shell().settings.task.seriesType = app::SERIES_FIXED_WHOLE; }
  static int middle(int low, int high) { return (low + high) / 2; }

  std::size_t mark = 0;
};

TEST_F(SeriesParamsMouse, MenuItemShowsThePanelOfTheCurrentSeries) {
  EXPECT_EQ(shell().settings.view.viewMode, app::VIEW_SERIES_PARAMS);
  EXPECT_EQ(panel().dwPulses, 14);
  EXPECT_EQ(panel().dwAreasCount, 25);
  EXPECT_EQ(shell().window.hTminEdit->text(), "40");
  EXPECT_EQ(shell().window.hTminEdit->place(), (Rect{52, 527, 82, 542}));
  EXPECT_EQ(buttons().paramsOkRect, (app::ScreenRect{97, 559, 169, 582}));
  EXPECT_EQ(at(11, 300), platform::rgb(235, 240, 225));
  const std::size_t before = host->messages().size();
  panel().ifRepaint = 1;  // a drag step whose repaint has not come yet
  app::viewSeriesParameters(shell(), *host);
  EXPECT_EQ(panel().ifRepaint, 0);
  ASSERT_EQ(host->messages().size(), before + 1);
  EXPECT_EQ(host->messages().back().command, app::CM_REDRAW_GRAPH);
}

TEST_F(SeriesParamsMouse, PickingACountRepaintsOverTheOldPicture) {
  const app::ScreenRect& six = panel().pulsesSelectedAreas[0];
  EXPECT_TRUE(press(six.right, six.bottom));  // both edges belong to the area
  EXPECT_EQ(panel().dwPulses, 6);
  EXPECT_EQ(panel().ifRepaint, 1);
  const app::ScreenRect& thirty = panel().pulsesSelectedAreas[24];
  EXPECT_TRUE(press(thirty.left, thirty.top));
  EXPECT_EQ(panel().dwPulses, 30);
  EXPECT_EQ(commands(), (std::vector<int>{app::CM_REDRAW_GRAPH_NOERASE, app::CM_REDRAW_GRAPH_NOERASE}));
}

TEST_F(SeriesParamsMouse, ClickOnNoElementIsLeftToTheOtherTests) {
  EXPECT_FALSE(press(300, 30));
  EXPECT_TRUE(commands().empty());
  EXPECT_EQ(panel().ifDragAPlus + panel().ifDragBMinus + panel().ifDragTminLine + panel().ifDragTmaxLine, 0);
}

// Hovering sets the flag, the capture and the vertical size arrow; leaving gives them back. No command.
TEST_F(SeriesParamsMouse, HoverOverALevelCapturesTheMouseUntilThePointerLeaves) {
  const app::ScreenRect level = panel().rcBMinus;
  move(middle(level.left, level.right), level.bottom);
  EXPECT_EQ(panel().ifOverBMinus, 1);
  EXPECT_TRUE(host->hasCapture());
  EXPECT_EQ(host->cursor(), Cursor::kSizeVertical);
  EXPECT_EQ(shell().savedCursor, Cursor::kArrow);
  move(middle(level.left, level.right), level.bottom + 1);
  EXPECT_EQ(panel().ifOverBMinus, 0);
  EXPECT_FALSE(host->hasCapture());
  EXPECT_EQ(host->cursor(), Cursor::kArrow);
  EXPECT_TRUE(commands().empty());
}

TEST_F(SeriesParamsMouse, HoverOverALineShowsTheDiagonalArrow) {
  const app::ParamsLine line = panel().tmaxLine.line;
  move(line.x1, line.y1);
  EXPECT_EQ(panel().ifOverTmaxLine, 1);
  EXPECT_EQ(host->cursor(), Cursor::kSizeDiagonal);
  EXPECT_TRUE(host->hasCapture());
}

// Where the a+ level and the Tmax line overlap, the cursor that was in force before the first hover comes
// back only when the pointer has left both, and the capture is held until then.
TEST_F(SeriesParamsMouse, OverlappingElementsKeepTheCursorBeforeTheFirstHover) {
  host->setCursor(Cursor::kCross);
  const app::ScreenRect level = panel().rcAPlus;
  std::optional<platform::Point> both;
  for (int y = level.top; y <= level.bottom && !both; ++y) {
    for (int x = level.left; x <= level.right && !both; ++x) {
      if (app::isOnTmaxLine(x, y, panel()) != 0) both = platform::Point{x, y};
    }
  }
  ASSERT_TRUE(both.has_value());
  move(both->x, both->y);
  EXPECT_EQ(panel().ifOverAPlus + panel().ifOverTmaxLine, 2);
  EXPECT_EQ(host->cursor(), Cursor::kSizeVertical);
  const app::ParamsLine line = panel().tmaxLine.line;
  move(line.x2, line.y2);  // on the line alone
  EXPECT_EQ(panel().ifOverAPlus, 0);
  EXPECT_EQ(host->cursor(), Cursor::kSizeDiagonal);
  EXPECT_TRUE(host->hasCapture());
  move(300, 30);  // above the plot
  EXPECT_EQ(host->cursor(), Cursor::kCross);
  EXPECT_FALSE(host->hasCapture());
}

// A menu command that leaves the panel while the pointer hovers gives the pointer back.
TEST_F(SeriesParamsMouse, LeavingThePanelReleasesTheCaptureAndRestoresTheCursor) {
  host->setCursor(Cursor::kCross);
  const app::ParamsLine line = panel().tminLine.line;
  move(line.x2, line.y2);
  ASSERT_TRUE(host->hasCapture());
  ASSERT_EQ(host->cursor(), Cursor::kSizeDiagonal);
  app::viewSeriesParameters(shell(), *host);
  EXPECT_FALSE(host->hasCapture());
  EXPECT_EQ(host->cursor(), Cursor::kCross);
  EXPECT_EQ(panel().ifOverTminLine, 0);

  move(line.x2, line.y2);
  ASSERT_TRUE(press(line.x2, line.y2));
  app::leaveSeriesParams(shell(), *host);
  EXPECT_FALSE(host->hasCapture());
  EXPECT_EQ(host->cursor(), Cursor::kCross);
  EXPECT_EQ(panel().ifDragTminLine, 0);
}

// A level pressed, moved and released follows the pointer: a + (Y0 - y) * (b - a) / PH, not clamped.
TEST_F(SeriesParamsMouse, DraggedLevelFollowsThePointerAndIsReleasedBeyondThePlot) {
  const app::ScreenRect level = panel().rcAPlus;
  ASSERT_EQ(panel().rcPlot, (app::ScreenRect{197, 101, 613, 510}));
  EXPECT_TRUE(press(level.left, level.top));
  EXPECT_EQ(panel().ifDragAPlus, 1);
  EXPECT_TRUE(commands().empty());
  move(300, 300);
  EXPECT_EQ(panel().dwAPlus, 604);  // 210 * 1180 / 410 = 604.4
  EXPECT_EQ(panel().ifDragAPlus, 1);
  release(300, 600);
  EXPECT_EQ(panel().dwAPlus, -259);  // -90 * 1180 / 410 = -259.02
  EXPECT_EQ(panel().ifDragAPlus, 0);
  EXPECT_EQ(panel().ifRepaint, 1);
  EXPECT_EQ(panel().dwMinPulses, 6);  // the limits of the build stay
  EXPECT_EQ(commands(), (std::vector<int>{app::CM_REDRAW_GRAPH_NOERASE, app::CM_REDRAW_GRAPH_NOERASE}));
  release(300, 300);  // nothing dragged: nothing happens
  EXPECT_EQ(panel().dwAPlus, -259);
  EXPECT_EQ(commands().size(), 2u);
}

// Through (14, 1180) and a pointer at pulse 1: y 327 gives Tmin 50.5 -> 50, acceptable; y 600 gives 110,
// with which 14 pulses no longer fit (1180 / 110 + 1 = 11), so the drag ends and Tmin stays.
TEST_F(SeriesParamsMouse, DraggedTminLineTakesOnlyAcceptableValues) {
  const app::ParamsLine line = panel().tminLine.line;
  move(line.x1, line.y1);
  ASSERT_EQ(panel().ifOverTminLine, 1);
  EXPECT_TRUE(press(line.x1, line.y1));
  EXPECT_EQ(panel().ifDragTminLine, 1);
  move(197, 327);
  EXPECT_EQ(panel().dwTmin, 50);
  EXPECT_EQ(panel().ifDragTminLine, 1);
  move(197, 600);
  EXPECT_EQ(panel().dwTmin, 50);
  EXPECT_EQ(panel().ifDragTminLine, 0);
  EXPECT_EQ(commands(), (std::vector<int>{app::CM_REDRAW_GRAPH_NOERASE, app::CM_REDRAW_GRAPH_NOERASE}));
  EXPECT_EQ(shell().settings.series.wTmin, 40);  // the drag changes only the panel
  EXPECT_EQ(shell().window.hTminEdit->text(), "40");
}

TEST_F(SeriesParamsMouse, ReleasedTmaxLineKeepsARefusedValue) {
  const app::ParamsLine line = panel().tmaxLine.line;
  move(line.x2, line.y2);
  ASSERT_TRUE(press(line.x2, line.y2));
  EXPECT_EQ(panel().ifDragTmaxLine, 1);
  release(198, 100);  // one pixel right of the axis: a slope far beyond b-
  EXPECT_EQ(panel().dwTmax, 181);
  EXPECT_EQ(panel().ifDragTmaxLine, 0);
  EXPECT_EQ(commands(), (std::vector<int>{app::CM_REDRAW_GRAPH_NOERASE}));
}

TEST_F(SeriesParamsMouse, OkTakesTheTminTextAndMakesTheNextSeries) {
  useWholePulseSeries();
  shell().window.hTminEdit->setText(" 77 samples");
  shell().frame.redrawLostDataList = 1;
  const app::ScreenRect ok = buttons().paramsOkRect;
  host->clearInvalidations();
  EXPECT_TRUE(press(ok.right, ok.bottom));
  EXPECT_EQ(shell().settings.series.wTmin, 77);
  EXPECT_EQ(shell().settings.view.viewMode, app::VIEW_RESULTS);
  EXPECT_EQ(shell().document.lpSeriesHeader->wMinInterval, 77);  // the next series is made with it
  // The processing repainted the button column and consumed its flag; the lost-data list was not marked.
  const auto repainted = [&](const platform::Rect& r) {
    for (const platform::Invalidation& i : host->invalidations())
      if (i.rect == r) return true;
    return false;
  };
  EXPECT_TRUE(repainted(app::grownRect(shell().frame.buttons.buttonColumnRect, 0, 0, 1, 1)));
  EXPECT_FALSE(repainted(app::grownRect(shell().frame.frames.lostDataFrameRect, 0, 0, 0, 0)));
  EXPECT_EQ(shell().frame.redrawButtonColumn, 0);
  EXPECT_EQ(shell().frame.redrawLostDataList, 0);
  EXPECT_EQ(shell().window.hTminEdit->place(), (Rect{0, 1000, 0, 1000}));
  EXPECT_EQ(commands(), (std::vector<int>{app::CM_PROCESS_NEXT}));
}

// The series needs 1 <= Tmin <= Tmax, judged on the whole number: 65577 would be 41 in 16 bits. The message
// names the text as typed, not the number read from it.
TEST_F(SeriesParamsMouse, OkRefusesATminOutsideOneToTmaxAndStaysInThePanel) {
  useWholePulseSeries();
  struct Case {
    const char* text;
    const char* shown;
  };
  for (const Case c :
       {Case{"0", "0"}, Case{"none", "none"}, Case{"-3", "-3"}, Case{"182", "182"}, Case{"65577", "65577"},
        Case{"99999999999", "99999999999"}, Case{"2147483648", "2147483648"}}) {
    shell().window.hTminEdit->setText(c.text);
    host->clearMessageBoxes();
    host->expectMessageBox();
    EXPECT_TRUE(press(buttons().paramsOkRect.left, buttons().paramsOkRect.top)) << c.text;
    ASSERT_EQ(host->messageBoxes().size(), 1u) << c.text;
    EXPECT_EQ(host->messageBoxes()[0].text,
              std::string("Недопустимое значение поля!\nTmin: ") + c.shown + ", допустимо от 1 до 181");
    EXPECT_EQ(host->messageBoxCaption(0), " View series parameters...");
    EXPECT_EQ(shell().settings.series.wTmin, 40) << c.text;
    EXPECT_EQ(shell().settings.view.viewMode, app::VIEW_SERIES_PARAMS) << c.text;
  }
  EXPECT_EQ(shell().window.hTminEdit->place(), (Rect{52, 527, 82, 542}));
  EXPECT_TRUE(commands().empty());
  for (const char* edge : {"1", "181"}) {
    shell().settings.view.viewMode = app::VIEW_SERIES_PARAMS;
    shell().window.hTminEdit->setText(edge);
    EXPECT_TRUE(press(buttons().paramsOkRect.left, buttons().paramsOkRect.top));
    EXPECT_EQ(std::to_string(shell().settings.series.wTmin), edge);
  }
}

// For a tuple series without a selected pattern tuple OK and Cancel open the subset panel instead.
TEST_F(SeriesParamsMouse, OkAndCancelWithATupleSeriesOpenTheSubsetPanel) {
  shell().window.hTminEdit->setText("60");
  EXPECT_TRUE(press(buttons().paramsOkRect.left, buttons().paramsOkRect.bottom));
  EXPECT_EQ(shell().settings.series.wTmin, 60);
  EXPECT_EQ(shell().settings.view.viewMode, app::VIEW_SUBSETS);
  shell().settings.view.viewMode = app::VIEW_SERIES_PARAMS;
  EXPECT_TRUE(press(buttons().paramsCancelRect.right, buttons().paramsCancelRect.top));
  EXPECT_EQ(shell().settings.view.viewMode, app::VIEW_SUBSETS);
  EXPECT_EQ(commands(), (std::vector<int>{resources::IDM_SELECT_PULSES, resources::IDM_SELECT_PULSES}));
}

TEST_F(SeriesParamsMouse, CancelLeavesTminAndMovesTheEditAway) {
  useWholePulseSeries();
  shell().window.hTminEdit->setText("90");
  shell().frame.redrawSeriesLengthList = shell().frame.redrawNoiseLevelList = 1;
  shell().frame.redrawLostDataList = 1;
  const app::ScreenRect cancel = buttons().paramsCancelRect;
  EXPECT_TRUE(press(cancel.left, cancel.top));
  EXPECT_EQ(shell().settings.series.wTmin, 40);
  EXPECT_EQ(shell().settings.view.viewMode, app::VIEW_RESULTS);
  EXPECT_EQ(shell().window.hTminEdit->place(), (Rect{0, 0, 0, 0}));
  EXPECT_EQ(shell().frame.redrawSeriesLengthList + shell().frame.redrawNoiseLevelList +
                shell().frame.redrawLostDataList,
            0);
  EXPECT_EQ(commands(), (std::vector<int>{app::CM_PROCESS_NEXT}));
}

TEST_F(SeriesParamsMouse, WithoutARecordThePanelTakesNoClickAndNoMove) {
  const app::ScreenRect cancel = buttons().paramsCancelRect;
  app::freeParamsHeader(host, shell().lpParamsHeader);
  shell().lpParamsHeader = nullptr;
  EXPECT_FALSE(press(cancel.left, cancel.top));
  move(300, 300);
  release(300, 300);
  app::leaveSeriesParams(shell(), *host);
  EXPECT_TRUE(commands().empty());
  EXPECT_FALSE(host->hasCapture());
  EXPECT_EQ(shell().settings.view.viewMode, app::VIEW_SERIES_PARAMS);
  // The view then shows the erased graph area with the buttons and the value lists.
  repaint();
  EXPECT_EQ(at(11, 300), platform::kWhite);
  EXPECT_EQ(at(645, 10), platform::kBlack);  // the frame of the series-length list
}

}  // namespace
