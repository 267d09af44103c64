/*
 * Tests that each repaint command sent through the host invalidates exactly the expected
 * rectangles, in order, with their two flags; the second flag is the erase flag, as the NOERASE
 * command shows. The fixture paints an 800 x 600 shell, sets the task, series type and view,
 * repaints and clears what was recorded. after() then clears again, sends one command and returns
 * only what that command invalidated. Settings and frame flags changed between calls carry over
 * within a test, so each expectation depends on the state the previous call left.
 */
#include "app/pipeline/repaint_commands.h"

#include <gtest/gtest.h>

#include "tests/app/pipeline/pipeline_fixture.h"

namespace {

using platform::Invalidation;
using platform::Rect;

// The rectangle that the results, selection and graph commands invalidate first, given as left,
// top, right, bottom like the full 800 x 600 window rectangle.
constexpr Rect kResultArea{10, 0, 636, 589};

// At 800 x 600 with joint detection and a cut-off series type, so that every part is placed.
class RepaintCommands : public testing_support::PipelineRunTest {
 protected:
  // The settings are changed before repaint() so that the layout is built for them, and the
  // invalidations of that repaint are dropped so no test sees them.
  void SetUp() override {
    PipelineRunTest::SetUp();
    startPainted();
    shell().settings.task.taskType = app::TASK_JOINT_DETECTION;
    shell().settings.task.seriesType = app::SERIES_FIXED_CUTOFFS;
    shell().settings.view.viewMode = app::VIEW_ETALONS;
    repaint();
    host->clearInvalidations();
  }
  // Clearing before the command keeps invalidations from earlier calls out of the result.
  std::vector<Invalidation> after(int command) {
    host->clearInvalidations();
    host->command(command);
    return host->invalidations();
  }
  // The chained assignment sets each of the four redraw flags to 1.
  void flagEverything() {
    app::FrameLayout& f = shell().frame;
    f.redrawSeriesLengthList = f.redrawNoiseLevelList = f.redrawLostDataList = f.redrawButtonColumn = 1;
  }
};

// With every flag set, the results command adds one rectangle per flagged part after the result
// area and then resets the flags.
TEST_F(RepaintCommands, ResultsWithEveryFlagSet) {
  flagEverything();
  EXPECT_EQ(after(app::CM_REDRAW_RESULTS),
            (std::vector<Invalidation>{{kResultArea, true, false},
                                       {Rect{644, 10, 790, 82}, true, false},
                                       {Rect{644, 94, 790, 166}, true, false},
                                       {Rect{644, 178, 790, 250}, true, false},
                                       {Rect{646, 390, 790, 506}, true, false}}));
  const app::FrameLayout& f = shell().frame;
  // A sum of 0 shows that all four flags were reset, not just one.
  EXPECT_EQ(f.redrawSeriesLengthList + f.redrawNoiseLevelList + f.redrawLostDataList + f.redrawButtonColumn,
            0);
  // Run a second time, the command adds only the result area, because the flags were consumed by
  // the first run.
  EXPECT_EQ(after(app::CM_REDRAW_RESULTS), (std::vector<Invalidation>{{kResultArea, true, false}}));
}

// In the results view this menu item invalidates the result area without erasing and sets
// typeMoreDetails. The next results paint resets typeMoreDetails, so the redraw after that erases
// again.
TEST_F(RepaintCommands, TypeMoreDetailsDrawsOverTheOldPictureOnce) {
  shell().settings.view.viewMode = app::VIEW_RESULTS;
  shell().frame.redrawNoiseLevelList = 1;
  EXPECT_EQ(after(resources::IDM_TYPE_MORE_DETAILS),
            (std::vector<Invalidation>{{kResultArea, false, false}, {Rect{644, 94, 790, 166}, true, false}}));
  EXPECT_EQ(shell().settings.view.typeMoreDetails, 1);
  ASSERT_TRUE(host->paint());  // the results paint clears the flag
  EXPECT_EQ(shell().settings.view.typeMoreDetails, 0);
  EXPECT_EQ(after(app::CM_REDRAW_RESULTS), (std::vector<Invalidation>{{kResultArea, true, false}}));
}

// For task 1, the cells of both the current and the previous etalon are invalidated; a previous
// number of 0 adds nothing, and number 21 has no cell here. Tasks 4 and 40 add the select-all
// rectangle instead of the previous cell.
TEST_F(RepaintCommands, EtalonCellsByTask) {
  struct Case {
    std::uint16_t taskType;
    std::int32_t etalonNumber;
    std::int32_t previousEtalonNumber;
    std::vector<Invalidation> expected;
  };
  const Rect cell2{142, 19, 258, 154};
  const Rect cell6{19, 161, 135, 296};
  const Rect selectAll{646, 474, 789, 505};
  const Case cases[] = {
      {1, 2, 6, {{cell2, true, false}, {cell6, true, false}}},
      {1, 2, 0, {{cell2, true, false}}},  // no previous etalon yet
      {1, 21, 2, {{cell2, true, false}}},
      {4, 2, 6, {{cell2, true, false}, {selectAll, true, false}}},
      {40, 6, 2, {{cell6, true, false}, {selectAll, true, false}}},
  };
  // Every case sets all three inputs, so nothing carries over from the case before.
  for (const Case& c : cases) {
    shell().settings.task.taskType = c.taskType;
    shell().settings.series.etalonNumber = c.etalonNumber;
    shell().settings.view.previousEtalonNumber = c.previousEtalonNumber;
    EXPECT_EQ(after(app::CM_REDRAW_ETALON_CELLS), c.expected) << c.taskType << " " << c.etalonNumber;
  }
}

// With the button-column flag set, the selection command adds the select-all and button-column
// rectangles and resets the flag. Under TASK_DETECTION, with the flag already 0, only the result
// area is left.
TEST_F(RepaintCommands, SelectionByTaskAndFlag) {
  shell().frame.redrawButtonColumn = 1;
  EXPECT_EQ(after(app::CM_REDRAW_SELECTION),
            (std::vector<Invalidation>{{kResultArea, true, false},
                                       {Rect{646, 474, 789, 505}, true, false},
                                       {Rect{646, 390, 790, 506}, true, false}}));
  EXPECT_EQ(shell().frame.redrawButtonColumn, 0);
  shell().settings.task.taskType = app::TASK_DETECTION;
  EXPECT_EQ(after(app::CM_REDRAW_SELECTION), (std::vector<Invalidation>{{kResultArea, true, false}}));
}

// Repaint-all covers the whole 800 x 600 window and is the only command here whose third flag is
// true.
TEST_F(RepaintCommands, GraphAreaWithAndWithoutErase) {
  EXPECT_EQ(after(app::CM_REDRAW_GRAPH), (std::vector<Invalidation>{{kResultArea, true, false}}));
  EXPECT_EQ(after(app::CM_REDRAW_GRAPH_NOERASE), (std::vector<Invalidation>{{kResultArea, false, false}}));
  EXPECT_EQ(after(app::CM_REPAINT_ALL), (std::vector<Invalidation>{{Rect{0, 0, 800, 600}, true, true}}));
}

// The expected list is built from the panel's own geometry: for each of the 10 reserved rows, the
// cell at index subsetCapacity, then the selected row. The subset-row command invalidates only
// that last rectangle.
TEST_F(RepaintCommands, ReservedSubsetFramesThenTheRow) {
  const app::SubsetPanel& panel = shell().subsetPanel;
  const app::PatternTuples& tuples = shell().document.patternTuples;
  ASSERT_EQ(tuples.reservedSubsetsCapacity, 10);
  std::vector<Invalidation> expected;
  for (int i = 0; i < 10; ++i) {
    const app::ScreenRect& r = panel.possibleSubsetArrayRect[i][tuples.subsetCapacity];
    expected.push_back({Rect{r.left, r.top, r.right, r.bottom}, true, false});
  }
  const app::ScreenRect& row = panel.selectedSubsetRowRect;
  expected.push_back({Rect{row.left, row.top, row.right, row.bottom}, true, false});
  EXPECT_EQ(after(app::CM_REDRAW_RESERVED_SUBSETS), expected);
  EXPECT_EQ(after(app::CM_REDRAW_SUBSET_ROW), (std::vector<Invalidation>{expected.back()}));
}

// Calls the function directly, with a panel that has no rows. Although the capacity says 10, only
// the selected row rectangle is invalidated.
TEST(RepaintWithoutPanel, ReservedSubsetsTouchOnlyRowsThePanelHasMade) {
  app::SubsetPanel panel;  // never set up: no rows
  app::PatternTuples tuples;
  tuples.reservedSubsetsCapacity = 10;
  panel.selectedSubsetRowRect = app::ScreenRect{20, 30, 200, 50};
  // The handler answers every message with 0, so only the invalidations are recorded.
  platform::ScriptedHost host([](platform::Window&, const platform::Message&) { return std::intptr_t{0}; });
  app::redrawReservedSubsets(panel, tuples, host);
  EXPECT_EQ(host.invalidations(), (std::vector<Invalidation>{{Rect{20, 30, 200, 50}, true, false}}));
}

// Ids without a command record nothing, change neither the view mode nor the random state, and
// open no message box.
TEST_F(RepaintCommands, IdsWithoutACommandDoNothingAndOnlyTheLowWordCounts) {
  const app::Settings before = shell().settings;
  for (int id : {app::CM_NOTHING, 217, 219, 220, 225, 203, 40013, 40034, 0}) {
    EXPECT_TRUE(after(id).empty()) << id;
  }
  EXPECT_EQ(shell().settings.view.viewMode, before.view.viewMode);
  EXPECT_EQ(shell().settings.sequenceRandom.state, before.sequenceRandom.state);
  EXPECT_TRUE(host->messageBoxes().empty());
  host->clearInvalidations();
  // The high word is set and the other two arguments are arbitrary. The whole-window repaint still
  // happens, because only the low 16 bits of the id select the command.
  host->send(platform::Message::commandMessage(0x10000 | app::CM_REPAINT_ALL, 5, 77));
  EXPECT_EQ(host->invalidations(), (std::vector<Invalidation>{{Rect{0, 0, 800, 600}, true, true}}));
}

}  // namespace
