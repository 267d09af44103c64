/*
 * Checks the menu command table against the main menu tree, then drives menu items through a
 * started, painted shell. The checks cover which items in the task and series-type groups carry
 * the mark, the task and series settings each item derives, the required etalon list, the commands
 * sent after each item and the rectangles invalidated. Each looped case calls startPainted first,
 * so it does not inherit the previous case's state. Messages are read from a count recorded just
 * before the command under test.
 */
#include "app/shell/menu_commands.h"

#include <gtest/gtest.h>

#include <set>

#include "app/commands/task_items.h"
#include "app/pipeline/pipeline.h"
#include "tests/app/pipeline/pipeline_fixture.h"

namespace {

using namespace resources;
using platform::Invalidation;
using platform::Rect;

// Walks the menu tree depth-first and keeps pointers to command items at every level, so the
// pointers stay valid only while the tree passed in lives.
void collectCommandItems(const std::vector<platform::MenuItem>& items,
                         std::vector<const platform::MenuItem*>& out) {
  for (const platform::MenuItem& item : items) {
    if (item.kind == platform::MenuItem::Kind::kCommand) out.push_back(&item);
    collectCommandItems(item.children, out);
  }
}

// Every table id must be unique and lie within the menu command range, and a table entry for a
// menu item must carry that item's caption. Menu items without an entry are skipped, and id 40013
// must find no entry.
TEST(MenuCommandTable, OneEntryPerItemWithTheItemsCaption) {
  const platform::MenuTree menu = mainMenu();
  std::vector<const platform::MenuItem*> items;
  collectCommandItems(menu, items);
  std::set<int> ids;
  for (const app::MenuCommand& command : app::menuCommands) {
    EXPECT_TRUE(ids.insert(command.id).second) << command.id;
    EXPECT_GE(command.id, kFirstMenuCommand);
    EXPECT_LE(command.id, kLastMenuCommand);
  }
  // The two dialog items that come with the dialogs are the only menu items without a command yet.
  for (const platform::MenuItem* item : items) {
    const app::MenuCommand* command = app::findMenuCommand(item->id);
    if (command == nullptr) continue;
    EXPECT_EQ(command->caption, item->text) << item->id;
  }
  EXPECT_EQ(app::findMenuCommand(40013), nullptr);
}

class MenuItems : public testing_support::PipelineRunTest {
 protected:
  // Returns the checked ids of the group in group order, so a group with exactly one mark compares
  // equal to a one-element vector.
  std::vector<int> checkedOf(std::span<const std::uint16_t> group) const {
    std::vector<int> checked;
    for (std::uint16_t id : group) {
      if (host->isMenuItemChecked(id)) checked.push_back(id);
    }
    return checked;
  }
};

// With etalon 3 current and statistics shown, each pair of a series item and a task item sets the
// selected task and the effective task type. Detection on fixed cut-offs reduces the required list
// to etalon 3 alone, which is flag index 2. Only series processing sends a follow-up command and
// switches the results view.
TEST_F(MenuItems, TaskItemsMoveTheirMarkAndDeriveTheEffectiveTask) {
  struct Case {
    std::uint16_t seriesItem;
    std::uint16_t taskItem;
    std::uint16_t selectedTask;
    std::uint16_t taskType;
    std::uint16_t requiredCount;  // after the item
  };
  const Case cases[] = {
      {IDM_SERIES_UNFIXED_TUPLES, IDM_TASK_DETECTION, 1, 36, 20},  // tuple detection keeps the list
      {IDM_SERIES_FIXED_CUTOFFS, IDM_TASK_DETECTION, 1, 1, 1},  // detection reduces it to the current etalon
      {IDM_SERIES_FIXED_TUPLES, IDM_TASK_RECOGNITION, 2, 40, 20},
      {IDM_SERIES_UNFIXED_WHOLE, IDM_TASK_RECOGNITION, 2, 2, 20},
      {IDM_SERIES_FIXED_TUPLES, IDM_TASK_JOINT, 4, 4, 20},
      {IDM_SERIES_FIXED_WHOLE, IDM_TASK_SERIES_PROCESSING, 64, 64, 20},
  };
  for (const Case& c : cases) {
    startPainted();
    shell().settings.series.etalonNumber = 3;
    shell().settings.view.resultsView = app::RESULTS_STATISTICS;
    host->command(c.seriesItem);
    // Clearing invalidations and recording the message count after the series item leaves the
    // checks below seeing only what the task item did.
    host->clearInvalidations();
    const std::size_t from = host->messages().size();
    host->command(c.taskItem);
    EXPECT_EQ(shell().settings.task.selectedTask, c.selectedTask);
    EXPECT_EQ(shell().settings.task.taskType, c.taskType);
    EXPECT_EQ(checkedOf(taskMenuGroup()), std::vector<int>{c.taskItem});
    EXPECT_EQ(checkedOf(seriesTypeMenuGroup()), std::vector<int>{c.seriesItem});
    ASSERT_EQ(shell().document.required.requiredCount, c.requiredCount);
    if (c.requiredCount == 1) {
      EXPECT_EQ(shell().document.required.requiredList[0], 3);
      EXPECT_EQ(app::requiredFlagCount(shell().document.required), 1);
      EXPECT_EQ(shell().document.required.requiredFlags[2], 1);
    }
    const bool seriesProcessing = c.selectedTask == app::TASK_SERIES_PROCESSING;
    const std::vector<int> sent =
        seriesProcessing ? std::vector<int>{c.taskItem, app::CM_NOTHING} : std::vector<int>{c.taskItem};
    EXPECT_EQ(commandsSince(from), sent);
    EXPECT_EQ(shell().settings.view.resultsView,
              seriesProcessing ? app::RESULTS_PROCESSING : app::RESULTS_STATISTICS);
    // The start-up panel is that of tuple recognition: another task draws another panel, with other
    // buttons, over the whole window.
    const std::vector<Invalidation> repainted =
        c.taskType == app::TASK_TUPLE_RECOGNITION
            ? std::vector<Invalidation>{}
            : std::vector<Invalidation>{{Rect{0, 0, 800, 600}, true, true}};
    // Only the tuple-recognition type expects no invalidation. Every other type expects exactly
    // one, covering the whole 800 by 600 window with both flags set.
    EXPECT_EQ(host->invalidations(), repainted);
    // A noise level still at 0 shows that no task item made or processed a series.
    EXPECT_EQ(series().wNoiseLevel, 0);  // nothing made or processed
  }
}

// Once the list is released and its capacity zeroed, detection has no list to reduce: the count
// becomes 0 and the list stays null. The next Process Next then shows the kNoRequiredEtalons box.
TEST_F(MenuItems, DetectionWithoutARequiredListTouchesNoList) {
  startPainted();
  host->command(IDM_SERIES_FIXED_CUTOFFS);
  platform::releaseAndClear(shell().document.required.requiredList);  // as after a failed allocation
  shell().document.required.requiredCapacity = 0;
  host->command(IDM_TASK_DETECTION);
  EXPECT_EQ(shell().document.required.requiredCount, 0);
  EXPECT_EQ(shell().document.required.requiredList, nullptr);
  host->expectMessageBox();
  host->command(IDM_PROCESS_NEXT);
  EXPECT_EQ(host->messageBoxes().back().text, app::kNoRequiredEtalons);
}

// Each series-type item starts from lost data at 25 and all six saved energies at 75. Every type
// except the two cut-off types resets the lost-data pick to index 1, the level to 0 and the
// energies to 100, and the table's lostDataReset flag must agree. The task type and the
// recognition mark stay unchanged throughout.
TEST_F(MenuItems, SeriesTypeItemsMoveTheirMarkAndResetTheLostDataForWholePulses) {
  for (const app::SeriesTypeItem& item : app::seriesTypeItems) {
    startPainted();
    app::SeriesParameters& p = shell().settings.series;
    shell().settings.lists.lostDataIndex = 2;
    p.requestedLostDataLevel = p.lostDataLevel = 25;
    p.requestedSavedEnergyCreate = p.pendingSavedEnergyCreate = p.savedEnergyCreate = 75;
    p.requestedSavedEnergyProcess = p.pendingSavedEnergyProcess = p.savedEnergyProcess = 75;
    const std::uint16_t taskType = shell().settings.task.taskType;
    host->command(item.id);
    EXPECT_EQ(shell().settings.task.seriesType, item.seriesType);
    EXPECT_EQ(shell().settings.task.taskType, taskType);
    EXPECT_EQ(checkedOf(seriesTypeMenuGroup()), std::vector<int>{item.id});
    EXPECT_EQ(checkedOf(taskMenuGroup()), std::vector<int>{IDM_TASK_RECOGNITION});
    const bool reset =
        item.seriesType != app::SERIES_FIXED_CUTOFFS && item.seriesType != app::SERIES_UNFIXED_CUTOFFS;
    EXPECT_EQ(item.lostDataReset, reset);
    EXPECT_EQ(shell().settings.lists.lostDataIndex, reset ? 1 : 2);
    EXPECT_EQ(p.requestedLostDataLevel, reset ? 0 : 25);
    EXPECT_EQ(p.lostDataLevel, reset ? 0 : 25);
    for (std::uint16_t e :
         {p.requestedSavedEnergyCreate, p.pendingSavedEnergyCreate, p.savedEnergyCreate,
          p.requestedSavedEnergyProcess, p.pendingSavedEnergyProcess, p.savedEnergyProcess}) {
      EXPECT_EQ(e, reset ? 100 : 75);
    }
    // The cut-off types bring the lost-data list: the value-list column down to its frame, caption included.
    const std::vector<Invalidation> repainted =
        reset ? std::vector<Invalidation>{}
              : std::vector<Invalidation>{{Rect{635, 0, 800, 252}, true, false}};
    EXPECT_EQ(host->invalidations(), repainted);
  }
}

// Case and repeat items set the series type and the task for the run without moving either menu
// mark, then send Process Next. Afterwards the view shows results and the chains record the same
// task and series type. Repeat items keep the series type set beforehand, expected as 2, while
// Fixed case and Unfixed case set 1 and 4.
TEST_F(MenuItems, CaseAndRepeatItemsRunThePipelineWithoutMovingMarks) {
  struct Case {
    std::uint16_t item;
    std::uint16_t seriesType;
    std::uint16_t selectedTask;
    std::uint16_t taskType;
  };
  const Case cases[] = {
      {IDM_FIXED_CASE, 1, 2, 2},       {IDM_UNFIXED_CASE, 4, 2, 2},
      {IDM_REPEAT_DETECTION, 2, 1, 1}, {IDM_REPEAT_RECOGNITION, 2, 2, 2},
      {IDM_REPEAT_JOINT, 2, 4, 4},     {IDM_REPEAT_SERIES_PROCESSING, 2, 64, 64},
  };
  for (const Case& c : cases) {
    startPainted();
    const bool repeat = c.item != IDM_FIXED_CASE && c.item != IDM_UNFIXED_CASE;
    if (repeat) shell().settings.task.seriesType = app::SERIES_FIXED_CUTOFFS;
    shell().settings.view.resultsView = app::RESULTS_STATISTICS;
    const std::size_t from = host->messages().size();
    host->command(c.item);
    EXPECT_EQ(commandsSince(from), (std::vector<int>{c.item, app::CM_PROCESS_NEXT}));
    EXPECT_EQ(shell().settings.task.seriesType, c.seriesType);
    EXPECT_EQ(shell().settings.task.selectedTask, c.selectedTask);
    EXPECT_EQ(shell().settings.task.taskType, c.taskType);
    EXPECT_EQ(checkedOf(taskMenuGroup()), std::vector<int>{IDM_TASK_RECOGNITION});
    EXPECT_EQ(checkedOf(seriesTypeMenuGroup()), std::vector<int>{IDM_SERIES_UNFIXED_TUPLES});
    EXPECT_EQ(shell().document.required.requiredCount, 20);  // Repeat Detection keeps the whole list
    EXPECT_EQ(shell().settings.view.viewMode, app::VIEW_RESULTS);
    EXPECT_EQ(shell().settings.view.resultsView, app::RESULTS_PROCESSING);
    EXPECT_EQ(chains().wTaskType, c.taskType);
    EXPECT_EQ(chains().wSeriesType, c.seriesType);
  }
}

// Both items send CM_PROCESS after themselves. More details leaves the statistics results view,
// while Process same switches it to processing.
TEST_F(MenuItems, MoreDetailsLeavesTheResultsViewToTheProcessingStage) {
  // Without a series the processing stage does nothing, so only what the item itself sets is seen.
  for (const auto& [item, resultsView] : {std::pair{IDM_MORE_DETAILS, app::RESULTS_STATISTICS},
                                          std::pair{IDM_PROCESS_SAME, app::RESULTS_PROCESSING}}) {
    startPainted();
    // The header is freed and the pointer nulled, so the shell keeps no dangling header and the
    // processing stage finds no series.
    engine::freeSeriesHeader(nullptr, shell().document.lpSeriesHeader);
    shell().document.lpSeriesHeader = nullptr;
    shell().settings.view.resultsView = app::RESULTS_STATISTICS;
    const std::size_t from = host->messages().size();
    host->command(item);
    EXPECT_EQ(commandsSince(from), (std::vector<int>{item, app::CM_PROCESS}));
    EXPECT_EQ(shell().settings.view.resultsView, resultsView) << item;
  }
}

// Starting from the results view, the item switches to subsets. The expected invalidations are
// compared in order, flags included.
TEST_F(MenuItems, SelectSetOfPulsesShowsTheSubsetPanel) {
  startPainted();
  shell().settings.view.viewMode = app::VIEW_RESULTS;
  host->command(IDM_SELECT_PULSES);
  EXPECT_EQ(shell().settings.view.viewMode, app::VIEW_SUBSETS);
  // The graph area, then the whole window for the texts the results leave beside it.
  EXPECT_EQ(host->invalidations(), (std::vector<Invalidation>{{Rect{10, 0, 636, 589}, true, false},
                                                              {Rect{0, 0, 800, 600}, true, true}}));
}

// Before any simulation or extra series exists, these two items send nothing after themselves.
// They leave invalidations, boxes, dialogs, save requests and both view settings untouched.
TEST_F(MenuItems, ElseCreateSeriesAndShowingASimulationBeforeAnyDoNothing) {
  startPainted();
  const app::Settings before = shell().settings;
  for (int id : {IDM_SHOW_STATISTICAL_SIMULATION, IDM_ELSE_CREATE_SERIES}) {
    const std::size_t from = host->messages().size();
    host->command(id);
    EXPECT_EQ(commandsSince(from), std::vector<int>{id});
  }
  EXPECT_TRUE(host->invalidations().empty());
  EXPECT_TRUE(host->messageBoxes().empty());
  EXPECT_TRUE(host->dialogs().empty());
  EXPECT_TRUE(host->saveRequests().empty());
  EXPECT_EQ(shell().settings.view.viewMode, before.view.viewMode);
  EXPECT_EQ(shell().settings.view.resultsView, before.view.resultsView);
}

// The view item redraws through CM_REDRAW_GRAPH and fills the parameters header. The save dialog
// is scripted to return no name, so exactly one request is made and no box follows.
TEST_F(MenuItems, ViewSeriesParametersOpensThePanelAndSaveImageAsksForAName) {
  startPainted();
  std::size_t from = host->messages().size();
  host->command(IDM_VIEW_SERIES_PARAMETERS);
  EXPECT_EQ(commandsSince(from), (std::vector<int>{IDM_VIEW_SERIES_PARAMETERS, app::CM_REDRAW_GRAPH}));
  EXPECT_EQ(shell().settings.view.viewMode, app::VIEW_SERIES_PARAMS);
  EXPECT_NE(shell().lpParamsHeader, nullptr);

  host->expectSaveDialog(std::nullopt);
  from = host->messages().size();
  host->command(IDM_SAVE_IMAGE);
  EXPECT_EQ(commandsSince(from), std::vector<int>{IDM_SAVE_IMAGE});
  ASSERT_EQ(host->saveRequests().size(), 1u);
  EXPECT_EQ(host->saveRequests()[0].title, "Snapshot File Name");
  EXPECT_TRUE(host->messageBoxes().empty());  // cancelled: nothing written, nothing said
}

// The menu Exit and CM_EXIT both destroy the window with exit code 0, each starting from a freshly
// painted shell.
TEST_F(MenuItems, ExitAndTheExitCommandCloseTheWindow) {
  for (int id : {static_cast<int>(IDM_EXIT), app::CM_EXIT}) {
    startPainted();
    host->command(id);
    EXPECT_TRUE(host->isDestroyed()) << id;
    EXPECT_EQ(host->exitCode(), 0);
  }
}

}  // namespace
