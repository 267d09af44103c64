// The line around the graph area of every view, on the pixels each view draws it: after a paint of the whole
// window, and after the view's own repaint, which erases the area and has it painted again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "app/model/command_ids.h"
#include "resources/dialog_templates.h"
#include "resources/main_menu.h"
#include "tests/support/shell_run.h"

namespace {

using namespace resources;
using platform::DialogScript;
using platform::Invalidation;
using platform::Rect;

class GraphOutline : public testing_support::ShellRun {
 public:  // for the steps of the case table
  void processNextData() { host->command(IDM_PROCESS_NEXT); }
  // Joint detection on series of 300 samples: counts 2 and 3, noise 40 and 100, two repeats, its view
  // answered with the restoring error.
  void simulateSmallGrid() {
    host->command(IDM_TASK_JOINT);
    host->command(IDM_SERIES_FIXED_WHOLE);
    host->expectDialog(DialogScript(IDD_CREATE_SERIES_PARAMS).setText(IDC_SAMPLES_LENGTH, "300").ok());
    DialogScript location(IDD_LOCATION_PARAMETERS);
    const std::pair<int, const char*> grid[] = {{IDC_PULSES_FROM, "2"},      {IDC_PULSES_TO, "3"},
                                                {IDC_PULSES_INCREMENT, "1"}, {IDC_NOISE_INITIAL_LEVEL, "40"},
                                                {IDC_NOISE_STEPS, "2"},      {IDC_NOISE_INCREMENT, "60"},
                                                {IDC_REPEATS_NUMBER, "2"}};
    for (const auto& [id, text] : grid) location.setText(id, text);
    host->expectDialog(location.ok());
    host->expectMessageBox();
    host->expectDialog(DialogScript(IDD_STAT_SIM_PARAMETERS).ok());
    host->command(IDM_STATISTICAL_SIMULATION);
  }
  void showEtalons() { shell().settings.view.viewMode = app::VIEW_ETALONS; }
  void showSeriesParameters() {
    processNextData();
    host->command(IDM_VIEW_SERIES_PARAMETERS);
  }

  // Pixels of the column x from the row top down to the row bottom, and of the row y from the column left
  // to the column right, that are not black.
  int gapsInOutline(int left, int top, int right, int bottom) {
    int gaps = 0;
    for (int y = top; y <= bottom; ++y) gaps += at(right, y) != platform::kBlack;
    for (int x = left; x <= right; ++x) gaps += at(x, bottom) != platform::kBlack;
    return gaps;
  }
};

struct OutlineCase {
  const char* view;
  std::function<void(GraphOutline&)> steps;
  int repaintCommand;  // the view's own repaint
  // The column and the row of the outline's right and bottom lines: one pixel outside the graph area
  // (10, 10, 634, 587) for the views that draw a closed line to left + w and top + h, on its last column and
  // row for the panels that fill it outlined.
  int right;
  int bottom;
};

TEST_F(GraphOutline, AWholeRepaintDrawsItAndTheViewsRepaintKeepsIt) {
  const OutlineCase cases[] = {
      {"results", [](GraphOutline& t) { t.processNextData(); }, app::CM_REDRAW_RESULTS, 635, 588},
      {"statistics", [](GraphOutline& t) { t.simulateSmallGrid(); }, app::CM_REDRAW_GRAPH, 635, 588},
      {"etalon grid", [](GraphOutline& t) { t.showEtalons(); }, app::CM_REDRAW_SELECTION, 635, 588},
      {"subset panel", [](GraphOutline&) {}, app::CM_REDRAW_GRAPH, 634, 587},
      {"series parameters", [](GraphOutline& t) { t.showSeriesParameters(); }, app::CM_REDRAW_GRAPH, 634,
       587},
  };
  for (const OutlineCase& c : cases) {
    SCOPED_TRACE(c.view);
    startAndPaint();
    c.steps(*this);
    ASSERT_TRUE(host->scriptDone());
    repaint();
    EXPECT_EQ(gapsInOutline(10, 10, c.right, c.bottom), 0);

    host->clearInvalidations();
    host->command(c.repaintCommand);
    ASSERT_FALSE(host->invalidations().empty());
    EXPECT_EQ(host->invalidations()[0], (Invalidation{Rect{10, 0, 636, 589}, true, false}));
    host->paint();
    EXPECT_EQ(gapsInOutline(10, 10, c.right, c.bottom), 0);
  }
}

}  // namespace
