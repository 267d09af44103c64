// The paths of a statistical simulation, compared with a fresh paint at every chance to paint that their
// nested loops give the window: the two parameter dialogs, the summary, each busy paint of the run and the
// dialog that chooses the error measure. Whatever the window showed before, the picture at each of them is a
// whole paint of the state at that moment.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "resources/dialog_templates.h"
#include "tests/app/pipeline/pipeline_fixture.h"
#include "tests/support/fresh_paint.h"

namespace {

using namespace resources;
using platform::DialogScript;

class SimulationPaints : public testing_support::PipelineRunTest {
 public:
  platform::ScriptedHost& window() { return *host; }
  // Menu commands, each followed by the paint the window makes once it returns.
  void commands(std::initializer_list<int> ids) {
    for (const int id : ids) {
      host->command(id);
      host->paint();
    }
  }
  // The run from the menu: series of 300 samples, counts 2 and 3, noise 40 and 100, two repeats; the summary
  // answered OK and the error measure's dialog with the script.
  void simulate(DialogScript measure) {
    host->expectDialog(DialogScript(IDD_CREATE_SERIES_PARAMS).setText(IDC_SAMPLES_LENGTH, "300").ok());
    host->expectDialog(DialogScript(IDD_LOCATION_PARAMETERS)
                           .setText(IDC_PULSES_FROM, "2")
                           .setText(IDC_PULSES_TO, "3")
                           .setText(IDC_NOISE_INITIAL_LEVEL, "40")
                           .setText(IDC_NOISE_STEPS, "2")
                           .setText(IDC_NOISE_INCREMENT, "60")
                           .setText(IDC_REPEATS_NUMBER, "2")
                           .ok());
    host->expectMessageBox();
    host->expectDialog(std::move(measure));
    host->command(IDM_STATISTICAL_SIMULATION);
    ASSERT_TRUE(host->scriptDone());
    host->paint();
  }
  void resizeAtNextBusyPaint(std::function<void()> then = {}) {
    host->duringNextBusyPaint([this, then] {
      host->resize(platform::Size{780, 580});
      if (then) then();
    });
  }
};

struct Sequence {
  const char* name;
  unsigned threads;  // of the run's searches
  std::function<void(SimulationPaints&)> steps;
  // Chances to paint inside nested loops, each compared. A run of the small grid gives 21: 2 in the
  // series-parameters dialog (on opening, after its one text), 7 in the location dialog (on opening, after
  // each of its six texts), 1 in the summary, 10 busy paints (at the start, after each of the 8 repeats
  // searched one by one, at the end) and 1 in the measure's dialog, and 1 more for each of its clicks; a team
  // of two paints after each of its 4 batches instead.
  std::uint64_t innerPaints;
};

DialogScript restoringError() {
  return DialogScript(IDD_STAT_SIM_PARAMETERS).ok();
}

class SimulationPaintSequence : public SimulationPaints, public testing::WithParamInterface<Sequence> {};

TEST_P(SimulationPaintSequence, LeavesAFreshPaintAtEveryPaintInsideItsLoops) {
  const Sequence& sequence = GetParam();
  startPainted();
  shell().simulation.threads = sequence.threads;
  testing_support::FreshPaintCheck check(*host, shell());
  check.checkInnerPaints();
  sequence.steps(*this);
  EXPECT_EQ(check.innerDifference(), "");
  EXPECT_EQ(check.innerCompared(), sequence.innerPaints);
  EXPECT_EQ(shell().lpRestErrorHeader->ifComplete, 1);
  EXPECT_EQ(shell().settings.view.viewMode, app::VIEW_RESULTS);
  EXPECT_EQ(shell().settings.view.resultsView, app::RESULTS_STATISTICS);
  EXPECT_EQ(check.difference(), "");
}

const Sequence kSequences[] = {
    // The interactive run on show when the simulation starts, as a user meets it first.
    {"InteractiveResultsOnShow", 1,
     [](SimulationPaints& t) {
       t.commands({IDM_TASK_JOINT, IDM_SERIES_FIXED_WHOLE, IDM_PROCESS_NEXT});
       t.simulate(restoringError());
     },
     21},
    // The statistics of a complete run on show when the next one starts.
    {"StatisticsOfAnEarlierRunOnShow", 1,
     [](SimulationPaints& t) {
       t.commands({IDM_TASK_JOINT, IDM_SERIES_FIXED_WHOLE});
       t.simulate(DialogScript(IDD_STAT_SIM_PARAMETERS).click(IDC_DETECTION_ERROR).ok());
       t.simulate(restoringError());
     },
     43},
    // The subset panel of start-up on show, the repeats searched in batches.
    {"SubsetPanelOnShowAndBatches", 2,
     [](SimulationPaints& t) {
       t.commands({IDM_TASK_JOINT, IDM_SERIES_FIXED_WHOLE});
       t.simulate(restoringError());
     },
     17},
    // A resize while the run holds the window.
    {"ResizeDuringTheRun", 1,
     [](SimulationPaints& t) {
       t.commands({IDM_TASK_JOINT, IDM_SERIES_FIXED_WHOLE, IDM_PROCESS_NEXT});
       t.resizeAtNextBusyPaint();
       t.simulate(restoringError());
     },
     21},
    // A resize while the error measure's dialog is open after the run.
    {"ResizeInsideTheMeasureDialog", 1,
     [](SimulationPaints& t) {
       t.commands({IDM_TASK_JOINT, IDM_SERIES_FIXED_WHOLE, IDM_PROCESS_NEXT});
       t.resizeAtNextBusyPaint([&t] { t.window().duringNextModal([&t] { t.window().resize({800, 600}); }); });
       t.simulate(restoringError());
     },
     21},
    // " Show Statistical Simulation" while the processing results are on show.
    {"ShownAgainFromTheProcessingResults", 1,
     [](SimulationPaints& t) {
       t.commands({IDM_TASK_JOINT, IDM_SERIES_FIXED_WHOLE});
       t.simulate(restoringError());
       t.commands({IDM_PROCESS_NEXT});
       t.window().expectDialog(DialogScript(IDD_STAT_SIM_PARAMETERS).click(IDC_DETECTION_ERROR).ok());
       t.commands({IDM_SHOW_STATISTICAL_SIMULATION});
     },
     23},
    // Recognition, whose error measure has a dialog of its own.
    {"RecognitionWithItsOwnDialog", 1,
     [](SimulationPaints& t) {
       t.commands({IDM_TASK_RECOGNITION, IDM_SERIES_FIXED_WHOLE, IDM_PROCESS_NEXT});
       t.simulate(
           DialogScript(IDD_STAT_SIM_RECOGNITION).click(IDC_RECOGNITION_ERROR).click(IDC_SUMMARY_VIEW).ok());
     },
     23},
};

INSTANTIATE_TEST_SUITE_P(Table, SimulationPaintSequence, testing::ValuesIn(kSequences),
                         [](const testing::TestParamInfo<Sequence>& info) { return info.param.name; });

}  // namespace
