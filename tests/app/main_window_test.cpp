/*
 * Drives the main window procedure through a scripted host with the real menu and button pictures.
 * It checks start-up defaults, fatal bitmap failures, shutdown and its release order, command
 * dispatch, the painted layout and the pixels of each view. The fixture resets the shell and
 * engine state before each test and, after destroying the host, requires the live allocation count
 * to be back at its starting value, so every test also checks that nothing leaks. Tests change
 * settings directly and then call repaint, which makes the next paint recompute the layout from
 * them; paintLayout and subsetPanel keep the results for inspection.
 */
#include "app/main_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/paint_layout.h"
#include "app/subset_panel.h"
#include "engine/engine_state.h"
#include "platform/scripted_host.h"
#include "resources/button_pictures.h"
#include "resources/main_menu.h"
#include "tests/support/message_recorder.h"

namespace {

using app::ScreenRect;
using platform::Color;

// A program run on the scripted host: the shell's and the engine's state start as at program start, and
// every block the run allocates is released by the end of it.
class MainWindowRun : public ::testing::Test {
 protected:
  // Both global states are reset first so values left by an earlier test cannot carry over; the
  // allocation count is taken afterwards as the baseline TearDown compares with.
  void SetUp() override {
    app::resetShellState();
    engine::engineState() = engine::EngineState{};
    live = platform::liveAllocations();
  }
  // The host is closed and freed before the count is compared, since destroying the window is what
  // releases its blocks.
  void TearDown() override {
    if (host && host->isCreated()) host->close();
    host.reset();
    EXPECT_EQ(platform::liveAllocations(), live);
    app::resetShellState();
  }
  // Each call makes a fresh host. The loader records every bitmap id asked for, in order, and
  // returns nothing for ids in missing, which lets a test stop start-up at a chosen picture.
  platform::ScriptedHost& start(platform::Size size = {800, 600}, std::set<int> missing = {}) {
    host = std::make_unique<platform::ScriptedHost>(app::mainWindowProc, size);
    host->setMenu(resources::mainMenu());
    requestedBitmaps.clear();
    host->setBitmaps([this, missing](int id) -> std::optional<platform::Surface> {
      requestedBitmaps.push_back(id);
      if (missing.count(id) != 0) return std::nullopt;
      return resources::buttonPicture(id);
    });
    return *host;
  }
  // Both create and the first paint must succeed; the first paint of the start-up view is what
  // builds the subset panel.
  platform::ScriptedHost& startAndPaint(platform::Size size = {800, 600}) {
    start(size);
    EXPECT_TRUE(host->create());
    EXPECT_TRUE(host->paint());
    return *host;
  }
  // Marks the whole client for repainting before painting, so the layout and pixels follow any
  // settings changed since the last paint.
  void repaint() {
    host->invalidateAll(true);
    host->paint();
  }
  Color at(int x, int y) const { return host->surface().pixel(x, y); }

  std::unique_ptr<platform::ScriptedHost> host;
  std::vector<int> requestedBitmaps;
  std::int64_t live = 0;
};

TEST_F(MainWindowRun, StartUpSetsEveryDefault) {
  start();
  ASSERT_TRUE(host->create());
  EXPECT_TRUE(host->messageBoxes().empty());
  const app::Settings& s = app::settings();
  const app::MainWindow& mw = app::mainWindow();
  // Once created, the window globals point at this host, and the font exists.
  EXPECT_EQ(mw.hMainWnd, host.get());
  EXPECT_TRUE(mw.hFont.has_value());
  // Task type and series type both start at 40, the case in which only two value lists are shown.
  EXPECT_EQ(s.task.seriesType, 40);
  EXPECT_EQ(s.task.selectedTask, 2);
  EXPECT_EQ(s.task.taskType, 40);
  EXPECT_EQ(s.view.resultsView, 1);
  EXPECT_EQ(s.view.viewMode, app::VIEW_SUBSETS);
  // All 20 etalons start as required, listed as 1 to 20 and each flagged.
  ASSERT_EQ(s.required.requiredCount, 20);
  EXPECT_EQ(s.required.requiredCapacity, 20);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(s.required.requiredList[i], i + 1);
    EXPECT_EQ(s.required.requiredFlags[i], 1);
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
  // The first series holds 14 pulses although 18 are requested; the table of starts below has one
  // entry for each of them.
  EXPECT_EQ(s.pulses.seriesPulses, 14);
  ASSERT_EQ(s.pulses.etalonSequenceSize, 30);
  ASSERT_EQ(s.pulses.pendingSequenceSize, 30);
  for (int i = 0; i < 30; ++i) {
    EXPECT_EQ(s.pulses.etalonSequence[i], 1);
    EXPECT_EQ(s.pulses.pendingSequence[i], 1);
  }
  EXPECT_EQ(s.task.chainsMaxSize, 10);
  EXPECT_EQ(s.task.chainsMaxPulses, 30);
  // The chain record is checked only for being at least as large as the settings ask.
  ASSERT_NE(mw.lpChainsHeader, nullptr);
  EXPECT_GE(mw.lpChainsHeader->wMaxSize, 10);
  EXPECT_GE(mw.lpChainsHeader->wMaxPulses, 30);

  // The etalon table is made.
  EXPECT_EQ(mw.etalons[0].wNumber, 1);
  EXPECT_EQ(mw.etalons[19].wSize, 20);
  ASSERT_NE(mw.etalons[10].lpData, nullptr);
  EXPECT_EQ(mw.etalons[10].lpData[0], -55);

  // The first series: 14 whole pulses of etalon 1, not noised, at the starts its generator states give.
  const engine::SeriesHeader* series = mw.lpSeriesHeader;
  ASSERT_NE(series, nullptr);
  ASSERT_EQ(series->wImpulseQuantity, 14);
  EXPECT_EQ(series->dwSeriesSize, 1200u);
  // Each pulse spans samples 0 to 19 of etalon 1. These starts come from the series generator, so
  // any change in how series are generated moves them.
  const std::int16_t starts[14] = {99, 160, 259, 315, 392, 445, 507, 658, 734, 854, 991, 1091, 1138, 1180};
  for (int r = 0; r < 14; ++r) {
    EXPECT_EQ(series->lpPositions[r], starts[r]) << r;
    EXPECT_EQ(series->lpEtalonNumbers[r], 1) << r;
    EXPECT_EQ(series->lpBegins[r], 0) << r;
    EXPECT_EQ(series->lpEnds[r], 19) << r;
  }
  // The first series is checked to carry no noise at all, even with a noise level of 20.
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
  // The edit control sits at the origin with no size, so it never shows.
  EXPECT_EQ(edit->place(), (platform::Rect{0, 0, 0, 0}));
}

// Pictures load in the order 103, 102, 101, 109, 108. The first missing one ends start-up with a
// fatal message box, and no later picture is requested.
TEST_F(MainWindowRun, MissingBitmapIsFatalAndStopsTheLoading) {
  struct Case {
    int missing;
    const char* text;
    std::vector<int> requested;  // the loads up to the missing one, in order
  };
  const Case cases[] = {{103, "No Bitmap <ButtonStart>", {103}},
                        {102, "No Bitmap <ButtonExit>", {103, 102}},
                        {101, "No Bitmap <IDB_BITMAP1>", {103, 102, 101}},
                        {109, "No Bitmap <IDB_BITMAP5>", {103, 102, 101, 109}},
                        {108, "No Bitmap <IDB_BITMAP4>", {103, 102, 101, 109, 108}}};
  for (const Case& c : cases) {
    // SetUp runs once for the whole loop, so each case resets the shell state itself.
    app::resetShellState();
    start({800, 600}, {c.missing});
    host->expectMessageBox();
    EXPECT_FALSE(host->create()) << c.missing;
    ASSERT_EQ(host->messageBoxes().size(), 1u) << c.missing;
    EXPECT_EQ(host->messageBoxes()[0].text, c.text);
    EXPECT_EQ(host->messageBoxCaption(0), "Fatal Error");
    EXPECT_EQ(host->messageBoxes()[0].flags, platform::kMessageOk);
    EXPECT_EQ(requestedBitmaps, c.requested);
    // Nothing else of the start-up happened, and the failed window released what it had loaded.
    const app::MainWindow& mw = app::mainWindow();
    // Even the pictures loaded before the missing one must be gone.
    EXPECT_FALSE(mw.hRestartBitmap || mw.hExitBitmap || mw.hNextBitmap || mw.hSelectAllBitmap);
    EXPECT_EQ(mw.etalons[0].lpData, nullptr);
    EXPECT_EQ(app::settings().required.requiredList, nullptr);
    EXPECT_EQ(host->edit(app::IDC_TMIN_EDIT), nullptr);
    EXPECT_FALSE(host->isCreated());
    host.reset();
  }
  // With no host left, TearDown only compares the allocation count.
  app::resetShellState();
}

TEST_F(MainWindowRun, ShutdownReleasesEverythingAndEndsTheLoopWithZero) {
  startAndPaint();
  ASSERT_NE(app::subsetPanel().selectedSubset, nullptr);  // made by the first paint of view 9
  // Start-up must hold blocks; otherwise the final equality with the baseline would prove nothing.
  EXPECT_GT(platform::liveAllocations(), live);
  // Exit destroys the window and ends the message loop with code 0. Every owner pointer and count
  // is then back to null or zero.
  host->command(resources::IDM_EXIT);
  EXPECT_TRUE(host->isDestroyed());
  ASSERT_TRUE(host->exitCode().has_value());
  EXPECT_EQ(*host->exitCode(), 0);
  const app::MainWindow& mw = app::mainWindow();
  const app::Settings& s = app::settings();
  const app::SubsetPanel& panel = app::subsetPanel();
  EXPECT_FALSE(mw.hRestartBitmap || mw.hExitBitmap || mw.hNextBitmap || mw.hSelectAllBitmap ||
               mw.hUnselectAllBitmap);
  EXPECT_FALSE(mw.hFont.has_value());
  for (const engine::PulseHeader& etalon : mw.etalons) EXPECT_EQ(etalon.lpData, nullptr);
  EXPECT_EQ(s.required.requiredList, nullptr);
  EXPECT_EQ(s.required.requiredCount, 0);
  EXPECT_EQ(s.pulses.etalonSequence, nullptr);
  EXPECT_EQ(s.pulses.etalonSequenceSize, 0);
  EXPECT_EQ(s.pulses.pendingSequence, nullptr);
  EXPECT_EQ(s.pulses.pendingSequenceSize, 0);
  EXPECT_EQ(mw.lpSeriesHeader, nullptr);
  EXPECT_EQ(mw.lpChainsHeader, nullptr);
  // The subset panel's arrays are released too, and its capacity and reserved count return to
  // zero.
  EXPECT_EQ(panel.ButtonsWhileSelectedSubsetRect, nullptr);
  EXPECT_EQ(panel.possibleSubsetRect, nullptr);
  EXPECT_EQ(panel.selectedSubset, nullptr);
  EXPECT_EQ(panel.selectedSubsetArray, nullptr);
  EXPECT_EQ(panel.possibleSubsetArrayRect, nullptr);
  EXPECT_EQ(panel.selectedSubsetArraySize, nullptr);
  EXPECT_EQ(panel.subsetCapacity, 0);
  EXPECT_EQ(panel.reservedSubsetsCount, 0);
  EXPECT_EQ(platform::liveAllocations(), live);
}

// The records go back in the order of window destruction: etalon samples, required list, the two
// sequences, series record, chain record, subset-panel arrays.
TEST_F(MainWindowRun, ShutdownReleasesTheRecordsInItsOrder) {
  startAndPaint();
  const app::MainWindow& mw = app::mainWindow();
  const app::Settings& s = app::settings();
  const app::SubsetPanel& panel = app::subsetPanel();
  // The blocks are named before shutdown while their pointers are still valid; only these are
  // traced, and any other release is ignored.
  const std::vector<std::pair<const void*, std::string>> named = {
      {mw.etalons[0].lpData, "etalon 1"},
      {mw.etalons[19].lpData, "etalon 20"},
      {s.required.requiredList, "required list"},
      {s.pulses.etalonSequence, "sequence"},
      {s.pulses.pendingSequence, "pending sequence"},
      {mw.lpSeriesHeader, "series record"},
      {mw.lpChainsHeader, "chain record"},
      {panel.selectedSubset, "selected subset"},
  };
  for (const auto& [block, name] : named) ASSERT_NE(block, nullptr) << name;
  struct Trace {
    const std::vector<std::pair<const void*, std::string>>* named;
    std::vector<std::string> order;
  } trace{&named, {}};
  // The observer is a captureless lambda, so the trace reaches it through the context pointer.
  platform::setReleaseObserver(
      [](const void* block, void* context) {
        auto* t = static_cast<Trace*>(context);
        for (const auto& [known, name] : *t->named) {
          if (known == block) t->order.push_back(name);
        }
      },
      &trace);
  host->command(resources::IDM_EXIT);
  // The observer is removed at once, before trace leaves scope and before TearDown releases
  // anything more.
  platform::setReleaseObserver(nullptr, nullptr);
  EXPECT_EQ(trace.order, (std::vector<std::string>{"etalon 1", "etalon 20", "required list", "sequence",
                                                   "pending sequence", "series record", "chain record",
                                                   "selected subset"}));
  EXPECT_EQ(platform::liveAllocations(), live);
}

TEST_F(MainWindowRun, CommandsAreDispatchedByTheLowWordAlone) {
  startAndPaint();
  // The edit control's notifications and ids without a command do nothing.
  host->send(platform::Message::commandMessage(app::IDC_TMIN_EDIT, 0x0300, 7));
  host->command(resources::IDM_PROCESS_NEXT);
  // Neither message destroyed the window, so the check below shows the effect of Exit alone.
  EXPECT_FALSE(host->isDestroyed());
  // The high word is dropped: this is " Exit".
  host->send(platform::Message::commandMessage(0x10000 | resources::IDM_EXIT, 1, 5));
  EXPECT_TRUE(host->isDestroyed());
}

TEST_F(MainWindowRun, LayoutOf800x600WithJointDetection) {
  startAndPaint();
  // Task 4 brings in the select-all slot, and series type 2 adds the third, lost-data list.
  app::settings().task.taskType = 4;
  app::settings().task.seriesType = 2;
  app::settings().view.viewMode = app::VIEW_ETALONS;
  repaint();
  const app::PaintLayout& l = app::paintLayout();
  EXPECT_EQ(l.lineHeight, 12);
  EXPECT_EQ(l.charWidth, 6);
  EXPECT_EQ(l.buttons.exitButtonRect, (ScreenRect{646, 558, 789, 589}));
  EXPECT_EQ(l.buttons.nextButtonRect, (ScreenRect{646, 516, 789, 547}));
  EXPECT_EQ(l.buttons.selectAllButtonRect, (ScreenRect{646, 474, 789, 505}));
  EXPECT_EQ(l.buttons.restartButtonRect, (ScreenRect{646, 432, 789, 463}));
  EXPECT_EQ(l.buttons.buttonColumnRect, (ScreenRect{646, 390, 789, 505}));
  EXPECT_EQ(l.graphAreaRect(), (ScreenRect{10, 10, 634, 587}));
  EXPECT_EQ(l.grid.cellWidth, 113);
  EXPECT_EQ(l.grid.cellHeight, 132);
  EXPECT_EQ(l.grid.etalonCellRect[19], (ScreenRect{512, 446, 624, 577}));
  EXPECT_EQ(l.frames.seriesLengthFrameRect, (ScreenRect{644, 10, 790, 82}));
  EXPECT_EQ(l.frames.noiseLevelFrameRect, (ScreenRect{644, 94, 790, 166}));
  EXPECT_EQ(l.frames.lostDataFrameRect, (ScreenRect{644, 178, 790, 250}));
  // List items are 17 pixels high and 18 apart, starting 18 below the frame's top.
  EXPECT_EQ(l.seriesLengthItemRect[0], (ScreenRect{654, 28, 781, 45}));
  EXPECT_EQ(l.seriesLengthItemRect[1], (ScreenRect{654, 46, 781, 63}));
  EXPECT_EQ(l.seriesLengthItemRect[2], (ScreenRect{654, 64, 781, 81}));
  // The pictures: Next, Exit and, with every etalon required, Unselect All; no Restart outside view 6.
  EXPECT_EQ(l.selectAllShown, 0);
  EXPECT_EQ(host->surface().pixel(646 + 20, 474 + 16), at(646 + 20, 474 + 16));
  const platform::Surface unselect = *resources::buttonPicture(resources::IDB_BITMAP4);
  const platform::Surface next = *resources::buttonPicture(resources::IDB_BITMAP1);
  // Each picture is drawn unscaled, 144 by 32, from its slot's top-left corner.
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 144; ++x) {
      ASSERT_EQ(at(646 + x, 474 + y), unselect.pixel(x, y));
      ASSERT_EQ(at(646 + x, 516 + y), next.pixel(x, y));
    }
  }
  // The restart slot, rows 432 to 463, stays white in this view.
  EXPECT_EQ(at(700, 440), platform::kWhite);
}

TEST_F(MainWindowRun, SelectAllPictureWhileAtMostHalfAreRequired) {
  startAndPaint();
  app::Settings& s = app::settings();
  s.task.taskType = 4;
  s.view.viewMode = app::VIEW_ETALONS;
  const platform::Surface select = *resources::buttonPicture(resources::IDB_BITMAP5);
  // Ten of twenty required is at most half and shows Select All; eleven switches to Unselect All.
  for (int required : {10, 11}) {
    s.required.requiredFlags.fill(0);
    for (int i = 0; i < required; ++i) s.required.requiredFlags[i] = 1;
    repaint();
    EXPECT_EQ(app::paintLayout().selectAllShown, required == 10 ? 1 : 0);
    bool same = true;
    // Only row 16 of the slot is compared, across all 144 columns.
    for (int x = 0; x < 144; ++x) same = same && at(646 + x, 474 + 16) == select.pixel(x, 16);
    EXPECT_EQ(same, required == 10) << required;
  }
}

TEST_F(MainWindowRun, Layout1024x700WithTupleRecognition) {
  startAndPaint({1024, 700});
  const app::PaintLayout& l = app::paintLayout();
  EXPECT_EQ(l.buttons.nextButtonRect, (ScreenRect{870, 616, 1013, 647}));
  EXPECT_EQ(l.buttons.restartButtonRect, (ScreenRect{870, 574, 1013, 605}));
  EXPECT_EQ(l.buttons.buttonColumnRect, (ScreenRect{870, 532, 1013, 605}));
  EXPECT_EQ(l.buttons.selectAllButtonRect, ScreenRect{});  // never placed for task 40
  // Restart is not drawn in view 9: its slot stays white.
  EXPECT_EQ(at(870 + 10, 574 + 16), platform::kWhite);
}

TEST_F(MainWindowRun, ValueListDotsShowWhetherThePickIsApplied) {
  startAndPaint();
  const app::PaintLayout& l = app::paintLayout();
  // Each item's dot is sampled 6 pixels in from the item's top-left corner.
  const auto dot = [&](const ScreenRect& item) { return at(item.left + 6, item.top + 6); };
  const Color grey = platform::rgb(163, 163, 163);
  EXPECT_EQ(dot(l.seriesLengthItemRect[2]), platform::kBlack);  // 1200 picked and applied
  EXPECT_EQ(dot(l.seriesLengthItemRect[0]), platform::kWhite);
  EXPECT_EQ(dot(l.noiseLevelItemRect[0]), platform::kBlack);
  EXPECT_EQ(dot(l.noiseLevelItemRect[1]), platform::kWhite);
  // Two lists only for series type 40: the lost-data rectangles are not placed.
  EXPECT_EQ(l.frames.lostDataFrameRect, ScreenRect{});
  EXPECT_EQ(l.lostDataItemRect[0], ScreenRect{});

  // Once the applied length differs from the picked 1200, that item's dot turns grey: picked but
  // not applied.
  app::settings().series.seriesLength = 1000;
  repaint();
  EXPECT_EQ(dot(l.seriesLengthItemRect[2]), grey);
  // Item 0's dot is checked to stay black whichever index is picked, while the applied level stays
  // 20.
  for (int picked : {0, 4}) {
    app::settings().lists.noiseLevelIndex = picked;
    repaint();
    EXPECT_EQ(dot(l.noiseLevelItemRect[0]), platform::kBlack) << picked;
  }
}

TEST_F(MainWindowRun, SubsetPanelIsTheStartUpViewWithItsGeometry) {
  startAndPaint();
  const app::SubsetPanel& panel = app::subsetPanel();
  // The panel has room for 10 subsets and six buttons in the selected-subset row.
  ASSERT_EQ(panel.subsetCapacity, 10);
  EXPECT_EQ(panel.subsetButtonsCount, 6);
  // Thumbnails are 58 by 64, stepping 61 across and 68 down, ten to a row, so entry 11 is the
  // second of row two.
  EXPECT_EQ(panel.subsetEtalonRect[0], (ScreenRect{16, 18, 74, 82}));
  EXPECT_EQ(panel.subsetEtalonRect[11], (ScreenRect{77, 86, 135, 150}));
  EXPECT_EQ(panel.selectedSubsetRowRect, (ScreenRect{13, 171, 631, 243}));
  EXPECT_EQ(panel.possibleSubsetRect[9], (ScreenRect{565, 175, 623, 239}));
  // Widest caption " Delete All ": 12 characters of 6 pixels; BW = 72 + 24.
  EXPECT_EQ(panel.ButtonsWhileSelectedSubsetRect[app::SUBSETBTN_DELETE_ALL], (ScreenRect{13, 249, 109, 272}));
  // Buttons step 108, the width of 96 plus a 12-pixel gap; OK ends at 631, the right edge of the
  // selected row.
  EXPECT_EQ(panel.ButtonsWhileSelectedSubsetRect[app::SUBSETBTN_DELETE], (ScreenRect{121, 249, 217, 272}));
  EXPECT_EQ(panel.ButtonsWhileSelectedSubsetRect[app::SUBSETBTN_ACCEPT], (ScreenRect{229, 249, 325, 272}));
  EXPECT_EQ(panel.ButtonsWhileSelectedSubsetRect[app::SUBSETBTN_CLEAR_ALL], (ScreenRect{337, 249, 433, 272}));
  EXPECT_EQ(panel.ButtonsWhileSelectedSubsetRect[app::SUBSETBTN_CANCEL], (ScreenRect{427, 249, 523, 272}));
  EXPECT_EQ(panel.ButtonsWhileSelectedSubsetRect[app::SUBSETBTN_OK], (ScreenRect{535, 249, 631, 272}));
  EXPECT_EQ(panel.possibleSubsetArrayRect[0][10], (ScreenRect{13, 278, 322, 336}));
  EXPECT_EQ(panel.possibleSubsetArrayRect[9][10], (ScreenRect{324, 522, 633, 580}));
  EXPECT_EQ(panel.possibleSubsetArrayRect[0][0], (ScreenRect{15, 277, 40, 318}));
  // The panel ground, a button body and a white grid.
  const Color ground = platform::rgb(235, 240, 225);
  EXPECT_EQ(at(400, 200 - 40), ground);
  EXPECT_EQ(at(20, 260), ground);
  EXPECT_EQ(at(14, 15), platform::kWhite);
  EXPECT_EQ(at(10, 400), platform::kBlack);  // the outline of the graph area
}

TEST_F(MainWindowRun, PanelButtonsLeaveTheCaptionsOfTheValueListsOpaque) {
  startAndPaint();
  // The caption " series length: " starts with a blank at (649, 4): in opaque mode its cell blanks the
  // frame's top line at y = 10; in transparent mode the line would show through.
  EXPECT_EQ(at(650, 10), platform::kWhite);
  EXPECT_EQ(at(645, 10), platform::kBlack);
}

TEST_F(MainWindowRun, SubsetPanelWithoutSeriesOrWithBadEtalonNumbersDrawsEmptyBoxes) {
  startAndPaint();
  app::MainWindow& mw = app::mainWindow();
  const app::SubsetPanel& panel = app::subsetPanel();
  const auto inkInside = [&](const ScreenRect& r) {
    int ink = 0;
    for (int y = r.top + 1; y < r.bottom; ++y) {
      for (int x = r.left + 1; x < r.right; ++x) ink += at(x, y) != platform::kWhite ? 1 : 0;
    }
    return ink;
  };
  // Entry 2 must show ink before the change, so the empty boxes that follow come from the change
  // itself.
  ASSERT_GT(inkInside(panel.subsetEtalonRect[2]), 0);  // a thumbnail
  std::uint16_t* list = app::settings().required.requiredList;
  // Numbers 0 and 25 lie outside 1 to 20, so their boxes get no thumbnail while entry 2 keeps its
  // own.
  list[0] = 0;
  list[1] = 25;
  repaint();
  EXPECT_EQ(inkInside(panel.subsetEtalonRect[0]), 0);
  EXPECT_EQ(inkInside(panel.subsetEtalonRect[1]), 0);
  EXPECT_GT(inkInside(panel.subsetEtalonRect[2]), 0);

  // With the series freed, the panel still lays out cells for all 20 etalons but draws no
  // thumbnail in any of them.
  engine::freeSeriesHeader(host.get(), mw.lpSeriesHeader);
  mw.lpSeriesHeader = nullptr;
  repaint();
  EXPECT_EQ(panel.subsetEtalonRect[19], (ScreenRect{565, 86, 623, 150}));  // sized for the whole table
  EXPECT_EQ(inkInside(panel.subsetEtalonRect[2]), 0);
  EXPECT_EQ(at(16, 50), platform::kBlack);  // the cells are still outlined
}

TEST_F(MainWindowRun, FailedPanelSetUpIsReportedAndRetriedAtTheNextPaint) {
  start();
  ASSERT_TRUE(host->create());
  host->expectMessageBox();
  {
    testing_support::AllocationFailure failure(3);  // selectedSubsetArraySize
    host->paint();
  }
  ASSERT_EQ(host->messageBoxes().size(), 1u);
  EXPECT_EQ(host->messageBoxes()[0].text, "Нет памяти для selectedSubsetArraySize!");
  EXPECT_EQ(host->messageBoxCaption(0), "<none>");
  EXPECT_EQ(app::subsetPanel().subsetCapacity, 0);
  // The buttons and the value lists are painted all the same.
  EXPECT_NE(at(646 + 20, 516 + 16), platform::kWhite);
  EXPECT_EQ(at(644, 40), platform::kBlack);
  // The next paint runs the set-up again and succeeds without a second message box.
  repaint();
  EXPECT_EQ(app::subsetPanel().subsetCapacity, 10);
  EXPECT_EQ(host->messageBoxes().size(), 1u);
}

TEST_F(MainWindowRun, ButtonRectanglesThatCannotBeMadeLeaveThePanelUndrawn) {
  start();
  ASSERT_TRUE(host->create());
  host->expectMessageBox();
  {
    testing_support::AllocationFailure failure(8);  // after the seven arrays of the set-up
    host->paint();
  }
  ASSERT_EQ(host->messageBoxes().size(), 1u);
  EXPECT_EQ(host->messageBoxes()[0].text, "Нет памяти для ButtonsWhileSelectedSubsetRect!");
  EXPECT_EQ(at(400, 160), platform::kWhite);  // no panel ground
  // A later paint builds the rectangles and the ground appears.
  repaint();
  EXPECT_EQ(at(400, 160), platform::rgb(235, 240, 225));
}

TEST_F(MainWindowRun, TooSmallWindowPaintsWithoutNegativeSizes) {
  startAndPaint();
  for (const platform::Size size :
       {platform::Size{180, 90}, platform::Size{40, 30}, platform::Size{300, 200}}) {
    for (std::int32_t view : {app::VIEW_ETALONS, app::VIEW_SUBSETS, app::VIEW_RESULTS}) {
      app::settings().view.viewMode = view;
      // Each size is tried in each of the three views, so every layout path meets both small and
      // tiny clients.
      host->resize(size);
      host->paint();
      const app::PaintLayout& l = app::paintLayout();
      EXPECT_LE(l.grid.cellGraphWidth, l.grid.cellWidth);
      EXPECT_LE(l.grid.cellGraphHeight, l.grid.cellHeight);
      // A cell width under 100 shows the grid shrank with the window rather than keeping its 800
      // by 600 cells.
      EXPECT_LT(l.grid.cellWidth, 100);
    }
  }
}

TEST_F(MainWindowRun, EtalonViewShowsEveryEtalonWithItsFrame) {
  startAndPaint();
  app::Settings& s = app::settings();
  s.view.viewMode = app::VIEW_ETALONS;
  s.required.requiredFlags.fill(0);
  // Only etalon 1 is required, so cells 0 and 1 show the two frame styles side by side.
  s.required.requiredFlags[0] = 1;
  repaint();
  const app::PaintLayout& l = app::paintLayout();
  const ScreenRect& c0 = l.grid.etalonCellRect[0];
  const ScreenRect& c1 = l.grid.etalonCellRect[1];
  const Color frameGrey = platform::rgb(163, 163, 163);
  const Color darkGrey = platform::rgb(127, 127, 127);
  // Required: three grey frames; other: one dark-grey frame.
  EXPECT_EQ(at(c0.left, c0.top + 60), frameGrey);
  EXPECT_EQ(at(c0.left + 1, c0.top + 60), frameGrey);
  EXPECT_EQ(at(c0.left - 1, c0.top + 60), frameGrey);
  EXPECT_EQ(at(c1.left, c1.top + 60), darkGrey);
  EXPECT_EQ(at(c1.left + 1, c1.top + 60), platform::kWhite);
  // The curve of etalon 1 (flat at 60) in blue, of etalon 2 (flat at -60) in navy.
  const int gh = l.grid.cellGraphHeight - l.lineHeight;
  const int y = c0.top + 5 + l.lineHeight;
  const int flat = y + gh - (60 + 128) * gh / 256;
  EXPECT_EQ(at(c0.left + 5 + 30, flat), platform::rgb(0, 0, 255));
  // At that point the curve is two pixels thick.
  EXPECT_EQ(at(c0.left + 5 + 30, flat - 1), platform::rgb(0, 0, 255));
  const int flat2 = y + gh - (-60 + 128) * gh / 256;
  EXPECT_EQ(at(c1.left + 5 + 30, flat2), platform::rgb(0, 0, 127));
}

}  // namespace
