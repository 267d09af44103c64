/*
 * Runs the settings menu items with scripted dialogs on a painted pipeline, checking what each
 * item leaves in the document and which repaints it asks for. The required-etalons dialog is
 * checked for repairing entries, refusing a list shorter than its count, giving up with Escape and
 * making a missing list. The subset settings item is checked for the tuple it stores, and the
 * drawing settings item for having no effects beyond its dialog.
 */
#include "app/commands/settings_items.h"

#include <gtest/gtest.h>

#include "resources/dialog_templates.h"
#include "tests/app/pipeline/pipeline_fixture.h"

namespace {

using namespace resources;
using platform::DialogScript;

class SettingsItems : public testing_support::PipelineRunTest {
 protected:
  // The single repaint expected when only the graph panel changes. Its rectangle comes from the
  // frame through graphRepaintRect rather than from fixed numbers.
  std::vector<platform::Invalidation> graphAreaOnly() {
    return {platform::Invalidation{app::graphRepaintRect(shell().frame), true, false}};
  }
};

TEST_F(SettingsItems, NewPulsesRepairsEntriesAndRebuildsTheFlags) {
  startPainted();
  // Field 1014 carries the count and field 1013 the list; 40 lies above 1 to 20 and comes back as
  // 2.
  host->expectDialog(DialogScript(IDD_REQUIRED_ETALONS).setText(1014, "5").setText(1013, "3,40,7,1,9").ok());
  host->command(IDM_NEW_PULSES);
  ASSERT_TRUE(host->scriptDone());
  const app::RequiredEtalons& r = shell().document.required;
  ASSERT_EQ(r.requiredCount, 5);
  EXPECT_EQ(std::vector<std::uint16_t>(r.requiredList, r.requiredList + 5),
            (std::vector<std::uint16_t>{3, 2, 7, 1, 9}));
  std::array<std::uint16_t, 20> flags{};
  // The flags cover the 20 etalons, and etalon e is at index e - 1.
  for (int e : {1, 2, 3, 7, 9}) flags[e - 1] = 1;
  EXPECT_EQ(r.requiredFlags, flags);
  // The panel on show draws the required etalons: its area is repainted, and nothing else.
  EXPECT_EQ(host->invalidations(), graphAreaOnly());
}

// Count 5 with the list 3,4: the list is refused and the typing that follows goes into it, so that the user,
// not the program, names the etalons.
TEST_F(SettingsItems, NewPulsesTakesNoListShorterThanItsCount) {
  startPainted();
  const app::RequiredEtalons& r = shell().document.required;
  // The first Enter gives only two numbers for a count of 5, so the refusal box appears. The five
  // numbers typed next are then accepted by the second Enter.
  host->expectMessageBox();
  host->expectDialog(DialogScript(IDD_REQUIRED_ETALONS)
                         .type("5")
                         .key(platform::DialogKey::kTab)
                         .type("3,4")
                         .key(platform::DialogKey::kEnter)
                         .type("3,4,5,6,7")
                         .key(platform::DialogKey::kEnter));
  host->command(IDM_NEW_PULSES);
  ASSERT_TRUE(host->scriptDone());
  EXPECT_EQ(host->messageBoxes().at(0).text,
            "Недопустимое значение поля!\nList of Required Etalons: нужно 5 чисел, допустимо от 1 до 20");
  ASSERT_EQ(r.requiredCount, 5);
  EXPECT_EQ(std::vector<std::uint16_t>(r.requiredList, r.requiredList + 5),
            (std::vector<std::uint16_t>{3, 4, 5, 6, 7}));

  // The same refusal given up with Escape leaves the alphabet as it was.
  host->clearMessageBoxes();
  host->expectMessageBox();
  // Count 3 with the list 1,0 is refused in the same way: only two numbers are given, and 0 lies
  // below 1. Escape then closes the dialog.
  host->expectDialog(DialogScript(IDD_REQUIRED_ETALONS)
                         .type("3")
                         .key(platform::DialogKey::kTab)
                         .type("1,0")
                         .key(platform::DialogKey::kEnter)
                         .key(platform::DialogKey::kEscape));
  host->command(IDM_NEW_PULSES);
  ASSERT_TRUE(host->scriptDone());
  EXPECT_EQ(host->messageBoxes().at(0).text,
            "Недопустимое значение поля!\nList of Required Etalons: нужно 3 числа, допустимо от 1 до 20");
  ASSERT_EQ(r.requiredCount, 5);
  EXPECT_EQ(std::vector<std::uint16_t>(r.requiredList, r.requiredList + 5),
            (std::vector<std::uint16_t>{3, 4, 5, 6, 7}));
  // The cancelled dialog leaves the accepted flag at 0, and the five etalons of the first round
  // stay.
  EXPECT_EQ(shell().settings.view.dialogAccepted, 0);
}

TEST_F(SettingsItems, NewPulsesMakesAMissingListFirst) {
  startPainted();
  // With the list released, the command makes a full list of 20 before it opens the dialog, and
  // the dialog opens with 20 as its count, even though it is cancelled.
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
  // Two selected patterns are placed straight into the document. Even a cancelled dialog copies
  // them into the series' selected subset and repaints the graph area.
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

// The drawing settings dialog is only opened and accepted: no repaint and no message box follow
// it.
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
