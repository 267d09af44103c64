// The picture after a user's steps is the one a paint of the whole window gives from the same state: no
// button picture, list mark, list or panel of an earlier state is left on screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/drawing/drawing_primitives.h"
#include "app/model/command_ids.h"
#include "app/model/subset_panel.h"
#include "resources/dialog_templates.h"
#include "tests/support/click_run.h"
#include "tests/support/fresh_paint.h"

namespace {

using namespace resources;

class WindowRepaints : public testing_support::ClickRun {
 public:  // for the steps of the case tables
  using testing_support::ShellRun::repaint;
  // The pending paint after each step, as the window gives it.
  void step(int command) {
    host->command(command);
    host->paint();
  }
  void click(const app::ScreenRect& r) {
    host->mouseDown(platform::Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    host->paint();
  }
  void clickPanelButton(std::int32_t button) {
    click(shell().subsetPanel.ButtonsWhileSelectedSubsetRect[button]);
  }
  void clickPanelCell(std::int32_t cell) { click(shell().subsetPanel.subsetEtalonRect[cell]); }
  // A menu command that opens a dialog, answered by the script.
  void answered(int command, const platform::DialogScript& script) {
    host->expectDialog(script);
    step(command);
  }

  // Pixels that differ from a paint of the whole window in the state as it stands.
  int stalePixels(const platform::Rect& within = platform::Rect{0, 0, 800, 600}) {
    const platform::Surface shown = host->surface();
    repaint();
    const platform::Surface fresh = host->surface();
    int stale = 0;
    for (int y = within.top; y < within.bottom; ++y)
      for (int x = within.left; x < within.right; ++x) stale += shown.pixel(x, y) != fresh.pixel(x, y);
    return stale;
  }
  // Whether the picture with the resource id stands at the rectangle's top-left corner.
  bool pictureAt(int id, const app::ScreenRect& r) const {
    const platform::Surface picture = *resources::buttonPicture(id);
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x)
        if (host->surface().pixel(r.left + x, r.top + y) != picture.pixel(x, y)) return false;
    return true;
  }
  const app::FrameLayout& frame() { return shell().frame; }
  // A run of joint detection on a pattern tuple of etalon a, started by Next and shown in the results view.
  void jointDetectionShown() {
    step(IDM_TASK_JOINT);
    clickPanelCell(0);
    click(frame().buttons.nextButtonRect);
  }
};

struct StepsCase {
  const char* name;
  std::function<void(WindowRepaints&)> steps;
};

TEST_F(WindowRepaints, EveryPartAlteredByTheStepsIsRepainted) {
  const StepsCase cases[] = {
      // Button column: the layout and pictures of another task, and those of the results view.
      {"tuple detection after joint detection",
       [](WindowRepaints& t) {
         t.jointDetectionShown();
         t.step(IDM_TASK_DETECTION);
         t.step(IDM_PROCESS_NEXT);
       }},
      {"joint detection after tuple detection results",
       [](WindowRepaints& t) {
         t.step(IDM_TASK_DETECTION);
         t.clickPanelCell(0);
         t.step(IDM_PROCESS_NEXT);
         t.step(IDM_TASK_JOINT);
       }},
      {"the results view from the subset panel by the menu",
       [](WindowRepaints& t) {
         t.step(IDM_TASK_JOINT);
         t.step(IDM_PROCESS_SAME);
       }},
      // The subset panel's button row of another task.
      {"the four-button panel after the six-button one", [](WindowRepaints& t) { t.step(IDM_TASK_JOINT); }},
      {"the six-button panel after the four-button one",
       [](WindowRepaints& t) {
         t.step(IDM_TASK_JOINT);
         t.repaint();  // the window uncovered
         t.step(IDM_TASK_RECOGNITION);
       }},
      // A list mark of another pick or another applied value.
      {"a length picked at the panel, then made by its Cancel",
       [](WindowRepaints& t) {
         t.click(t.frame().seriesLengthItemRect[0]);
         t.clickPanelButton(app::SUBSETBTN_CANCEL);
         t.click(t.frame().seriesLengthItemRect[0]);
       }},
      // What another view leaves: texts past the graph area, a list that comes, a draw-over flag.
      {"the subset panel after the results",
       [](WindowRepaints& t) {
         t.jointDetectionShown();
         t.step(IDM_SELECT_PULSES);
       }},
      {"a cut-off series type brings the lost-data list",
       [](WindowRepaints& t) { t.step(IDM_SERIES_FIXED_CUTOFFS); }},
      {"a whole series type takes it away",
       [](WindowRepaints& t) {
         t.step(IDM_SERIES_FIXED_CUTOFFS);
         t.repaint();
         t.step(IDM_SERIES_FIXED_WHOLE);
       }},
      {"type more details outside the results view",
       [](WindowRepaints& t) {
         t.step(IDM_TYPE_MORE_DETAILS);
         t.jointDetectionShown();
       }},
  };
  for (const StepsCase& c : cases) {
    startAndPaint();
    c.steps(*this);
    EXPECT_EQ(stalePixels(), 0) << c.name;
  }
}

// Sequences whose every step must leave the screen a fresh paint of the window gives: results texts wider
// than the graph area stay inside it, and the dialogs and task items that change what a view draws have it
// repainted.
struct SequenceCase {
  const char* name;
  platform::Size size;
  std::vector<std::function<void(WindowRepaints&)>> steps;
};

TEST_F(WindowRepaints, EveryStepOfTheseSequencesLeavesAFreshPaint) {
  using Step = std::function<void(WindowRepaints&)>;
  const auto command = [](int id) -> Step { return [id](WindowRepaints& t) { t.step(id); }; };
  const auto lostData = [](int i) -> Step {
    return [i](WindowRepaints& t) { t.click(t.frame().lostDataItemRect[static_cast<std::size_t>(i)]); };
  };
  const Step restart = [](WindowRepaints& t) { t.click(t.frame().buttons.restartButtonRect); };
  const Step length200 = [](WindowRepaints& t) { t.click(t.frame().seriesLengthItemRect[0]); };
  // Tuple recognition of a tuple of four etalons, accepted in the subset panel and run by its OK.
  const Step tupleRun = [](WindowRepaints& t) {
    for (std::int32_t cell : {0, 3, 7, 12}) t.clickPanelCell(cell);
    t.clickPanelButton(app::SUBSETBTN_ACCEPT);
    t.clickPanelButton(app::SUBSETBTN_OK);
  };
  const auto answered = [](int commandId, platform::DialogScript script) -> Step {
    return [commandId, script](WindowRepaints& t) { t.answered(commandId, script); };
  };
  const SequenceCase cases[] = {
      {"chain rows of cut-off pulses, then lost data 50 and 0",
       {1280, 1024},
       {command(IDM_TASK_JOINT), command(IDM_SERIES_FIXED_CUTOFFS), command(IDM_PROCESS_NEXT), restart,
        lostData(2), lostData(0)}},
      {"a series length after a tuple run at 800 x 600", {800, 600}, {tupleRun, length200}},
      {"the drawing settings of the results view",
       {800, 600},
       {command(IDM_TASK_JOINT), command(IDM_PROCESS_NEXT),
        answered(IDM_DRAWING_SETTINGS, platform::DialogScript(resources::IDD_DRAWING_SETTINGS)
                                           .click(resources::IDC_FRAME_GRAPH_FIELDS)
                                           .ok())}},
      {"a required list from the dialog in the results view",
       {800, 600},
       {command(IDM_TASK_JOINT), command(IDM_PROCESS_NEXT),
        answered(IDM_NEW_PULSES, platform::DialogScript(resources::IDD_REQUIRED_ETALONS)
                                     .setText(1014, "2")
                                     .setText(1013, "3,5")
                                     .ok())}},
      {"detection's click on an etalon drops the other required ones",
       {800, 600},
       {command(IDM_TASK_JOINT), command(IDM_SERIES_FIXED_WHOLE), command(IDM_PROCESS_NEXT), restart,
        command(IDM_TASK_DETECTION),
        answered(IDM_NEW_PULSES, platform::DialogScript(resources::IDD_REQUIRED_ETALONS)
                                     .setText(1014, "2")
                                     .setText(1013, "3,5")
                                     .ok()),
        [](WindowRepaints& t) { t.click(t.frame().grid.etalonCellRect[0]); }}},
      {"detection's single etalon in the results view",
       {800, 600},
       {command(IDM_TASK_JOINT), command(IDM_SERIES_FIXED_WHOLE), command(IDM_PROCESS_NEXT),
        command(IDM_TASK_DETECTION)}},
  };
  for (const SequenceCase& c : cases) {
    startAndPaint(c.size);
    testing_support::FreshPaintCheck check(*host, shell());
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      c.steps[i](*this);
      EXPECT_EQ(check.difference(), "") << c.name << ", step " << i;
    }
  }
}

TEST_F(WindowRepaints, TheSlotAboveNextShowsWhatAClickThereDoes) {
  startAndPaint();
  step(IDM_TASK_DETECTION);
  clickPanelCell(0);
  step(IDM_PROCESS_NEXT);
  ASSERT_EQ(shell().settings.view.viewMode, app::VIEW_RESULTS);
  const app::ScreenRect slot = frame().buttons.restartButtonRect;
  EXPECT_TRUE(pictureAt(ButtonStart, slot));
  // Joint detection puts Select All (here Unselect All: every etalon is required) into that slot.
  step(IDM_TASK_JOINT);
  EXPECT_TRUE(pictureAt(IDB_BITMAP4, slot));
  EXPECT_TRUE(pictureAt(ButtonStart, frame().buttons.restartButtonRect));
}

TEST_F(WindowRepaints, TheSeriesLengthListMarksTheAppliedLengthBlack) {
  startAndPaint();
  click(frame().seriesLengthItemRect[0]);  // stops at the panel: picked, not applied
  clickPanelButton(app::SUBSETBTN_CANCEL);
  click(frame().seriesLengthItemRect[0]);
  ASSERT_EQ(shell().document.lpSeriesHeader->dwSeriesSize, 200u);
  const app::ScreenRect item = frame().seriesLengthItemRect[0];
  const int dot = frame().lineHeight / 2;
  EXPECT_EQ(at(item.left + dot, item.top + dot), platform::rgb(0, 0, 0));
}

TEST_F(WindowRepaints, LeavingTheSeriesParametersViewHidesTheTminEdit) {
  const std::function<void(WindowRepaints&)> ways[] = {
      [](WindowRepaints& t) { t.step(IDM_SELECT_PULSES); },
      [](WindowRepaints& t) { t.click(t.frame().noiseLevelItemRect[1]); },
      [](WindowRepaints& t) { t.click(t.frame().buttons.nextButtonRect); },
  };
  int way = 0;
  for (const auto& leave : ways) {
    startAndPaint();
    jointDetectionShown();
    step(IDM_VIEW_SERIES_PARAMETERS);
    ASSERT_FALSE(shell().window.hTminEdit->place().isEmpty());
    leave(*this);
    EXPECT_NE(shell().settings.view.viewMode, app::VIEW_SERIES_PARAMS) << way;
    EXPECT_TRUE(shell().window.hTminEdit->place().isEmpty()) << way;
    ++way;
  }
}

// The reserved-subset frames and the red highlight of the current one lie within what their repaint covers:
// " Accept " draws a frame with all four lines, " Clear All " leaves no line or red of it.
TEST_F(WindowRepaints, AReservedSubsetIsDrawnAndClearedWhole) {
  startAndPaint();
  clickPanelCell(0);
  clickPanelCell(1);
  clickPanelButton(app::SUBSETBTN_ACCEPT);
  ASSERT_EQ(shell().document.patternTuples.reservedSubsetsCount, 1);
  const app::ScreenRect frame = shell().subsetPanel.possibleSubsetArrayRect[0][app::kSubsetCapacity];
  const platform::Color black = platform::rgb(0, 0, 0);
  EXPECT_EQ(at(frame.right - 1, (frame.top + frame.bottom) / 2), black);
  EXPECT_EQ(at((frame.left + frame.right) / 2, frame.bottom - 1), black);
  EXPECT_EQ(stalePixels(), 0);
  const platform::Rect repainted = app::grownRect(frame, 0, 0, 0, 0);
  int red = 0;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x)
      if (!repainted.contains(x, y)) red += at(x, y) == platform::rgb(255, 0, 0);
  EXPECT_EQ(red, 0);
  clickPanelButton(app::SUBSETBTN_CLEAR_ALL);
  EXPECT_EQ(stalePixels(), 0);
}

}  // namespace
