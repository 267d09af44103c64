/*
 * Drives the create-series command through scripted dialogs on a painted pipeline and checks what
 * it commits: the typed length, pulse count, etalon list and noise level in the settings and the
 * series, together with the series type, the view and the repaints. The tests also cover a cancel
 * in either dialog, a count outside its range, values beyond 16 bits and a dialog that cannot run.
 * The last test runs the parameters step alone, to see it choose the current etalon from the
 * required ones.
 */
#include "app/commands/create_series.h"

#include <gtest/gtest.h>

#include "resources/dialog_templates.h"
#include "tests/app/pipeline/pipeline_fixture.h"

namespace {

using namespace resources;
using platform::DialogScript;
using platform::Invalidation;
using platform::Rect;

class CreateSeries : public testing_support::PipelineRunTest {
 protected:
  // Joint detection on whole pulses of a given count, so that the typed sequence makes the series.
  void startForCreating() {
    startPainted();
    host->command(IDM_TASK_JOINT);
    host->command(IDM_SERIES_FIXED_WHOLE);
    // Drops the repaints caused by switching the task and the series type, so that invalidations()
    // later holds only those of the command.
    host->clearInvalidations();
  }
};

TEST_F(CreateSeries, OkInBothDialogsCommitsAndMakesTheTypedSeries) {
  startForCreating();
  // Field 1000 of the parameters dialog carries the series length. Fields 1007, 1010 and 1011 of
  // the structure dialog carry the pulse count, the etalon list and the noise level, as the
  // settings checked below show.
  host->expectDialog(DialogScript(IDD_CREATE_SERIES_PARAMS).setText(1000, "600").ok());
  host->expectDialog(DialogScript(IDD_CREATE_SERIES_STRUCTURE)
                         .setText(1007, "10")
                         .setText(1010, "3,4,5,6,7,8,9,10,11")
                         .setText(1011, "35")
                         .ok());
  // Messages before this index belong to the set-up, so commandsSince sees only the command and
  // the two that follow it.
  const std::size_t from = host->messages().size();
  host->command(IDM_CREATE_SERIES);
  ASSERT_TRUE(host->scriptDone());
  EXPECT_EQ(commandsSince(from),
            (std::vector<int>{IDM_CREATE_SERIES, app::CM_SERIES_PARAMETERS, app::CM_MAKE_SERIES}));
  EXPECT_TRUE(host->messageBoxes().empty());
  // The structure dialog showed the pending limits and the middle count.
  ASSERT_EQ(host->dialogs().size(), 2u);
  EXPECT_EQ(host->dialogs()[1].textsAtInit.at(1008), "Number of Pulses in Series (from 3 to 15)");
  // The count field opens at 9, the middle of the range 3 to 15 shown in field 1008, since (3 +
  // 15) / 2 = 9.
  EXPECT_EQ(host->dialogs()[1].textsAtInit.at(1007), "9");
  const app::Settings& s = shell().settings;
  EXPECT_EQ(s.series.requestedSeriesLength, 600u);
  EXPECT_EQ(s.series.seriesLength, 600u);
  EXPECT_EQ(s.pulses.minPulses, 3);
  EXPECT_EQ(s.pulses.maxPulses, 15);
  EXPECT_EQ(s.pulses.requestedPulses, 10);
  EXPECT_EQ(s.series.requestedNoiseLevel, 35);
  EXPECT_EQ(s.series.noiseLevel, 35);
  EXPECT_EQ(s.task.seriesType, app::SERIES_TYPED_FIXED_WHOLE);
  EXPECT_EQ(s.task.chainsMaxPulses, 15);
  EXPECT_EQ(s.view.viewMode, app::VIEW_RESULTS);
  // Nine typed entries, then the tenth of the sequence as it was.
  ASSERT_EQ(series().wImpulseQuantity, 10);
  EXPECT_EQ(series().dwSeriesSize, 600u);
  // Entries r = 0 to 8 are the typed numbers 3 to 11, each equal to r + 3.
  for (int r = 0; r < 9; ++r) EXPECT_EQ(series().lpEtalonNumbers[r], r + 3) << r;
  EXPECT_EQ(series().lpEtalonNumbers[9], 1);
  EXPECT_EQ(series().wNoiseLevel, 35);
  EXPECT_EQ(chains().wSeriesType, 16);
  EXPECT_EQ(chains().lpSeriesTypeName, nullptr);
  // Before the makers and the search, whose boxes would paint, the whole window, since from the subset panel
  // the results view is a new view (Restart included), and the result area; after the search the result
  // area and the three value lists (the lost-data frame was never placed for this series type).
  EXPECT_EQ(host->invalidations(), (std::vector<Invalidation>{{Rect{0, 0, 800, 600}, true, true},
                                                              {Rect{10, 0, 636, 589}, true, false},
                                                              {Rect{10, 0, 636, 589}, true, false},
                                                              {Rect{644, 10, 790, 82}, true, false},
                                                              {Rect{644, 94, 790, 166}, true, false},
                                                              {Rect{0, 0, 0, 0}, true, false}}));
  // The next processing of the same data uses the typed length.
  host->command(IDM_PROCESS_SAME);
  EXPECT_EQ(series().dwSeriesSize, 600u);
  EXPECT_EQ(series().wEstQuantity, 10);
}

// A cancel in the parameters dialog stops before the structure dialog: CM_SERIES_PARAMETERS runs,
// but CM_MAKE_SERIES never does.
TEST_F(CreateSeries, CancelInTheFirstDialogChangesNothing) {
  startForCreating();
  const app::Settings before = shell().settings;
  host->expectDialog(DialogScript(IDD_CREATE_SERIES_PARAMS).setText(1000, "600").cancel());
  const std::size_t from = host->messages().size();
  host->command(IDM_CREATE_SERIES);
  ASSERT_TRUE(host->scriptDone());
  EXPECT_EQ(commandsSince(from), (std::vector<int>{IDM_CREATE_SERIES, app::CM_SERIES_PARAMETERS}));
  EXPECT_EQ(host->dialogs().size(), 1u);
  EXPECT_EQ(shell().settings.series.requestedSeriesLength, before.series.requestedSeriesLength);
  EXPECT_EQ(shell().settings.pulses.requestedPulses, before.pulses.requestedPulses);
  EXPECT_EQ(shell().settings.task.seriesType, before.task.seriesType);
  EXPECT_TRUE(host->invalidations().empty());
}

// Both dialogs run, yet a cancel in the second must undo the count and keep the untyped series
// type SERIES_FIXED_WHOLE. Only the pending count changes, and it is clamped.
TEST_F(CreateSeries, CancelInTheSecondDialogRestoresTheRequestedCountAndAppliesNothing) {
  startForCreating();
  const app::Settings before = shell().settings;
  host->expectDialog(DialogScript(IDD_CREATE_SERIES_PARAMS).setText(1000, "600").ok());
  host->expectDialog(DialogScript(IDD_CREATE_SERIES_STRUCTURE).setText(1007, "99").cancel());
  host->command(IDM_CREATE_SERIES);
  ASSERT_TRUE(host->scriptDone());
  const app::Settings& s = shell().settings;
  EXPECT_EQ(s.pulses.requestedPulses, before.pulses.requestedPulses);
  EXPECT_EQ(s.pulses.pendingPulses, 9);  // clamped into the shown range whatever the answer
  EXPECT_EQ(s.series.requestedSeriesLength, before.series.requestedSeriesLength);
  EXPECT_EQ(s.series.wTmin, before.series.wTmin);
  EXPECT_EQ(s.pulses.maxPulses, before.pulses.maxPulses);
  EXPECT_EQ(s.task.seriesType, app::SERIES_FIXED_WHOLE);
  EXPECT_TRUE(host->invalidations().empty());
}

// 99 lies outside 3 to 15, so the count becomes the middle, 9, and the series is made with nine
// pulses.
TEST_F(CreateSeries, APulseCountOutsideTheRangeBecomesItsMiddle) {
  startForCreating();
  host->expectDialog(DialogScript(IDD_CREATE_SERIES_PARAMS).setText(1000, "600").ok());
  host->expectDialog(DialogScript(IDD_CREATE_SERIES_STRUCTURE).setText(1007, "99").ok());
  host->command(IDM_CREATE_SERIES);
  EXPECT_EQ(shell().settings.pulses.requestedPulses, 9);
  EXPECT_EQ(series().wImpulseQuantity, 9);
}

// 65541 = 65536 + 5 and 65538 = 65536 + 2, so keeping the low 16 bits gives the count 5 and the
// first entry 2.
TEST_F(CreateSeries, ACountAndEntriesBeyond16BitsKeepTheirLow16Bits) {
  startForCreating();
  host->expectDialog(DialogScript(IDD_CREATE_SERIES_PARAMS).setText(1000, "600").ok());
  host->expectDialog(
      DialogScript(IDD_CREATE_SERIES_STRUCTURE).setText(1007, "65541").setText(1010, "65538").ok());
  host->command(IDM_CREATE_SERIES);
  ASSERT_TRUE(host->scriptDone());
  EXPECT_EQ(shell().settings.pulses.requestedPulses, 5);
  ASSERT_EQ(series().wImpulseQuantity, 5);
  EXPECT_EQ(series().lpEtalonNumbers[0], 2);
}

TEST_F(CreateSeries, ADialogThatCannotRunCommitsNothing) {
  startForCreating();
  std::vector<std::string> failures;
  // No dialog is scripted, and the handler collects the host's failure report instead of letting
  // it fail the test; exactly one report is expected.
  host->setFailureHandler([&](const std::string& what) { failures.push_back(what); });
  shell().settings.view.dialogAccepted = 1;  // as a previous dialog left it
  const std::uint32_t length = shell().settings.series.requestedSeriesLength;
  host->command(IDM_CREATE_SERIES);
  EXPECT_EQ(failures.size(), 1u);
  // The flag left at 1 must come back as 0, so that nothing is committed as if the dialog had been
  // accepted.
  EXPECT_EQ(shell().settings.view.dialogAccepted, 0);
  EXPECT_EQ(shell().settings.series.requestedSeriesLength, length);
  EXPECT_TRUE(host->invalidations().empty());
}

// With no etalon required, the parameters step makes etalon 1 required and current and shows it in
// field 1004, even though the dialog is cancelled.
TEST_F(CreateSeries, SeriesParametersMakesARequiredEtalonCurrent) {
  startForCreating();
  shell().document.required.requiredCount = 0;
  shell().document.required.requiredFlags.fill(0);
  shell().settings.series.etalonNumber = 7;
  host->expectDialog(DialogScript(IDD_CREATE_SERIES_PARAMS).cancel());
  host->command(app::CM_SERIES_PARAMETERS);
  EXPECT_EQ(shell().document.required.requiredCount, 1);
  EXPECT_EQ(shell().document.required.requiredList[0], 1);
  EXPECT_EQ(shell().document.required.requiredFlags[0], 1);
  EXPECT_EQ(shell().document.sequences.etalonSequence[0], 1);
  EXPECT_EQ(shell().settings.series.etalonNumber, 1);
  EXPECT_EQ(host->dialogs()[0].textsAtInit.at(1004), "1");

  shell().document.required.requiredFlags.fill(0);
  // Flag index 4 stands for etalon 5, since the flags are indexed by etalon number minus one.
  shell().document.required.requiredFlags[4] = 1;
  shell().settings.series.etalonNumber = 7;
  host->expectDialog(DialogScript(IDD_CREATE_SERIES_PARAMS).cancel());
  host->command(app::CM_SERIES_PARAMETERS);
  EXPECT_EQ(shell().settings.series.etalonNumber, 5);  // the lowest required etalon
}

}  // namespace
