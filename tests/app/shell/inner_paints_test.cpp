// Commands that change what the window shows and then open a box or a dialog, or run a search that shows
// boxes, compared with a fresh paint at every chance to paint that those loops give the window: each has
// repainted what it changed before the loop paints.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

#include "resources/dialog_templates.h"
#include "tests/app/pipeline/pipeline_fixture.h"
#include "tests/support/fresh_paint.h"

namespace {

using namespace resources;
using platform::DialogScript;

class InnerPaints : public testing_support::PipelineRunTest {
 public:
  platform::ScriptedHost& window() { return *host; }
  app::Shell& state() { return shell(); }
  // Menu commands, each followed by the paint the window makes once it returns.
  void commands(std::initializer_list<int> ids) {
    for (const int id : ids) {
      host->command(id);
      host->paint();
    }
  }
};

struct Sequence {
  const char* name;
  std::function<void(InnerPaints&)> before;  // not compared
  std::function<void(InnerPaints&)> steps;
  std::uint64_t innerPaints;  // chances to paint inside nested loops, each compared
  std::size_t messageBoxes;   // shown by the steps
};

class InnerPaintSequence : public InnerPaints, public testing::WithParamInterface<Sequence> {};

TEST_P(InnerPaintSequence, LeavesAFreshPaintAtEveryPaintInsideItsLoops) {
  const Sequence& sequence = GetParam();
  startPainted();
  host->allowMessageBoxes();
  sequence.before(*this);
  host->clearMessageBoxes();
  testing_support::FreshPaintCheck check(*host, shell());
  check.checkInnerPaints();
  sequence.steps(*this);
  EXPECT_EQ(check.innerDifference(), "");
  EXPECT_EQ(check.innerCompared(), sequence.innerPaints);
  EXPECT_EQ(host->messageBoxes().size(), sequence.messageBoxes);
  EXPECT_TRUE(host->scriptDone());
  EXPECT_EQ(check.difference(), "");
}

const Sequence kSequences[] = {
    // The debugging flag left set by a joint detection, then tuple detection of a new series: its traces
    // show while the search goes on.
    {"TracesOfTupleDetectionOnANewSeries",
     [](InnerPaints& t) {
       app::PatternTuples& tuples = t.state().document.patternTuples;
       tuples.selectedSubset[0] = 1;
       tuples.selectedSubset[1] = 2;
       tuples.selectedSubsetCount = 2;
       t.commands({IDM_TASK_JOINT, IDM_PROCESS_NEXT, IDM_DEBUGGING_REPEAT, IDM_TASK_DETECTION});
       ASSERT_TRUE(t.state().settings.view.debugRepeat.set);
     },
     [](InnerPaints& t) { t.commands({IDM_PROCESS_NEXT}); }, 2, 2},
    // Unselect All in the etalon grid, then " Create series... ": etalon 1 is required again before its
    // first dialog.
    {"CreateSeriesWithNoRequiredEtalon",
     [](InnerPaints& t) {
       t.commands({IDM_TASK_JOINT});
       const app::ScreenRect unselect = t.state().frame.buttons.unselectAllButtonRect;
       t.window().mouseDown({(unselect.left + unselect.right) / 2, (unselect.top + unselect.bottom) / 2});
       t.window().paint();
       ASSERT_EQ(t.state().document.required.requiredCount, 0);
       ASSERT_EQ(t.state().settings.view.viewMode, app::VIEW_ETALONS);
     },
     [](InnerPaints& t) {
       t.window().expectDialog(DialogScript(IDD_CREATE_SERIES_PARAMS).cancel());
       t.commands({IDM_CREATE_SERIES});
     },
     1, 0},
    // A cut-off series type, no required etalon, then " Unfixed case": the lost-data list goes with the
    // series type before the box that says no etalon is required.
    {"UnfixedCaseWithNoRequiredEtalon",
     [](InnerPaints& t) {
       t.commands({IDM_TASK_JOINT, IDM_SERIES_FIXED_CUTOFFS});
       const app::ScreenRect unselect = t.state().frame.buttons.unselectAllButtonRect;
       t.window().mouseDown({(unselect.left + unselect.right) / 2, (unselect.top + unselect.bottom) / 2});
       t.window().paint();
       ASSERT_EQ(t.state().document.required.requiredCount, 0);
     },
     [](InnerPaints& t) { t.commands({IDM_UNFIXED_CASE}); }, 1, 1},
};

INSTANTIATE_TEST_SUITE_P(Table, InnerPaintSequence, testing::ValuesIn(kSequences),
                         [](const testing::TestParamInfo<Sequence>& info) { return info.param.name; });

}  // namespace
