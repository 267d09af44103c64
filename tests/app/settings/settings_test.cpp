/*
 * Checks the compiled-in start of the settings and the document, how the series-length list maps a
 * picked index to its marked item and value, the pulse-count limits derived from a series length
 * and two interval bounds, and the fixed sequence of the random source. Each test calls the
 * functions directly, with no window, and each table case prints its inputs when it fails.
 */
#include "app/settings/settings.h"

#include <gtest/gtest.h>

#include "app/model/document.h"

namespace {

// Each requested value starts equal to its applied copy, and each index points into its value
// list: series-length index 3 is item 2, value 1200, as the table below confirms, and lost-data
// index 2 gives 25.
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
  // Both saved energies follow the lost-data level: savedEnergyFor(25) is 75, as the pulse test
  // below checks.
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
  EXPECT_EQ(s.task.selectedTask, 4);
  EXPECT_EQ(s.task.taskType, 4);
  EXPECT_EQ(s.task.seriesType, 8);
  EXPECT_EQ(s.task.chainsMaxSize, 10);
  EXPECT_EQ(s.view.viewMode, app::VIEW_ETALONS);
  EXPECT_FALSE(s.view.debugRepeat.set);
  EXPECT_EQ(s.drawing.tuplesHighlight, 2);
  EXPECT_EQ(s.statistics.statViewMode, 2);
  EXPECT_DOUBLE_EQ(s.statistics.upperBound, 0.25);
  EXPECT_EQ(s.patternTuple.subsetEmployment, 4);
  EXPECT_EQ(s.grid.noiseSteps, 29);
  EXPECT_EQ(s.grid.firstStatSimulation, 1);

  // The document's arrays do not exist before window creation.
  const app::Document doc;
  // The required count already reads 20 while its list is still null, so code that reads the count
  // cannot take the list for granted before window creation.
  EXPECT_EQ(doc.sequences.etalonSequence, nullptr);
  EXPECT_EQ(doc.required.requiredList, nullptr);
  EXPECT_EQ(doc.required.requiredCount, 20);
  for (std::uint16_t flag : doc.required.requiredFlags) EXPECT_EQ(flag, 0);
}

// Picks are one-based, so index 1 marks item 0. Indexes 0, 4 and -1 fall outside the three items
// and give item 0 and value 200 rather than failing.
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

// Both smallest-count forms are computed for every row. They differ only where the divided
// smallest count is 0, which kAtLeastOne raises to 1, and the largest count is the same in both
// forms.
TEST(Settings, PulseLimitsAndDerivedValues) {
  struct Case {
    std::uint32_t length;
    std::uint16_t tmin;
    std::uint16_t tmax;
    std::uint16_t smallestAsDivided;
    std::uint16_t smallestAtLeastOne;
    std::uint16_t largest;
  };
  // Each row holds the length, tmin and tmax, then the expected smallest count in each form and
  // the shared largest count. Row one gives (1200 + 19) / 181 = 6 and (1200 - 20 + 40) / 40 = 30,
  // and tmin 39 gives 1220 / 39 = 31. The last two rows show that a zero limit gives largest 0 and
  // smallest 1 in both forms.
  const Case cases[] = {
      {1200, 40, 181, 6, 6, 30},
      {200, 40, 181, 1, 1, 5},
      // (64 + 19) / 200 is 0, and no series has 0 pulses.
      {64, 40, 200, 0, 1, 2},
      {1200, 39, 2000, 0, 1, 31},
      // A length below the etalon length wraps in unsigned arithmetic: (10 - 20 + 40) mod 2^32 = 30.
      {10, 40, 181, 0, 1, 0},
      // A limit of 0 leaves no count in either form.
      {1200, 0, 181, 1, 1, 0},
      {1200, 40, 0, 1, 1, 0},
  };
  using Smallest = engine::SmallestPulseCount;
  for (const Case& c : cases) {
    const engine::PulseCountLimits divided =
        app::possiblePulseCounts(c.length, c.tmin, c.tmax, Smallest::kAsDivided);
    const engine::PulseCountLimits raised =
        app::possiblePulseCounts(c.length, c.tmin, c.tmax, Smallest::kAtLeastOne);
    EXPECT_EQ(divided.wMinPulses, c.smallestAsDivided) << c.length << " " << c.tmin << " " << c.tmax;
    EXPECT_EQ(raised.wMinPulses, c.smallestAtLeastOne) << c.length << " " << c.tmin << " " << c.tmax;
    EXPECT_EQ(divided.wMaxPulses, c.largest) << c.length << " " << c.tmin << " " << c.tmax;
    EXPECT_EQ(raised.wMaxPulses, c.largest) << c.length << " " << c.tmin << " " << c.tmax;
  }
  // The middle of 6 and 30 is their mean, 18. savedEnergyFor gives 100 minus the lost-data level,
  // so a level of 0 gives 100.
  EXPECT_EQ(app::middlePulseCount(6, 30), 18);
  EXPECT_EQ(app::savedEnergyFor(25), 75);
  EXPECT_EQ(app::savedEnergyFor(0), 100);
}

// A freshly constructed generator starts from the same state, so its first five draws are pinned
// exactly.
TEST(SequenceRandom, GivesTheSameNumbersFromTheFixedStart) {
  app::SequenceRandom r;
  EXPECT_EQ(r.next(), 41);
  EXPECT_EQ(r.next(), 18467);
  EXPECT_EQ(r.next(), 6334);
  EXPECT_EQ(r.next(), 26500);
  EXPECT_EQ(r.next(), 19169);
}

}  // namespace
