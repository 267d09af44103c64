/*
 * Tests for the two statistics-view dialogs, the parameters form and the recognition form, which
 * edit the same `settings.statistics`. Both forms set their check boxes from the stored cases and
 * show the upper bound with five significant digits. The typed bound is parsed only when the
 * fixed-bound box is checked. It must lie between 0.001 and 1000, or a refusal keeps the form open
 * with nothing stored. Cancel puts back every setting, whatever was clicked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/dialogs/dialogs.h"
#include "tests/app/dialogs/dialog_fixture.h"

namespace {

using namespace resources;
using platform::DialogScript;

// The parameters form has five buttons in its check map and the recognition form has seven. The
// parameters form has no recognition-error or bounds-included button.
class StatisticsViewDialogs : public testing_support::DialogTest {
 protected:
  DialogScript params() const { return DialogScript(IDD_STAT_SIM_PARAMETERS); }
  DialogScript recognition() const { return DialogScript(IDD_STAT_SIM_RECOGNITION); }
  platform::DialogProcedure paramsProcedure() { return app::showStatSimParamsDlgProc(&host, settings); }
  platform::DialogProcedure recognitionProcedure() { return app::showStatSimDlgProc(&host, settings); }
};

// 1/3 is shown as "0.33333" and 0.25 as "0.25", which is five significant digits with trailing
// zeros dropped.
TEST_F(StatisticsViewDialogs, ShowTheChoicesAndTheBoundWithFiveDigits) {
  const platform::DialogRecord& shown = run(params().cancel(), paramsProcedure());
  EXPECT_EQ(shown.title, " Show Statistical Simulation parameters");
  EXPECT_EQ(shown.textsAtInit.at(IDC_UPPER_BOUND), "0.25");
  const std::map<int, bool> expected{{IDC_RESTORING_ERROR, true},
                                     {IDC_DETECTION_ERROR, false},
                                     {IDC_COMPONENTWISE, true},
                                     {IDC_SUMMARY_VIEW, false},
                                     {IDC_FIXED_UPPER_BOUND, false}};
  EXPECT_EQ(shown.checksAtInit, expected);

  settings.statistics = {2, 2, 2, 0, 1, 1.0 / 3.0};
  const platform::DialogRecord& again = run(recognition().cancel(), recognitionProcedure());
  EXPECT_EQ(again.title, "Show Statistical Simulation");
  EXPECT_EQ(again.textsAtInit.at(IDC_UPPER_BOUND), "0.33333");
  const std::map<int, bool> checked{{IDC_RESTORING_ERROR, false},   {IDC_DETECTION_ERROR, true},
                                    {IDC_RECOGNITION_ERROR, false}, {IDC_COMPONENTWISE, false},
                                    {IDC_SUMMARY_VIEW, true},       {IDC_FIXED_UPPER_BOUND, true},
                                    {IDC_BOUNDS_INCLUDED, false}};
  EXPECT_EQ(again.checksAtInit, checked);
}

// The fixed-bound box starts unchecked, so "abc" is never parsed and no message appears.
TEST_F(StatisticsViewDialogs, AnUncheckedBoundIgnoresWhatWasTyped) {
  run(params().setText(IDC_UPPER_BOUND, "abc").ok(), paramsProcedure());
  EXPECT_EQ(settings.statistics.upperBound, 0.25);
  EXPECT_EQ(settings.statistics.fixedUpperBound, 0);
  EXPECT_TRUE(host.messageBoxes().empty());
}

// The second run needs no click because the first left `fixedUpperBound` at 1. A leading blank and
// an exponent are accepted, so " 1e3" reads as 1000.
TEST_F(StatisticsViewDialogs, ACheckedBoundIsReadInDecimalNotation) {
  run(params().click(IDC_FIXED_UPPER_BOUND).setText(IDC_UPPER_BOUND, "0.5").ok(), paramsProcedure());
  EXPECT_EQ(settings.statistics.upperBound, 0.5);
  EXPECT_EQ(settings.statistics.fixedUpperBound, 1);
  run(recognition().setText(IDC_UPPER_BOUND, " 1e3").ok(), recognitionProcedure());
  EXPECT_EQ(settings.statistics.upperBound, 1000.0);
}

// Zero, junk, values just outside 0.001..1000, infinities, NaN and an overflowing 1e400 are all
// refused. Each refusal also discards the detection-error click made before it.
TEST_F(StatisticsViewDialogs, RefuseABoundTheGraphCannotUse) {
  settings.statistics.fixedUpperBound = 1;
  for (const char* bound : {"0", "abc", "0.0009", "1000.5", "inf", "nan", "1e400", "-2"}) {
    SCOPED_TRACE(bound);
    host.clearMessageBoxes();
    const app::StatisticsViewSettings before = settings.statistics;
    host.expectMessageBox();
    run(params().click(IDC_DETECTION_ERROR).setText(IDC_UPPER_BOUND, bound).ok().cancel(), paramsProcedure());
    EXPECT_EQ(
        refusalShown(" Show Statistical Simulation parameters"),
        std::string("Недопустимое значение поля!\nupper bound: ") + bound + ", допустимо от 0.001 до 1000");
    EXPECT_EQ(settings.statistics, before);
  }
  // After a refused 0, unchecking the fixed bound lets OK through. The typed 0 is dropped and 0.25
  // stays. The first 10 bytes of the message are five Cyrillic letters in UTF-8, at two bytes
  // each.
  host.clearMessageBoxes();
  host.expectMessageBox();
  run(recognition().setText(IDC_UPPER_BOUND, "0").ok().click(IDC_FIXED_UPPER_BOUND).ok(),
      recognitionProcedure());
  EXPECT_EQ(refusalShown("Show Statistical Simulation").substr(0, 10), "Недоп");
  EXPECT_EQ(settings.statistics.fixedUpperBound, 0);
  EXPECT_EQ(settings.statistics.upperBound, 0.25);
}

// The parameters form has no recognition button, so case 3 shows as restoring and survives an OK
// with no click. Clicking detection and then restoring stores 1.
TEST_F(StatisticsViewDialogs, ARecognitionHandlingCaseShowsAsRestoringAndIsKept) {
  settings.statistics.handlingCase = 3;
  const platform::DialogRecord& shown = run(params().ok(), paramsProcedure());
  EXPECT_TRUE(shown.checksAtInit.at(IDC_RESTORING_ERROR));
  EXPECT_EQ(settings.statistics.handlingCase, 3);
  const platform::DialogRecord& recognised = run(recognition().ok(), recognitionProcedure());
  EXPECT_TRUE(recognised.checksAtInit.at(IDC_RECOGNITION_ERROR));
  run(params().click(IDC_DETECTION_ERROR).click(IDC_RESTORING_ERROR).ok(), paramsProcedure());
  EXPECT_EQ(settings.statistics.handlingCase, 1);
}

// Cancel undoes the clicks and the typed bound in both forms, and the whole struct compares equal
// to its earlier copy.
TEST_F(StatisticsViewDialogs, OkStoresTheClicksAndCancelRestoresEverySetting) {
  run(recognition()
          .click(IDC_RECOGNITION_ERROR)
          .click(IDC_SUMMARY_VIEW)
          .click(IDC_BOUNDS_INCLUDED)
          .click(IDC_FIXED_UPPER_BOUND)
          .setText(IDC_UPPER_BOUND, "2.5")
          .ok(),
      recognitionProcedure());
  EXPECT_EQ(settings.statistics, (app::StatisticsViewSettings{2, 3, 2, 0, 1, 2.5}));

  const app::StatisticsViewSettings before = settings.statistics;
  run(recognition()
          .click(IDC_DETECTION_ERROR)
          .click(IDC_COMPONENTWISE)
          .click(IDC_BOUNDS_INCLUDED)
          .click(IDC_FIXED_UPPER_BOUND)
          .setText(IDC_UPPER_BOUND, "7")
          .cancel(),
      recognitionProcedure());
  EXPECT_EQ(settings.statistics, before);
  run(params().click(IDC_COMPONENTWISE).click(IDC_FIXED_UPPER_BOUND).cancel(), paramsProcedure());
  EXPECT_EQ(settings.statistics, before);
}

// A summary-view click sets both `viewCase` and `statViewMode` to 2, while a `boundsIncluded` of 7
// passes through untouched.
TEST_F(StatisticsViewDialogs, TheParametersFormLeavesBoundsIncludedAlone) {
  settings.statistics.boundsIncluded = 7;
  run(params().click(IDC_SUMMARY_VIEW).ok(), paramsProcedure());
  EXPECT_EQ(settings.statistics.boundsIncluded, 7);
  EXPECT_EQ(settings.statistics.viewCase, 2);
  EXPECT_EQ(settings.statistics.statViewMode, 2);
}

}  // namespace
