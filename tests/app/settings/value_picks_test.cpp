/*
 * Checks the two steps from list indexes to series parameters: the take functions write only the
 * requested values, and applyRequestedParameters then copies those to the applied ones. It also
 * checks that each list can be taken alone and that the pulse limits are derived from the
 * requested length.
 */
#include "app/settings/value_picks.h"

#include <gtest/gtest.h>

namespace {

// Length index 1 gives 200, noise index 2 gives 35 and lost-data index 3 gives 50. Both saved
// energies follow as 100 - 50 = 50.
TEST(ValuePicks, PickedItemsBecomeRequestedThenApplied) {
  app::ValueListIndexes lists;
  lists.seriesLengthIndex = 1;
  lists.noiseLevelIndex = 2;
  lists.lostDataIndex = 3;
  app::SeriesParameters p;
  app::takeListPicks(lists, p);
  EXPECT_EQ(p.requestedSeriesLength, 200u);
  EXPECT_EQ(p.requestedNoiseLevel, 35);
  EXPECT_EQ(p.requestedLostDataLevel, 50);
  EXPECT_EQ(p.requestedSavedEnergyCreate, 50);
  EXPECT_EQ(p.requestedSavedEnergyProcess, 50);
  // Taking the picks leaves the applied copies alone.
  EXPECT_EQ(p.seriesLength, 0u);
  EXPECT_EQ(p.savedEnergyCreate, 0);

  app::applyRequestedParameters(p);
  EXPECT_EQ(p.seriesLength, 200u);
  EXPECT_EQ(p.noiseLevel, 35);
  EXPECT_EQ(p.lostDataLevel, 50);
  EXPECT_EQ(p.savedEnergyCreate, 50);
  EXPECT_EQ(p.savedEnergyProcess, 50);
}

// Taking one list writes only its own requested value and what is derived from it. Lost-data index
// 1 gives level 0 and saved energy 100, while the length stays 0 until its own pick is taken.
TEST(ValuePicks, EachListCanBeTakenAlone) {
  app::ValueListIndexes lists;
  app::SeriesParameters p;
  lists.lostDataIndex = 1;
  app::takeLostDataPick(lists, p);
  EXPECT_EQ(p.requestedLostDataLevel, 0);
  EXPECT_EQ(p.requestedSavedEnergyCreate, 100);
  EXPECT_EQ(p.requestedSeriesLength, 0u);
  lists.seriesLengthIndex = 7;  // outside the list: the first item, as the list marks it
  app::takeSeriesLengthPick(lists, p);
  EXPECT_EQ(p.requestedSeriesLength, 200u);
  lists.noiseLevelIndex = 3;
  app::takeNoiseLevelPick(lists, p);
  EXPECT_EQ(p.requestedNoiseLevel, 50);
  EXPECT_EQ(p.requestedLostDataLevel, 0);
}

}  // namespace

namespace {

// The limits read requestedSeriesLength and ignore the applied length: 1200 gives 6 and 30, and
// 200 gives 1 and 5. Only takePulseLimitsAndMiddle writes requestedPulses, which it sets to the
// middle of 1 and 5, namely 3.
TEST(ValuePicks, PulseLimitsFollowTheRequestedLengthAndTheAppliedIntervals) {
  app::SeriesParameters p;
  p.requestedSeriesLength = 1200;
  p.seriesLength = 600;  // the applied length plays no part
  app::PulseCounts c;
  app::takePulseLimits(p, c);
  EXPECT_EQ(c.minPulses, 6);
  EXPECT_EQ(c.maxPulses, 30);
  EXPECT_EQ(c.requestedPulses, 40);  // untouched
  p.requestedSeriesLength = 200;
  app::takePulseLimitsAndMiddle(p, c);
  EXPECT_EQ(c.minPulses, 1);
  EXPECT_EQ(c.maxPulses, 5);
  EXPECT_EQ(c.requestedPulses, 3);
}

}  // namespace
