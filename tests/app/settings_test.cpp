/*
 * Checks the settings as one struct that also holds the etalon sequence pointer and the
 * required-etalon flags. It covers the value-list lookups, the pulse-count limits, the effective
 * task for tuple series, the fixed random sequence, and rebuilding the required list from its
 * flags. Every test calls the functions directly, with no window.
 */
#include "app/settings.h"

#include <gtest/gtest.h>

namespace {

TEST(Settings, StaticInitialisationDerivesFromTheValueLists) {
  const app::Settings s = app::initialSettings();
  EXPECT_EQ(s.lists.seriesLengthIndex, 3);
  EXPECT_EQ(s.lists.noiseLevelIndex, 1);
  EXPECT_EQ(s.lists.lostDataIndex, 2);
  EXPECT_EQ(s.series.requestedSeriesLength, 1200u);
  EXPECT_EQ(s.series.seriesLength, 1200u);
  EXPECT_EQ(s.series.requestedNoiseLevel, 20);
  EXPECT_EQ(s.series.noiseLevel, 20);
  EXPECT_EQ(s.series.requestedLostDataLevel, 25);
  EXPECT_EQ(s.series.lostDataLevel, 25);
  EXPECT_EQ(s.series.requestedSavedEnergyCreate, 75);
  EXPECT_EQ(s.series.savedEnergyCreate, 75);
  EXPECT_EQ(s.series.requestedSavedEnergyProcess, 75);
  EXPECT_EQ(s.series.savedEnergyProcess, 75);
  EXPECT_EQ(s.series.etalonNumber, 1);
  // Values that only window creation sets keep their compiled-in start.
  EXPECT_EQ(s.series.pendingSeriesLength, 0u);
  EXPECT_EQ(s.series.pendingSavedEnergyCreate, 0);
  EXPECT_EQ(s.series.wTmin, 40);
  EXPECT_EQ(s.series.wTmax, 181);
  EXPECT_EQ(s.pulses.requestedPulses, 40);
  EXPECT_EQ(s.pulses.seriesPulses, 40);
  // Here the etalon sequence pointer belongs to the pulse settings and starts null, while the
  // required count starts at 20 with every flag cleared.
  EXPECT_EQ(s.pulses.etalonSequence, nullptr);
  EXPECT_EQ(s.task.selectedTask, 4);
  EXPECT_EQ(s.task.taskType, 4);
  EXPECT_EQ(s.task.seriesType, 8);
  EXPECT_EQ(s.task.chainsMaxSize, 10);
  EXPECT_EQ(s.view.viewMode, app::VIEW_ETALONS);
  EXPECT_EQ(s.required.requiredCount, 20);
  for (std::uint16_t flag : s.required.requiredFlags) EXPECT_EQ(flag, 0);
  EXPECT_EQ(s.drawing.tuplesHighlight, 2);
  EXPECT_EQ(s.statistics.statViewMode, 2);
  EXPECT_DOUBLE_EQ(s.statistics.upperBound, 0.25);
  EXPECT_EQ(s.patternTuple.subsetEmployment, 4);
  EXPECT_EQ(s.grid.noiseSteps, 29);
  EXPECT_EQ(s.grid.firstStatSimulation, 1);
}

TEST(ValueList, PickedIndexOutsideTheListMarksTheFirstItem) {
  struct Case {
    std::int32_t index;
    std::uint32_t item;
    std::uint32_t value;
  };
  for (const Case& c : {Case{1, 0, 200}, Case{2, 1, 600}, Case{3, 2, 1200}, Case{0, 0, 200}, Case{4, 0, 200},
                        Case{-1, 0, 200}}) {
    EXPECT_EQ(app::seriesLengthValues.markedItem(c.index), c.item) << c.index;
    EXPECT_EQ(app::seriesLengthValues.valueAt(c.index), c.value) << c.index;
  }
  EXPECT_EQ(app::noiseLevelValues.valueAt(3), 50u);
  EXPECT_EQ(app::lostDataValues.valueAt(2), 25u);
}

// Smallest and largest counts are separate functions here: (1200 + 19) / 181 = 6, (1200 - 20 + 40)
// / 40 = 30 and (200 - 20 + 40) / 40 = 5. A zero limit gives 0 from both functions.
TEST(Settings, PulseLimitsAndDerivedValues) {
  EXPECT_EQ(app::smallestPulseCount(1200, 181), 6);
  EXPECT_EQ(app::largestPulseCount(1200, 40), 30);
  EXPECT_EQ(app::largestPulseCount(200, 40), 5);
  EXPECT_EQ(app::middlePulseCount(6, 30), 18);
  // A length below the etalon length wraps in 32 bits and keeps the low 16 bits.
  EXPECT_EQ(app::largestPulseCount(10, 40), static_cast<std::uint16_t>((10u - 20u + 40u) / 40u));
  EXPECT_EQ(app::smallestPulseCount(1200, 0), 0);
  EXPECT_EQ(app::largestPulseCount(1200, 0), 0);
  EXPECT_EQ(app::savedEnergyFor(25), 75);
  EXPECT_EQ(app::savedEnergyFor(0), 100);
}

// Task 1 on series 40 or 36 becomes 36, and task 2 on either becomes 40. Any other series type,
// and tasks 4 and 64, leave the task unchanged.
TEST(Settings, EffectiveTaskOnTupleSeries) {
  struct Case {
    std::uint16_t task, series, expected;
  };
  for (const Case& c : {Case{1, 40, 36}, Case{1, 36, 36}, Case{2, 40, 40}, Case{2, 36, 40}, Case{1, 2, 1},
                        Case{2, 8, 2}, Case{4, 40, 4}, Case{64, 36, 64}}) {
    EXPECT_EQ(app::effectiveTask(c.task, c.series), c.expected) << c.task << " " << c.series;
  }
}

TEST(SequenceRandom, GivesTheSameNumbersFromTheFixedStart) {
  app::SequenceRandom r;
  EXPECT_EQ(r.next(), 41);
  EXPECT_EQ(r.next(), 18467);
  EXPECT_EQ(r.next(), 6334);
  EXPECT_EQ(r.next(), 26500);
  EXPECT_EQ(r.next(), 19169);
}

// Flags are indexed from 0, while the list holds one-based etalon numbers in ascending order
// whatever order the flags were set in. Flags 0, 2 and 19 therefore give 1, 3 and 20.
TEST(RequiredEtalons, RebuildFollowsTheFlagsInAscendingOrder) {
  app::RequiredEtalons required;
  std::uint16_t list[20] = {};
  required.requiredList = list;
  required.requiredFlags[2] = 1;
  required.requiredFlags[0] = 1;
  required.requiredFlags[19] = 1;
  app::rebuildRequiredList(required);
  ASSERT_EQ(required.requiredCount, 3);
  EXPECT_EQ(list[0], 1);
  EXPECT_EQ(list[1], 3);
  EXPECT_EQ(list[2], 20);
  EXPECT_EQ(app::requiredFlagCount(required), 3);

  // Without a list there is nothing to write into and the count stays 0.
  required.requiredList = nullptr;
  app::rebuildRequiredList(required);
  EXPECT_EQ(required.requiredCount, 0);
}

}  // namespace
