/*
 * Drives the started 800 x 600 shell through menu commands and checks what the processing pipeline
 * leaves behind. The checks cover the posted commands, the message boxes, the settings and view,
 * the series and chain records, and the invalidated rectangles. Where a search ran, the stored
 * pulses and costs are compared with rerun, which calls the same engine search again on the
 * current series with a fresh chain record of 10 pretenders. Each case begins with startPainted,
 * so only what its own commands produce is recorded. Message boxes a case expects are announced
 * first with expectMessageBox or allowMessageBoxes.
 */
#include "app/pipeline/pipeline.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <iostream>
#include <string>

#include "app/readings/described_run.h"
#include "app/views/results/results_texts.h"
#include "engine/engine_state.h"
#include "engine/searches.h"
#include "engine/tuple_searches.h"
#include "resources/dialog_templates.h"
#include "tests/app/pipeline/pipeline_fixture.h"
#include "tests/app/robustness/record_checks.h"
#include "tests/support/message_recorder.h"

namespace {

using namespace resources;
using app::CM_MAKE_SERIES;
using app::CM_PROCESS;
using app::CM_PROCESS_NEXT;
using platform::DialogScript;
using platform::Invalidation;
using platform::Rect;
using testing_support::outcomeOf;

// The result area at 800 x 600: the graph area (10, 10, 634, 587) with its top raised by 10 and the outline
// one pixel beyond its right and bottom.
constexpr Rect kResultArea{10, 0, 636, 589};
// A change of view repaints the whole window: the view before leaves its outline and texts outside the graph
// area, and the button column shows the new view's buttons.
constexpr Invalidation kViewChange{Rect{0, 0, 800, 600}, true, true};

// The shared fixture under a shorter name.
class Pipeline : public testing_support::PipelineRunTest {};

TEST_F(Pipeline, JointDetectionThenNextDataRunsTheWholePipeline) {
  startPainted();
  host->command(IDM_TASK_JOINT);
  host->clearInvalidations();  // the task's own panel and buttons
  // Only messages after this index are compared, which leaves out the start-up and the task
  // switch.
  const std::size_t from = host->messages().size();
  // The clock brackets only the Next Data command, which covers the whole making and search.
  const auto begin = std::chrono::steady_clock::now();
  host->command(IDM_PROCESS_NEXT);
  const auto elapsed = std::chrono::steady_clock::now() - begin;
  // A run of a few milliseconds or less: whole milliseconds would often read 0.
  const auto micros =
      static_cast<int>(std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count());
  // The duration is recorded as a test property and printed; nothing asserts on it.
  RecordProperty("processing_us", micros);
  std::cout << "processing: " << micros << " us\n";

  // Next Data is handled by posting CM_PROCESS_NEXT, which does the work.
  EXPECT_EQ(commandsSince(from), (std::vector<int>{IDM_PROCESS_NEXT, CM_PROCESS_NEXT}));
  EXPECT_TRUE(host->messageBoxes().empty());
  const app::Settings& s = shell().settings;
  EXPECT_EQ(s.task.taskType, app::TASK_JOINT_DETECTION);
  // A new sequence of 30 entries, each required etalon (r >> 3) mod 20 of the program's own generator.
  const std::uint16_t expected[30] = {6, 9,  12, 13, 17, 6, 15, 10, 11, 19, 14, 19, 11, 4, 6,
                                      2, 15, 13, 4,  20, 9, 6,  8,  20, 17, 8,  18, 20, 5, 7};
  // The 30 entries match the dwMaxPulses of 30 for a 1200-long series with a minimum interval of
  // 40. At Tmin 20 the later test sees 60 of each.
  ASSERT_EQ(shell().document.sequences.etalonSequenceSize, 30);
  for (int i = 0; i < 30; ++i) EXPECT_EQ(shell().document.sequences.etalonSequence[i], expected[i]) << i;
  // A type-40 series: its count drawn by the maker, its pulses of the new sequence, noised at level 20.
  const engine::SeriesHeader& made = series();
  EXPECT_EQ(made.dwSeriesSize, 1200u);
  EXPECT_EQ(s.pulses.seriesPulses, made.wImpulseQuantity);
  // The made series takes its pulse etalons from the start of the new sequence, one entry per
  // pulse.
  for (int r = 0; r < made.wImpulseQuantity; ++r) EXPECT_EQ(made.lpEtalonNumbers[r], expected[r]) << r;
  EXPECT_EQ(made.wNoiseLevel, 20);
  // The search for the series' own count ran with the required etalons.
  const testing_support::SearchOutcome outcome = outcomeOf(chains(), made);
  EXPECT_EQ(made.wEstQuantity, made.wImpulseQuantity);
  // The known-count search is called again with 20 etalons, the required list, the start-up limits
  // 40 and 181 and energy 100. Its costs and pulses must match the stored ones exactly, which
  // shows the pipeline ran this search.
  EXPECT_EQ(outcome, rerun([&](engine::ChainsHeader* fresh) {
              engine::getPulseEstKnownCount(nullptr, shell().document.etalons.data(), 20,
                                            shell().document.required.requiredList, 40, 181, 100, fresh,
                                            &series());
            }));
  // The run description.
  EXPECT_EQ(chains().wSeriesType, 40);
  // Task type 4 in the chain record marks the joint detection, together with its series type, its
  // names and both energy levels.
  EXPECT_EQ(chains().wTaskType, 4);
  EXPECT_EQ(chains().lpSeriesTypeName, engine::seriesTypeName(40));
  EXPECT_EQ(chains().lpTaskName, engine::taskName(4));
  EXPECT_EQ(chains().wCreateEnergyLevel, 100);
  EXPECT_EQ(chains().wProcessEnergyLevel, 100);
  EXPECT_EQ(s.view.viewMode, app::VIEW_RESULTS);
  EXPECT_EQ(s.view.resultsView, app::RESULTS_PROCESSING);
  // The result area before the search, whose boxes would paint, and after it.
  EXPECT_EQ(host->invalidations(),
            (std::vector<Invalidation>{{kResultArea, true, false}, {kResultArea, true, false}, kViewChange}));
  // Painting the new view after the run must succeed.
  EXPECT_TRUE(host->paint());
}

TEST_F(Pipeline, SameDataProcessesTheSeriesWithTheNoiseItHas) {
  startPainted();
  host->command(IDM_TASK_JOINT);
  host->command(IDM_PROCESS_NEXT);
  // These snapshots of the noisy data, the noise seed and the first sequence entry must all be
  // reused by Same Data, not made anew.
  const std::vector<std::int16_t> noisy(series().lpNoisyData, series().lpNoisyData + series().dwSeriesSize);
  const std::uint16_t seedNoise = engine::engineState().seeds.seedNoise;
  const std::uint16_t sequence0 = shell().document.sequences.etalonSequence[0];
  // Another view is set first so that the switch back to results processing can be seen.
  shell().settings.view.viewMode = app::VIEW_ETALONS;
  shell().settings.view.resultsView = app::RESULTS_STATISTICS;
  host->clearInvalidations();
  const std::size_t from = host->messages().size();
  host->command(IDM_PROCESS_SAME);
  // Same Data posts CM_PROCESS, not CM_PROCESS_NEXT.
  EXPECT_EQ(commandsSince(from), (std::vector<int>{IDM_PROCESS_SAME, CM_PROCESS}));
  EXPECT_EQ(std::vector<std::int16_t>(series().lpNoisyData, series().lpNoisyData + series().dwSeriesSize),
            noisy);
  EXPECT_EQ(engine::engineState().seeds.seedNoise, seedNoise);
  EXPECT_EQ(shell().document.sequences.etalonSequence[0], sequence0);
  EXPECT_EQ(shell().settings.view.viewMode, app::VIEW_RESULTS);
  EXPECT_EQ(shell().settings.view.resultsView, app::RESULTS_PROCESSING);
  // The result area before the search, whose boxes would paint, and after it.
  EXPECT_EQ(host->invalidations(),
            (std::vector<Invalidation>{{kResultArea, true, false}, {kResultArea, true, false}, kViewChange}));
}

TEST_F(Pipeline, RecognitionGivesEveryPulseTheFirstEntryAndRecognisesAmongTheRequired) {
  startPainted();
  host->command(IDM_SERIES_FIXED_WHOLE);  // the task stays tuple recognition until the next first stage
  host->command(IDM_PROCESS_NEXT);
  EXPECT_EQ(shell().settings.task.taskType, app::TASK_RECOGNITION);
  ASSERT_EQ(series().wImpulseQuantity, 18);  // the requested count, the series type giving it
  // All 30 sequence entries are 6, and so are the etalons of all 18 pulses.
  for (int r = 0; r < 30; ++r) EXPECT_EQ(shell().document.sequences.etalonSequence[r], 6) << r;
  for (int r = 0; r < 18; ++r) EXPECT_EQ(series().lpEtalonNumbers[r], 6) << r;
  // The recognition search with the same arguments reproduces the stored result, and task type 2
  // marks the run.
  EXPECT_EQ(outcomeOf(chains(), series()), rerun([&](engine::ChainsHeader* fresh) {
              engine::recognizeEtalonKnownCount(nullptr, shell().document.etalons.data(), 20,
                                                shell().document.required.requiredList, 40, 181, 100, fresh,
                                                &series());
            }));
  EXPECT_EQ(chains().wTaskType, 2);
}

TEST_F(Pipeline, TupleDetectionWithoutASelectedTupleShowsTheSubsetPanelOnly) {
  startPainted();
  host->command(IDM_TASK_DETECTION);
  host->clearInvalidations();  // the task's own panel
  // The results view is set so that the switch to the subset panel below can be seen.
  shell().settings.view.viewMode = app::VIEW_RESULTS;
  const std::size_t from = host->messages().size();
  host->command(IDM_PROCESS_NEXT);
  EXPECT_EQ(shell().settings.task.taskType, app::TASK_TUPLE_DETECTION);
  // Without a selected tuple, the pipeline also posts IDM_SELECT_PULSES and leaves the subset
  // panel showing.
  EXPECT_EQ(commandsSince(from), (std::vector<int>{IDM_PROCESS_NEXT, CM_PROCESS_NEXT, IDM_SELECT_PULSES}));
  EXPECT_EQ(shell().settings.view.viewMode, app::VIEW_SUBSETS);
  EXPECT_EQ(chains().wTaskType, 0);  // no run recorded
  EXPECT_EQ(chains().lpTaskName, nullptr);
  EXPECT_EQ(host->invalidations(), (std::vector<Invalidation>{{kResultArea, true, false}, kViewChange}));
}

TEST_F(Pipeline, TupleRecognitionWithoutATupleRecordsTheRunWithoutASearch) {
  startPainted();
  const std::size_t from = host->messages().size();
  // With no task command, this runs the start-up task, tuple recognition, which also posts
  // IDM_SELECT_PULSES.
  host->command(IDM_PROCESS_NEXT);
  EXPECT_EQ(commandsSince(from), (std::vector<int>{IDM_PROCESS_NEXT, CM_PROCESS_NEXT, IDM_SELECT_PULSES}));
  EXPECT_EQ(shell().settings.view.viewMode, app::VIEW_RESULTS);
  // The run is still recorded as task 40, but with no pretenders and without a message box.
  EXPECT_EQ(chains().wTaskType, 40);
  EXPECT_EQ(chains().wPretenders, 0);
  EXPECT_TRUE(host->messageBoxes().empty());
}

// After a joint detection, tuple recognition without a selected pattern tuple records its run without a
// search, on a new series (as the subset panel's OK makes one) or on the same: the view shows no detection.
TEST_F(Pipeline, TupleRecognitionWithoutATupleShowsNoDetectionOfAnEarlierRun) {
  for (const int entry : {IDM_PROCESS_NEXT, IDM_PROCESS_SAME}) {
    // Each entry starts with startPainted and a joint detection of its own, so each is checked
    // against an earlier run that found pulses.
    startPainted();
    host->command(IDM_TASK_JOINT);
    host->command(IDM_PROCESS_NEXT);
    // This guard makes sure the zero counts below come from clearing an earlier detection, not
    // from an empty one.
    ASSERT_GT(series().wEstQuantity, 0);
    ASSERT_GT(chains().wPretenders, 0);
    host->command(IDM_TASK_RECOGNITION);
    host->command(entry);
    SCOPED_TRACE(entry);
    ASSERT_EQ(chains().wTaskType, 40);
    ASSERT_EQ(shell().settings.view.viewMode, app::VIEW_RESULTS);
    EXPECT_EQ(series().wEstQuantity, 0);
    EXPECT_EQ(series().wTuplesQuantity, 0);
    EXPECT_EQ(series().wRecognizedSubset, 0);
    EXPECT_EQ(chains().wPretenders, 0);
    EXPECT_EQ(chains().wSeekingPulsesQuantity, 0);
    // The detection line reports 0 found out of the series' own pulse count.
    const std::string expected = "Detected 0 (" + std::to_string(series().wImpulseQuantity) + ") pulses: ";
    EXPECT_EQ(app::detectedPulsesLine(app::describedRun(chains()), true, series()), expected);
    // Nothing restored: the restore error is the energy of the noiseless series.
    std::int32_t pureEnergy = 0;
    // This sums the squared pure samples of the series.
    for (std::uint32_t t = 0; t < series().dwSeriesSize; ++t)
      pureEnergy += series().lpPureData[t] * series().lpPureData[t];
    EXPECT_EQ(app::getChainRestoreError(chains(), series()), pureEnergy);
    EXPECT_TRUE(host->paint());
  }
}

// The pattern tuple (1, 2) selected and (k, k) the only reserved one, as clicks on the panel leave them.
void selectTuples(app::Shell& shell, std::int32_t k) {
  app::PatternTuples& tuples = shell.document.patternTuples;
  tuples.selectedSubset[0] = 1;
  tuples.selectedSubset[1] = 2;
  tuples.selectedSubsetCount = 2;
  tuples.reservedSubsetsCount = 1;
  tuples.selectedSubsetArraySize[0] = 2;
  // One reserved tuple of two entries, both k, so each case chooses which etalon the tuple
  // repeats.
  tuples.selectedSubsetArray[0][0] = k;
  tuples.selectedSubsetArray[0][1] = k;
}

TEST_F(Pipeline, ASearchThatDetectsNothingShowsNoChainsAndNoEarlierDetection) {
  struct Case {
    const char* path;
    std::function<void()> before;
    int entry;
    std::vector<std::string> boxes;  // what the entry shows
    std::uint16_t task;
    std::int32_t reserved;  // k of the reserved tuple, 0 for none
  };
  // Scripts the series-parameter dialog: the maximum interval is set to tmax and OK is pressed,
  // one message box is expected, then Cancel closes the dialog. The command must use up the whole
  // script.
  const auto refusedDialog = [this](int command, const char* tmax) {
    host->expectDialog(DialogScript(IDD_CREATE_SERIES_PARAMS).setText(IDC_MAX_INTERVAL, tmax).ok().cancel());
    host->expectMessageBox();
    host->command(command);
    ASSERT_TRUE(host->scriptDone());
  };
  const Case cases[] = {
      {"a refused simulation, then Recognition and More details",
       [&] {
         // A tuple is selected and a run is made before the refused simulation.
         selectTuples(shell(), 1);
         host->command(IDM_PROCESS_NEXT);
         refusedDialog(IDM_STATISTICAL_SIMULATION, "0");
         host->command(IDM_TASK_RECOGNITION);
       },
       IDM_MORE_DETAILS,
       {},
       app::TASK_TUPLE_RECOGNITION,
       1},
      {"a refused Create series, the unfixed tuple type and Next Data",
       [&] {
         selectTuples(shell(), 16);
         refusedDialog(IDM_CREATE_SERIES, "4");
         host->command(IDM_SERIES_UNFIXED_TUPLES);
       },
       IDM_PROCESS_NEXT,
       {},
       app::TASK_TUPLE_RECOGNITION,
       16},
      {"Same Data from the subset panel with no chains before",
       [&] { selectTuples(shell(), 8); },
       IDM_PROCESS_SAME,
       {},
       app::TASK_TUPLE_RECOGNITION,
       8},
      {"Repeat Detection out of work memory",
       [&] {
         host->command(IDM_TASK_JOINT);
         host->command(IDM_SERIES_FIXED_WHOLE);
         host->command(IDM_PROCESS_NEXT);
         ASSERT_GT(chains().wPretenders, 0);
         app::Settings& s = shell().settings;
         // A 32767-long series with intervals of 20 to 25 and 1500 pulses makes Repeat Detection
         // fail to get its work memory and show the single box listed.
         s.series.requestedSeriesLength = 32767;
         s.series.wTmin = 20;
         s.series.wTmax = 25;
         s.pulses.requestedPulses = 1500;
         host->allowMessageBoxes();
       },
       IDM_REPEAT_DETECTION,
       {"Нет памяти для ppDw[m]!"},
       app::TASK_DETECTION,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    startPainted();
    c.before();
    // Boxes from the path before are dropped, so only the entry's own boxes are compared.
    host->clearMessageBoxes();
    host->command(c.entry);
    std::vector<std::string> boxes;
    for (const auto& box : host->messageBoxes()) boxes.push_back(box.text);
    EXPECT_EQ(boxes, c.boxes);
    ASSERT_EQ(chains().wTaskType, c.task);
    ASSERT_EQ(shell().settings.view.viewMode, app::VIEW_RESULTS);
    EXPECT_EQ(series().wEstQuantity, 0);
    EXPECT_EQ(series().wRecognizedSubset, 0);
    EXPECT_EQ(chains().wPretenders, 0);
    EXPECT_EQ(chains().wSeekingPulsesQuantity, 0);
    // The record checks must find no fault after the path.
    EXPECT_EQ(testing_support::shellFaults(shell()), "");
    const std::string expected = "Detected 0 (" + std::to_string(series().wImpulseQuantity) + ") pulses: ";
    EXPECT_EQ(app::detectedPulsesLine(app::describedRun(chains()), true, series()), expected);
    EXPECT_TRUE(host->paint());
    // Without a reserved tuple, there is no tuple search to repeat.
    if (c.reserved == 0) continue;
    const app::PatternTuples& t = shell().document.patternTuples;
    const app::SeriesParameters& p = shell().settings.series;
    // The unknown-count tuple search on the reserved tuple, repeated on a fresh record, recognises
    // nothing and finds no pulses. Its 10 costs come from the 10 pretenders of the fresh record.
    const testing_support::SearchOutcome fresh = rerun([&](engine::ChainsHeader* record) {
      engine::DebugRepeat debugRepeat;
      engine::recognizeTupleUnknownCount(nullptr, shell().document.etalons.data(), t.selectedSubsetArraySize,
                                         t.selectedSubsetArray, 1, 1, p.wTmin, p.wTmax, p.savedEnergyProcess,
                                         record, &series(), debugRepeat);
    });
    EXPECT_EQ(series().wRecognizedSubset, 0);
    EXPECT_TRUE(fresh.estPositions.empty());
    EXPECT_EQ(fresh.distances.size(), 10u);
  }
}

TEST_F(Pipeline, TupleDetectionWithASelectedTupleShowsItsTraceOnDebuggingRepeat) {
  startPainted();
  app::PatternTuples& tuples = shell().document.patternTuples;
  ASSERT_GT(tuples.subsetCapacity, 1);  // the start-up paint of view 9 made the panel's arrays
  tuples.selectedSubset[0] = 1;
  tuples.selectedSubset[1] = 2;
  tuples.selectedSubsetCount = 2;
  host->command(IDM_TASK_DETECTION);
  host->command(IDM_PROCESS_NEXT);
  // Task type 36 records the tuple detection run, with no message box.
  EXPECT_EQ(chains().wTaskType, 36);
  EXPECT_TRUE(host->messageBoxes().empty());
  host->allowMessageBoxes();
  // Debugging Repeat shows its trace in message boxes and clears the debugRepeat flag afterwards.
  host->command(IDM_DEBUGGING_REPEAT);
  ASSERT_FALSE(host->messageBoxes().empty());
  EXPECT_EQ(host->messageBoxCaption(0), " About TuplesDetection ");
  EXPECT_FALSE(shell().settings.view.debugRepeat.set);
}

TEST_F(Pipeline, NextDataWithoutARequiredEtalonMakesNothing) {
  startPainted();
  // Leaves no required etalon for the sequence to draw from.
  shell().document.required.requiredCount = 0;
  const engine::SeriesHeader* record = shell().document.lpSeriesHeader;
  const std::uint16_t count = series().wImpulseQuantity;
  const app::SequenceRandom random = shell().settings.sequenceRandom;
  host->expectMessageBox();
  host->command(IDM_PROCESS_NEXT);
  ASSERT_EQ(host->messageBoxes().size(), 1u);
  EXPECT_EQ(host->messageBoxes()[0].text, app::kNoRequiredEtalons);
  EXPECT_EQ(host->messageBoxCaption(0), "CM_INFO");
  // Nothing is consumed or made: the sequence generator state, the series record and its pulse
  // count stay as they were, the view stays on the subsets and nothing is invalidated.
  EXPECT_EQ(shell().settings.sequenceRandom.state, random.state);
  EXPECT_EQ(shell().document.lpSeriesHeader, record);
  EXPECT_EQ(series().wImpulseQuantity, count);
  EXPECT_EQ(shell().settings.view.viewMode, app::VIEW_SUBSETS);
  EXPECT_TRUE(host->invalidations().empty());
}

TEST_F(Pipeline, RefusedMakingEndsWithItsMessageAndKeepsTheOldSeries) {
  startPainted();
  host->command(IDM_TASK_JOINT);
  host->clearInvalidations();                          // the task's own panel and buttons
  shell().settings.series.requestedSeriesLength = 10;  // shorter than a pulse
  // The pure data of the current series, which the refused making must leave in place.
  const std::vector<std::int16_t> pure(series().lpPureData, series().lpPureData + series().dwSeriesSize);
  host->allowMessageBoxes();
  host->command(IDM_PROCESS_NEXT);
  ASSERT_EQ(host->messageBoxes().size(), 2u);  // the maker's own, then the pipeline's
  EXPECT_EQ(host->messageBoxes()[1].text, "Не могу создать ряд!");
  EXPECT_EQ(host->messageBoxCaption(1), "CM_INFO");
  ASSERT_NE(shell().document.lpSeriesHeader, nullptr);
  EXPECT_EQ(std::vector<std::int16_t>(series().lpPureData, series().lpPureData + series().dwSeriesSize),
            pure);
  EXPECT_EQ(series().wNoiseLevel, 0);  // no noise stage
  EXPECT_EQ(shell().settings.view.viewMode, app::VIEW_SUBSETS);
  // The series-length list before the makers, whose boxes would paint: the length of 10 was applied, which no
  // item names; then the result area before the pipeline's own box.
  EXPECT_EQ(host->invalidations(),
            (std::vector<Invalidation>{{Rect{644, 10, 790, 82}, true, false}, {kResultArea, true, false}}));
}

TEST_F(Pipeline, MakingAsksForAtLeastOnePulse) {
  startPainted();
  host->command(IDM_TASK_JOINT);
  host->command(IDM_SERIES_FIXED_WHOLE);
  app::Settings& s = shell().settings;
  s.series.requestedSeriesLength = 200;  // one to five pulses
  s.pulses.requestedPulses = 0;
  s.pulses.minPulses = 0;
  s.pulses.maxPulses = 0;
  // CM_MAKE_SERIES makes the series without starting a search.
  host->command(CM_MAKE_SERIES);
  EXPECT_TRUE(host->messageBoxes().empty());
  // A request of 0 pulses with bounds of 0 still gives one pulse.
  EXPECT_EQ(s.pulses.seriesPulses, 1);
  EXPECT_EQ(series().wImpulseQuantity, 1);
  EXPECT_EQ(series().dwSeriesSize, 200u);
}

TEST_F(Pipeline, WithoutAChainRecordNoSearchRunsAndTheRecordingReportsIt) {
  startPainted();
  host->command(IDM_TASK_JOINT);
  host->clearInvalidations();  // the task's own panel and buttons
  // The record is freed and nulled, so the pipeline finds no chain record.
  engine::freeChainsHeader(nullptr, shell().document.lpChainsHeader);
  shell().document.lpChainsHeader = nullptr;
  host->allowMessageBoxes();
  host->command(IDM_PROCESS_NEXT);
  ASSERT_EQ(host->messageBoxes().size(), 2u);
  // The first box is for the missing record; the second is the recording's own, with its caption.
  EXPECT_EQ(host->messageBoxes()[0].text, "Не определен lpChainsHeader!");
  EXPECT_EQ(host->messageBoxes()[1].text, "Ошибка addToChainsHeader!");
  EXPECT_EQ(host->messageBoxCaption(1), " About ChainsHeader ");
  // No estimates are stored and the view stays on the subsets.
  EXPECT_EQ(series().wEstQuantity, 0);
  EXPECT_EQ(shell().settings.view.viewMode, app::VIEW_SUBSETS);
  // The graph area before the recording's box: the series it shows was made anew.
  EXPECT_EQ(host->invalidations(), (std::vector<Invalidation>{{kResultArea, true, false}}));
}

TEST_F(Pipeline, ALoweredTminWidensTheChainRecordBeforeTheSearch) {
  startPainted();
  host->command(IDM_TASK_JOINT);
  host->command(IDM_SERIES_FIXED_WHOLE);
  shell().settings.series.wTmin = 20;  // as the series-parameter panel's OK leaves it
  host->command(IDM_PROCESS_NEXT);
  EXPECT_TRUE(host->messageBoxes().empty());
  // At Tmin 20, (1200 - 20 + 20) / 20 = 60 pulses fit, twice the 30 at Tmin 40. The sequence and
  // the chain record therefore grow to 60.
  EXPECT_EQ(series().wMaxPulses, 60);
  EXPECT_EQ(shell().document.sequences.etalonSequenceSize, 60);
  EXPECT_GE(chains().wMaxPulses, 60);
  EXPECT_EQ(shell().settings.task.chainsMaxPulses, 60);
  EXPECT_EQ(series().wEstQuantity, series().wImpulseQuantity);
  // A record wide enough is kept as it is.
  engine::ChainsHeader* record = shell().document.lpChainsHeader;
  // Same Data with a record already 60 wide keeps the same record.
  host->command(IDM_PROCESS_SAME);
  EXPECT_EQ(shell().document.lpChainsHeader, record);
}

TEST_F(Pipeline, AFailedSequenceGrowthKeepsTheOldSequenceAndEndsTheCommand) {
  startPainted();
  host->command(IDM_TASK_JOINT);
  host->clearInvalidations();  // the task's own panel and buttons
  shell().settings.series.wTmin = 20;
  std::uint16_t* old = shell().document.sequences.etalonSequence;
  const engine::SeriesHeader* record = shell().document.lpSeriesHeader;
  const std::uint16_t count = series().wImpulseQuantity;
  host->expectMessageBox();
  {
    // The first allocation of the run is the larger sequence, and its failure ends the command
    // before any series is made.
    testing_support::AllocationFailure failure(1);
    host->command(IDM_PROCESS_NEXT);
  }
  ASSERT_EQ(host->messageBoxes().size(), 1u);
  EXPECT_EQ(host->messageBoxes()[0].text, "Нет памяти для etalonSequence!");
  EXPECT_EQ(host->messageBoxCaption(0), "<none>");
  EXPECT_EQ(shell().document.sequences.etalonSequence, old);
  EXPECT_EQ(shell().document.sequences.etalonSequenceSize, 30);
  // The old sequence is still in place, with its first entry 1 as the start-up left it.
  EXPECT_EQ(old[0], 1);
  EXPECT_EQ(shell().document.lpSeriesHeader, record);
  EXPECT_EQ(series().wImpulseQuantity, count);
  EXPECT_TRUE(host->invalidations().empty());
}

TEST_F(Pipeline, ProcessingWithoutASeriesDoesNothing) {
  startPainted();
  engine::freeSeriesHeader(nullptr, shell().document.lpSeriesHeader);
  shell().document.lpSeriesHeader = nullptr;
  const std::size_t from = host->messages().size();
  host->command(IDM_PROCESS_SAME);
  // CM_PROCESS is still posted, but without a series it shows nothing, invalidates nothing, keeps
  // the view and records no run.
  EXPECT_EQ(commandsSince(from), (std::vector<int>{IDM_PROCESS_SAME, CM_PROCESS}));
  EXPECT_TRUE(host->messageBoxes().empty());
  EXPECT_TRUE(host->invalidations().empty());
  EXPECT_EQ(shell().settings.view.viewMode, app::VIEW_SUBSETS);
  EXPECT_EQ(chains().wTaskType, 0);
}

TEST_F(Pipeline, ApplyValueListsTakesThePicksAndRepaintsTheWholeWindow) {
  startPainted();
  app::Settings& s = shell().settings;
  s.lists.seriesLengthIndex = 1;
  s.lists.noiseLevelIndex = 3;
  s.lists.lostDataIndex = 3;
  // The applied length is kept, because applying the lists sets only the requested values.
  const std::uint32_t applied = s.series.seriesLength;
  host->command(app::CM_APPLY_VALUE_LISTS);
  // Length index 1 gives 200, with pulse bounds of 1 to 5 and a request of 3. Index 3 of both the
  // noise and the lost-data lists gives 50, and so do both saved-energy levels.
  EXPECT_EQ(s.series.requestedSeriesLength, 200u);
  EXPECT_EQ(s.pulses.minPulses, 1);
  EXPECT_EQ(s.pulses.maxPulses, 5);
  EXPECT_EQ(s.pulses.requestedPulses, 3);
  EXPECT_EQ(s.series.requestedNoiseLevel, 50);
  EXPECT_EQ(s.series.requestedLostDataLevel, 50);
  EXPECT_EQ(s.series.requestedSavedEnergyCreate, 50);
  EXPECT_EQ(s.series.requestedSavedEnergyProcess, 50);
  EXPECT_EQ(s.series.seriesLength, applied);  // no series is made
  EXPECT_EQ(host->invalidations(), (std::vector<Invalidation>{{Rect{0, 0, 800, 600}, true, true}}));
}

}  // namespace
