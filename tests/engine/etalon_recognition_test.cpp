/*
 * Tests recognizing which etalon made a series. recognizeEtalonKnownCount and
 * recognizeEtalonUnknownCount try the etalon numbers of a list against a series header and return
 * the winning number. Each writes the detected pulses into the series header and the pretenders
 * into a chain record. The fixture builds a 300-sample series holding four pulses of etalon 5,
 * with a chain record of 10 pretenders sized to the series' pulse capacity. Helpers from
 * search_fixtures read pretenders, detected pulses and true pulses back as comparable vectors.
 * Further tests cover lists with no winner, a missing chain record, allocation failures that must
 * leave both records unchanged and free everything, and series made by the series maker.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/engine_state.h"
#include "engine/search/start_sets.h"
#include "engine/searches.h"
#include "engine/series_generation.h"
#include "tests/engine/search_fixtures.h"
#include "tests/support/generator_states.h"
#include "tests/support/message_recorder.h"

namespace {

using search_fixtures::Chains;
using search_fixtures::EtalonTable;
using search_fixtures::Pulse;
using search_fixtures::SeriesFixture;
using testing_support::AllocationFailure;
using testing_support::MessageRecorder;

// Four whole pulses of etalon 5 in a series of 300 samples made with Tmin 40 and Tmax 100.
class Recognition : public ::testing::Test {
 protected:
  // The chain record's pulse capacity is taken from the series header, so a chain counted in the
  // series' pulses fits a row.
  Recognition() : series(300, 20, 40, 100), chains(10, series.header.wMaxPulses) {
    // Starts 10, 70, 150 and 230 leave gaps of 60, 80 and 80, inside the 40 to 100 bounds the
    // searches are given.
    for (int start : {10, 70, 150, 230}) series.placePulse(etalons.samples(5), 5, start);
    series.storeWindows();
  }
  EtalonTable etalons;
  SeriesFixture series;
  Chains chains;
};

TEST_F(Recognition, KnownCountPicksTheEtalonOfTheSeriesAndKeepsZeroPositionPretenders) {
  const std::uint16_t list[] = {3, 5, 7};
  EXPECT_EQ(engine::recognizeEtalonKnownCount(nullptr, etalons.table, 3, list, 40, 100, 100, chains.record,
                                              &series.header),
            5);
  const engine::ChainsHeader& c = *chains.record;
  // The known-count search keeps one pretender per listed etalon, three here, with the winner
  // first.
  ASSERT_EQ(c.wPretenders, 3);
  EXPECT_EQ(c.wQuanPulses, 4);
  EXPECT_EQ(c.wSeekingPulsesQuantity, 4);
  // The best cost is minus four times the energy of etalon 5, one energy for each matched pulse.
  EXPECT_EQ(c.distance[0], -4 * etalons.energy(5));
  EXPECT_EQ(search_fixtures::pretender(c, 0), search_fixtures::truth(series.header));
  EXPECT_EQ(search_fixtures::detected(series.header), search_fixtures::truth(series.header));
  // Entry 3 was the cheapest when it was tried and keeps its read-back chain; entry 7 never was.
  for (std::uint16_t i = 1; i < 3; ++i) {
    const std::vector<Pulse> pulses = search_fixtures::pretender(c, i);
    ASSERT_EQ(pulses.size(), 4u);
    if (pulses[0].etalon == 7) {
      EXPECT_EQ(pulses, std::vector<Pulse>(4, Pulse{7, 0, 0, 0}));
    } else {
      EXPECT_EQ(pulses[0].etalon, 3);
      EXPECT_EQ(pulses[3].end, 19);
      EXPECT_GT(pulses[3].start, 0);
    }
  }
}

TEST_F(Recognition, ASecondCopyNeverWinsAndCarriesOnlyItsEtalonNumbers) {
  // The same etalon twice gives two equal costs. The tie leaves the first entry as the winner, and
  // the second keeps only its etalon numbers, with every other field zero.
  const std::uint16_t list[] = {5, 5};
  EXPECT_EQ(engine::recognizeEtalonKnownCount(nullptr, etalons.table, 2, list, 40, 100, 100, chains.record,
                                              &series.header),
            5);
  ASSERT_EQ(chains.record->wPretenders, 2);
  EXPECT_EQ(chains.record->distance[1], chains.record->distance[0]);
  EXPECT_EQ(search_fixtures::pretender(*chains.record, 0), search_fixtures::truth(series.header));
  EXPECT_EQ(search_fixtures::pretender(*chains.record, 1), std::vector<Pulse>(4, Pulse{5, 0, 0, 0}));
}

TEST_F(Recognition, UnknownCountPicksTheEtalonOfTheSeries) {
  const std::uint16_t list[] = {3, 5, 7};
  EXPECT_EQ(engine::recognizeEtalonUnknownCount(nullptr, etalons.table, 3, list, 40, 100, 100, chains.record,
                                                &series.header),
            5);
  const engine::ChainsHeader& c = *chains.record;
  // The unknown-count search fills all 10 rows of the record, in order of rising cost.
  EXPECT_EQ(c.wPretenders, 10);
  EXPECT_EQ(c.wQuanPulses, 4);
  EXPECT_EQ(c.wSeekingPulsesQuantity, 4);
  EXPECT_EQ(c.distance[0], -4 * etalons.energy(5));
  for (std::uint16_t i = 1; i < c.wPretenders; ++i) EXPECT_GE(c.distance[i], c.distance[i - 1]);
  EXPECT_EQ(search_fixtures::detected(series.header), search_fixtures::truth(series.header));
}

TEST_F(Recognition, NoWinnerDetectsNothingAndWritesNoEtalonNumber) {
  // Neither 0 nor 21 is recognized here, and a count of 0 tries nothing; in both cases there is no
  // winner.
  const std::uint16_t strays[] = {0, 21};
  // Detections left from earlier: with no winner the count is reset to 0, but the numbers
  // themselves stay as they were.
  series.header.wEstQuantity = 4;
  std::fill_n(series.header.lpEstEtalonNumbers, 4, std::int16_t{9});
  for (std::uint16_t count : {0, 2}) {
    EXPECT_EQ(engine::recognizeEtalonKnownCount(nullptr, etalons.table, count, strays, 40, 100, 100,
                                                chains.record, &series.header),
              -1);
    EXPECT_EQ(series.header.wEstQuantity, 0);
    EXPECT_EQ(series.header.lpEstEtalonNumbers[0], 9);
    EXPECT_EQ(chains.record->wPretenders, 0);
    EXPECT_EQ(engine::recognizeEtalonUnknownCount(nullptr, etalons.table, count, strays, 40, 100, 100,
                                                  chains.record, &series.header),
              0xFFFF);
    EXPECT_EQ(series.header.wEstQuantity, 0);
    EXPECT_EQ(chains.record->wPretenders, 0);
  }
}

TEST_F(Recognition, KnownCountRunsWithoutAChainRecord) {
  const std::uint16_t list[] = {7, 5};
  // A null chain record still yields the winner and the detected pulses.
  EXPECT_EQ(engine::recognizeEtalonKnownCount(nullptr, etalons.table, 2, list, 40, 100, 100, nullptr,
                                              &series.header),
            5);
  EXPECT_EQ(search_fixtures::detected(series.header), search_fixtures::truth(series.header));
}

TEST_F(Recognition, WorkMemoryFailuresLeaveBothRecordsAsTheyWere) {
  const std::uint16_t list[] = {3, 5};
  // A first successful run fixes the state both records must keep when a later run fails.
  engine::recognizeEtalonKnownCount(nullptr, etalons.table, 2, list, 40, 100, 100, chains.record,
                                    &series.header);
  const auto chainsBefore = search_fixtures::snapshot(*chains.record);
  const auto seriesBefore = search_fixtures::snapshot(series.header);
  const std::int64_t live = platform::liveAllocations();
  // Work blocks are allocated in the order indexes, ppDw, ppDw[m]. Failing call k gives message k
  // and returns -1, the same value as no winner, and leaves both records and the live allocation
  // count unchanged.
  const char* knownTexts[] = {"Нет памяти для indexes!", "Нет памяти для ppDw!", "Нет памяти для ppDw[m]!"};
  for (int k = 1; k <= 3; ++k) {
    MessageRecorder messages;
    AllocationFailure failure(k);
    EXPECT_EQ(engine::recognizeEtalonKnownCount(nullptr, etalons.table, 2, list, 40, 100, 100, chains.record,
                                                &series.header),
              -1);
    ASSERT_EQ(messages.texts(), std::vector<std::string>{knownTexts[k - 1]});
    EXPECT_EQ(messages.caption(0), "<none>");
    EXPECT_EQ(search_fixtures::snapshot(*chains.record), chainsBefore);
    EXPECT_EQ(search_fixtures::snapshot(series.header), seriesBefore);
    EXPECT_EQ(platform::liveAllocations(), live);
  }
  MessageRecorder messages;
  {
    AllocationFailure failure(1);
    EXPECT_EQ(engine::recognizeEtalonUnknownCount(nullptr, etalons.table, 2, list, 40, 100, 100,
                                                  chains.record, &series.header),
              0);
  }
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"Нет памяти для indexes!"});
  EXPECT_EQ(messages.caption(0), "<none>");
  EXPECT_EQ(search_fixtures::snapshot(*chains.record), chainsBefore);
  EXPECT_EQ(search_fixtures::snapshot(series.header), seriesBefore);
  EXPECT_EQ(platform::liveAllocations(), live);
}

// The per-start block comes after the start sets; without it no chain is offered and nothing is reported.
TEST_F(Recognition, UnknownCountWithoutItsPerStartBlockOffersNothingSilently) {
  engine::search::StartSets sets;
  const std::uint64_t before = platform::allocationCalls();
  // A dry run on the same series and bounds counts the allocations buildStartSets makes, so the
  // failure can be placed right after them.
  ASSERT_TRUE(engine::search::buildStartSets(nullptr, series.header, 40, 100, sets));
  const std::uint64_t setCalls = platform::allocationCalls() - before;
  engine::search::freeStartSets(sets);
  const std::uint16_t list[] = {3, 5};
  MessageRecorder messages;
  // Skips one allocation made before the start sets and the setCalls allocations of the sets, so
  // the failing call is the per-start block.
  AllocationFailure failure(1 + setCalls + 1);
  EXPECT_EQ(engine::recognizeEtalonUnknownCount(nullptr, etalons.table, 2, list, 40, 100, 100, chains.record,
                                                &series.header),
            0xFFFF);
  EXPECT_TRUE(messages.texts().empty());
  EXPECT_EQ(chains.record->wPretenders, 0);
  // The pulse count is still taken from the series, although no pretender is offered.
  EXPECT_EQ(chains.record->wQuanPulses, 4);
  EXPECT_EQ(series.header.wEstQuantity, 0);
}

// Series made by the series maker of one etalon with a little noise: both recognitions name that etalon.
TEST(RecognitionOfMadeSeries, BothSearchesNameTheEtalonThatMadeTheSeries) {
  // Series making advances the generator states; other tests expect them where they were.
  const testing_support::KeptGeneratorStates kept;
  EtalonTable etalons;
  engine::SeriesHeader* series = nullptr;
  // One series made of etalon 3 and one of etalon 8, each from a sequence of 30 copies of that
  // number.
  for (std::uint16_t made : {3, 8}) {
    std::vector<std::uint16_t> sequence(30, made);
    // The series pointer is passed again on the second pass; the made series holds 12 pulses, as
    // wEstQuantity confirms after recognition.
    ASSERT_TRUE(engine::getCutOffSeries(nullptr, 20, etalons.table, 20, 40, 181, 1200, 12, sequence.data(),
                                        128, 100, series));
    std::uint16_t noise = 10597;
    engine::addNoiseToSeries(nullptr, 20, 128, series, noise);
    Chains chains(10, series->wMaxPulses);
    const std::uint16_t list[] = {1, 3, 5, 7, 8, 9};
    // Tmax 181 matches the bound the series was made with.
    EXPECT_EQ(engine::recognizeEtalonKnownCount(nullptr, etalons.table, 6, list, 40, 181, 100, chains.record,
                                                series),
              made);
    EXPECT_EQ(series->wEstQuantity, 12);
    EXPECT_EQ(series->lpEstEtalonNumbers[11], made);
    EXPECT_EQ(engine::recognizeEtalonUnknownCount(nullptr, etalons.table, 6, list, 40, 181, 100,
                                                  chains.record, series),
              made);
    // The cheapest pretender's first pulse carries the etalon that made the series.
    EXPECT_EQ(chains.record->pulsesList[0][0], made);
    EXPECT_EQ(chains.record->wQuanPulses, 12);
  }
  engine::freeSeriesHeader(nullptr, series);
}

}  // namespace
