// Two shells side by side, each with its own window: what one shell keeps never changes with the other.
#include <gtest/gtest.h>

#include "tests/support/generator_states.h"
#include "tests/support/shell_run.h"

namespace {

using testing_support::ScriptedShell;

TEST(TwoShells, SettingsRecordsAndViewStateBelongToTheirOwnShell) {
  testing_support::resetEngineState();
  const std::int64_t live = platform::liveAllocations();
  {
    ScriptedShell first({800, 600});
    ScriptedShell second({1024, 700});
    ASSERT_TRUE(first.host->create());
    ASSERT_TRUE(first.host->paint());
    const std::uint16_t seedAfterFirst = engine::engineState().seeds.seedPositions;
    ASSERT_TRUE(second.host->create());
    ASSERT_TRUE(second.host->paint());
    app::Shell& a = *first.shell;
    app::Shell& b = *second.shell;

    // Each has its own records, its own window and the layout of its own size.
    EXPECT_EQ(a.window.hMainWnd, first.host.get());
    EXPECT_EQ(b.window.hMainWnd, second.host.get());
    EXPECT_NE(a.document.lpSeriesHeader, b.document.lpSeriesHeader);
    EXPECT_NE(a.document.required.requiredList, b.document.required.requiredList);
    EXPECT_NE(a.document.patternTuples.selectedSubset, b.document.patternTuples.selectedSubset);
    EXPECT_EQ(a.frame.buttons.exitButtonRect, (app::ScreenRect{646, 558, 789, 589}));
    EXPECT_EQ(b.frame.buttons.exitButtonRect, (app::ScreenRect{870, 658, 1013, 689}));
    // The generator states are the process's one state: the second start-up continued the first one's draws,
    // so its first series is another one.
    EXPECT_NE(engine::engineState().seeds.seedPositions, seedAfterFirst);
    EXPECT_NE(a.document.lpSeriesHeader->lpPositions[0], b.document.lpSeriesHeader->lpPositions[0]);

    // Changing one shell's settings and repainting it leaves the other as it was.
    const app::FrameLayout bFrame = b.frame;
    a.settings.view.viewMode = app::VIEW_ETALONS;
    a.settings.task.taskType = app::TASK_JOINT_DETECTION;
    a.settings.lists.noiseLevelIndex = 3;
    a.document.required.requiredFlags.fill(0);
    first.host->invalidateAll(true);
    ASSERT_TRUE(first.host->paint());
    EXPECT_EQ(a.frame.selectAllShown, 1);
    EXPECT_EQ(b.settings.view.viewMode, app::VIEW_SUBSETS);
    EXPECT_EQ(b.settings.task.taskType, app::TASK_TUPLE_RECOGNITION);
    EXPECT_EQ(b.settings.lists.noiseLevelIndex, 1);
    EXPECT_EQ(b.document.required.requiredFlags[5], 1);
    EXPECT_EQ(b.frame.buttons.selectAllButtonRect, bFrame.buttons.selectAllButtonRect);
    EXPECT_EQ(b.frame.buttons.restartButtonRect, bFrame.buttons.restartButtonRect);

    // Closing one window releases its shell's records only.
    first.host->close();
    EXPECT_EQ(a.document.lpSeriesHeader, nullptr);
    EXPECT_EQ(a.document.patternTuples.selectedSubset, nullptr);
    ASSERT_NE(b.document.lpSeriesHeader, nullptr);
    EXPECT_EQ(b.document.lpSeriesHeader->dwSeriesSize, 1200u);
    EXPECT_NE(b.document.patternTuples.selectedSubset, nullptr);
    second.host->invalidateAll(true);
    ASSERT_TRUE(second.host->paint());
    EXPECT_EQ(second.host->surface().pixel(500, b.frame.graphAreaRect().bottom - 3),
              platform::rgb(235, 240, 225));
  }
  EXPECT_EQ(platform::liveAllocations(), live);
}

}  // namespace
