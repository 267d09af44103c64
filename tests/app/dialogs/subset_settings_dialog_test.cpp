/*
 * Tests for the subset-settings dialog, which shows the employment and proceeding modes as two
 * radio groups and the start position in a disabled edit. Unknown mode values show the "complete"
 * button of their group. OK stores only modes that were clicked, and Cancel restores both. Neither
 * OK nor Cancel here sets the accepted flag.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/dialogs/dialogs.h"
#include "tests/app/dialogs/dialog_fixture.h"

namespace {

using namespace resources;
using platform::DialogScript;

class SubsetSettingsDialog : public testing_support::DialogTest {
 protected:
  DialogScript script() const { return DialogScript(IDD_SUBSET_SETTINGS); }
  platform::DialogProcedure procedure() { return app::subsetSettingsDlgProc(&host, settings); }
};

// A stored pair of modes and the one button expected checked in each group.
struct Shown {
  std::uint16_t employment;
  std::uint16_t proceeding;
  int employmentButton;
  int proceedingButton;
};

TEST_F(SubsetSettingsDialog, ChecksTheButtonsOfTheSettings) {
  const std::vector<Shown> cases{
      {1, 1, IDC_SINGLE_RANDOM, IDC_PROCEEDING_COMPLETE},    {2, 2, IDC_SINGLE_FIXED, IDC_PROCEEDING_SHIFTED},
      {3, 0, IDC_MULTIPLE_RANDOM, IDC_PROCEEDING_COMPLETE},  {4, 1, IDC_COMPLETE, IDC_PROCEEDING_COMPLETE},
      {5, 7, IDC_SHIFTED_COMPLETE, IDC_PROCEEDING_COMPLETE}, {0, 2, IDC_COMPLETE, IDC_PROCEEDING_SHIFTED},
      {6, 1, IDC_COMPLETE, IDC_PROCEEDING_COMPLETE},
  };
  // Every button in the check map must be unchecked except the two expected. Employment 0 or 6 and
  // proceeding 0 or 7 fall back to the "complete" buttons.
  for (const Shown& c : cases) {
    SCOPED_TRACE(c.employment);
    settings.patternTuple.subsetEmployment = c.employment;
    settings.patternTuple.subsetProceeding = c.proceeding;
    const platform::DialogRecord& shown = run(script().cancel(), procedure());
    for (const auto& [id, checked] : shown.checksAtInit) {
      EXPECT_EQ(checked, id == c.employmentButton || id == c.proceedingButton) << id;
    }
  }
}

TEST_F(SubsetSettingsDialog, ShowsTheStartPositionInADisabledEdit) {
  settings.patternTuple.subsetInitPosition = 3;
  const platform::DialogRecord& shown = run(script().ok(), procedure());
  EXPECT_EQ(shown.textsAtInit.at(IDC_SUBSET_INIT_POSITION), "3");
  EXPECT_FALSE(shown.enabledAtEnd.at(IDC_SUBSET_INIT_POSITION));
  EXPECT_EQ(settings.patternTuple.subsetInitPosition, 3);
}

// Within a group the last click wins: single-fixed and then multiple-random store 3.
TEST_F(SubsetSettingsDialog, OkStoresTheClickedModes) {
  run(script().click(IDC_SINGLE_FIXED).click(IDC_MULTIPLE_RANDOM).click(IDC_PROCEEDING_SHIFTED).ok(),
      procedure());
  EXPECT_EQ(settings.patternTuple.subsetEmployment, 3);
  EXPECT_EQ(settings.patternTuple.subsetProceeding, 2);
  run(script().click(IDC_SHIFTED_COMPLETE).click(IDC_PROCEEDING_COMPLETE).ok(), procedure());
  EXPECT_EQ(settings.patternTuple.subsetEmployment, 5);
  EXPECT_EQ(settings.patternTuple.subsetProceeding, 1);
}

// An OK with no clicks keeps the unknown 9 rather than the 4 of the button shown, and
// `dialogAccepted` stays 0.
TEST_F(SubsetSettingsDialog, CancelAfterClicksRestoresBothModes) {
  settings.patternTuple.subsetEmployment = 9;  // kept as found, though it shows as "Complete "
  const app::PatternTupleSettings before = settings.patternTuple;
  run(script().click(IDC_SINGLE_RANDOM).click(IDC_PROCEEDING_SHIFTED).cancel(), procedure());
  EXPECT_EQ(settings.patternTuple, before);
  run(script().ok(), procedure());
  EXPECT_EQ(settings.patternTuple, before);
  EXPECT_EQ(settings.view.dialogAccepted, 0);
}

}  // namespace
