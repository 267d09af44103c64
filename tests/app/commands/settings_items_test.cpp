#include "app/commands/settings_items.h"

#include <gtest/gtest.h>

#include "resources/dialog_templates.h"
#include "tests/app/pipeline/pipeline_fixture.h"

namespace {

using namespace resources;
using platform::DialogScript;

class SettingsItems : public testing_support::PipelineRunTest {
 protected:
  std::vector<platform::Invalidation> graphAreaOnly() {
    return {platform::Invalidation{app::graphRepaintRect(shell().frame), true, false}};
  }
};

TEST_F(SettingsItems, NewPulsesRepairsEntriesAndRebuildsTheFlags) {
  startPainted();
  host->expectDialog(DialogScript(IDD_REQUIRED_ETALONS).setText(1014, "5").setText(1013, "3,40,7,1,9").ok());
  host->command(IDM_NEW_PULSES);
  ASSERT_TRUE(host->scriptDone());
  const app::RequiredEtalons& r = shell().document.required;
  ASSERT_EQ(r.requiredCount, 5);
  EXPECT_EQ(std::vector<std::uint16_t>(r.requiredList, r.requiredList + 5),
            (std::vector<std::uint16_t>{3, 2, 7, 1, 9}));
  std::array<std::uint16_t, 20> flags{};
  for (int e : {1, 2, 3, 7, 9}) flags[e - 1] = 1;
  EXPECT_EQ(r.requiredFlags, flags);
  // The panel on show draws the required etalons: its area is repainted, and nothing else.
  EXPECT_EQ(host->invalidations(), graphAreaOnly());
}

TEST_F(SettingsItems, NewPulsesMakesAMissingListFirst) {
  startPainted();
  platform::releaseAndClear(shell().document.required.requiredList);
  host->expectDialog(DialogScript(IDD_REQUIRED_ETALONS).cancel());
  host->command(IDM_NEW_PULSES);
  ASSERT_NE(shell().document.required.requiredList, nullptr);
  EXPECT_EQ(shell().document.required.requiredCount, 20);
  EXPECT_EQ(shell().document.required.requiredCapacity, 20);
  EXPECT_EQ(host->dialogs()[0].textsAtInit.at(1014), "20");
}

TEST_F(SettingsItems, SubsetSettingsStoresThePatternTupleWhateverTheAnswer) {
  startPainted();
  host->command(IDM_TASK_JOINT);
  host->clearInvalidations();  // the task's own panel and buttons
  app::PatternTuples& tuples = shell().document.patternTuples;
  tuples.selectedSubset[0] = 4;
  tuples.selectedSubset[1] = 5;
  tuples.selectedSubsetCount = 2;
  host->expectDialog(DialogScript(IDD_SUBSET_SETTINGS).cancel());
  host->command(IDM_SUBSET_SETTINGS);
  ASSERT_TRUE(host->scriptDone());
  ASSERT_EQ(series().wSelectedSubsetSize, 2);
  EXPECT_EQ(series().lpSelectedSubset[0], 4);
  EXPECT_EQ(series().lpSelectedSubset[1], 5);
  EXPECT_EQ(host->invalidations(), graphAreaOnly());
}

TEST_F(SettingsItems, DrawingSettingsOpensItsDialogOnly) {
  startPainted();
  host->expectDialog(DialogScript(IDD_DRAWING_SETTINGS).ok());
  host->command(IDM_DRAWING_SETTINGS);
  ASSERT_TRUE(host->scriptDone());
  EXPECT_EQ(host->dialogs()[0].title, "Drawing settings");
  EXPECT_TRUE(host->invalidations().empty());
  EXPECT_TRUE(host->messageBoxes().empty());
}

}  // namespace
