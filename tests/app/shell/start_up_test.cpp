/*
 * Tests window creation. A successful create must leave every default setting, the etalon table,
 * the first series, the menu checks and a zero-size edit control in place. A missing bitmap at any
 * point in the load sequence must show one fatal message box, stop further loads and release what
 * was already loaded. Further checks show that commands are dispatched by the low word of their id
 * alone.
 */
#include <gtest/gtest.h>

#include "tests/support/message_recorder.h"
#include "tests/support/shell_run.h"

namespace {

using app::ScreenRect;
using platform::Color;

class StartUp : public testing_support::ShellRun {};

TEST_F(StartUp, StartUpSetsEveryDefault) {
  // start only builds the shell; create runs the start-up itself.
  start();
  ASSERT_TRUE(host->create());
  EXPECT_TRUE(host->messageBoxes().empty());
  const app::Settings& s = shell().settings;
  const app::MainWindow& mw = shell().window;
  const app::Document& doc = shell().document;
  EXPECT_EQ(mw.hMainWnd, host);
  EXPECT_TRUE(mw.hFont.has_value());
  EXPECT_EQ(s.task.seriesType, 40);
  EXPECT_EQ(s.task.selectedTask, 2);
  EXPECT_EQ(s.task.taskType, 40);
  EXPECT_EQ(s.view.resultsView, 1);
  EXPECT_EQ(s.view.viewMode, app::VIEW_SUBSETS);
  // An ASSERT, because the loop below reads twenty entries of the list.
  ASSERT_EQ(shell().document.required.requiredCount, 20);
  EXPECT_EQ(shell().document.required.requiredCapacity, 20);
  for (int i = 0; i < 20; ++i) {
    // The list holds etalons 1 to 20 in order, each flagged as required.
    EXPECT_EQ(shell().document.required.requiredList[i], i + 1);
    EXPECT_EQ(shell().document.required.requiredFlags[i], 1);
  }
  EXPECT_EQ(s.lists.seriesLengthIndex, 3);
  EXPECT_EQ(s.lists.noiseLevelIndex, 1);
  EXPECT_EQ(s.lists.lostDataIndex, 1);
  EXPECT_EQ(s.series.requestedSeriesLength, 1200u);
  EXPECT_EQ(s.series.seriesLength, 1200u);
  EXPECT_EQ(s.series.requestedNoiseLevel, 20);
  EXPECT_EQ(s.series.noiseLevel, 20);
  EXPECT_EQ(s.series.requestedLostDataLevel, 0);
  EXPECT_EQ(s.series.lostDataLevel, 0);
  for (std::uint16_t energy : {s.series.requestedSavedEnergyCreate, s.series.pendingSavedEnergyCreate,
                               s.series.savedEnergyCreate, s.series.requestedSavedEnergyProcess,
                               s.series.pendingSavedEnergyProcess, s.series.savedEnergyProcess}) {
    EXPECT_EQ(energy, 100);
  }
  EXPECT_EQ(s.series.etalonNumber, 1);
  EXPECT_EQ(s.pulses.minPulses, 6);
  EXPECT_EQ(s.pulses.maxPulses, 30);
  EXPECT_EQ(s.pulses.requestedPulses, 18);
  EXPECT_EQ(s.pulses.seriesPulses, 14);
  // Both sizes are checked first, because the loop reads thirty entries of each sequence.
  ASSERT_EQ(doc.sequences.etalonSequenceSize, 30);
  ASSERT_EQ(doc.sequences.pendingSequenceSize, 30);
  for (int i = 0; i < 30; ++i) {
    EXPECT_EQ(doc.sequences.etalonSequence[i], 1);
    EXPECT_EQ(doc.sequences.pendingSequence[i], 1);
  }
  EXPECT_EQ(s.task.chainsMaxSize, 10);
  EXPECT_EQ(s.task.chainsMaxPulses, 30);
  ASSERT_NE(doc.lpChainsHeader, nullptr);
  // At least the task's limits; the record may be larger than they need.
  EXPECT_GE(doc.lpChainsHeader->wMaxSize, 10);
  EXPECT_GE(doc.lpChainsHeader->wMaxPulses, 30);

  // The etalon table is made.
  EXPECT_EQ(doc.etalons[0].wNumber, 1);
  EXPECT_EQ(doc.etalons[19].wSize, 20);
  ASSERT_NE(doc.etalons[10].lpData, nullptr);
  EXPECT_EQ(doc.etalons[10].lpData[0], -55);

  // The first series: 14 whole pulses of etalon 1, not noised, at the starts its generator states give.
  const engine::SeriesHeader* series = doc.lpSeriesHeader;
  ASSERT_NE(series, nullptr);
  // An ASSERT, because the loop reads fourteen entries of each array.
  ASSERT_EQ(series->wImpulseQuantity, 14);
  EXPECT_EQ(series->dwSeriesSize, 1200u);
  const std::int16_t starts[14] = {99, 160, 259, 315, 392, 445, 507, 658, 734, 854, 991, 1091, 1138, 1180};
  for (int r = 0; r < 14; ++r) {
    EXPECT_EQ(series->lpPositions[r], starts[r]) << r;
    EXPECT_EQ(series->lpEtalonNumbers[r], 1) << r;
    // Every pulse spans samples 0 to 19 of its etalon.
    EXPECT_EQ(series->lpBegins[r], 0) << r;
    EXPECT_EQ(series->lpEnds[r], 19) << r;
  }
  // An ASSERT, so one mismatch stops the loop instead of reporting up to 1200 failures.
  for (std::uint32_t i = 0; i < series->dwSeriesSize; ++i)
    ASSERT_EQ(series->lpNoisyData[i], series->lpPureData[i]);

  // Check marks on " Recognition" and " Unfixed Number of Whole Pulses Tuples " only.
  for (std::uint16_t id : resources::taskMenuGroup()) {
    EXPECT_EQ(host->isMenuItemChecked(id), id == resources::IDM_TASK_RECOGNITION) << id;
  }
  for (std::uint16_t id : resources::seriesTypeMenuGroup()) {
    EXPECT_EQ(host->isMenuItemChecked(id), id == resources::IDM_SERIES_UNFIXED_TUPLES) << id;
  }

  // The zero-size edit control.
  const platform::EditControl* edit = host->edit(app::IDC_TMIN_EDIT);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit, mw.hTminEdit);
  EXPECT_EQ(edit->text(), "Tmin Text");
  EXPECT_EQ(edit->place(), (platform::Rect{0, 0, 0, 0}));
}

TEST_F(StartUp, MissingBitmapIsFatalAndStopsTheLoading) {
  struct Case {
    int missing;
    const char* text;
    std::vector<int> requested;  // the loads up to the missing one, in order
  };
  // The loads run 103, 102, 101, 109, 108; each case removes one of them, and requested is the
  // prefix that ends at the missing id.
  const Case cases[] = {{103, "No Bitmap <ButtonStart>", {103}},
                        {102, "No Bitmap <ButtonExit>", {103, 102}},
                        {101, "No Bitmap <IDB_BITMAP1>", {103, 102, 101}},
                        {109, "No Bitmap <IDB_BITMAP5>", {103, 102, 101, 109}},
                        {108, "No Bitmap <IDB_BITMAP4>", {103, 102, 101, 109, 108}}};
  for (const Case& c : cases) {
    // Each case starts a fresh shell at 800 x 600 with only that bitmap missing.
    start({800, 600}, {c.missing});
    host->expectMessageBox();
    EXPECT_FALSE(host->create()) << c.missing;
    ASSERT_EQ(host->messageBoxes().size(), 1u) << c.missing;
    EXPECT_EQ(host->messageBoxes()[0].text, c.text);
    EXPECT_EQ(host->messageBoxCaption(0), "Fatal Error");
    EXPECT_EQ(host->messageBoxes()[0].flags, platform::kMessageOk);
    // No bitmap is requested after the one that failed.
    EXPECT_EQ(requestedBitmaps(), c.requested);
    // Nothing else of the start-up happened, and the failed window released what it had loaded.
    const app::MainWindow& mw = shell().window;
    const app::Document& doc = shell().document;
    // Whatever bitmaps were loaded before the failure have been released.
    EXPECT_FALSE(mw.hRestartBitmap || mw.hExitBitmap || mw.hNextBitmap || mw.hSelectAllBitmap);
    EXPECT_EQ(doc.etalons[0].lpData, nullptr);
    EXPECT_EQ(shell().document.required.requiredList, nullptr);
    EXPECT_EQ(host->edit(app::IDC_TMIN_EDIT), nullptr);
    EXPECT_FALSE(host->isCreated());
  }
}

TEST_F(StartUp, CommandsAreDispatchedByTheLowWordAlone) {
  startAndPaint();
  // The edit control's notifications and ids without a command do nothing.
  host->send(platform::Message::commandMessage(app::IDC_TMIN_EDIT, 0x0300, 7));
  host->command(resources::IDM_PROCESS_NEXT);
  EXPECT_FALSE(host->isDestroyed());
  // The high word is dropped: this is " Exit".
  host->send(platform::Message::commandMessage(0x10000 | resources::IDM_EXIT, 1, 5));
  EXPECT_TRUE(host->isDestroyed());
}

}  // namespace
