/*
 * Checks the pulse search for an unknown pulse count. On a hand-sized series it first drives the
 * start-set, candidate and three-pass sweep helpers one at a time and compares each array with
 * values worked out by hand. It then runs getPulseEstUnknownCount whole, on the same series and on
 * larger generated ones. The later tests cover empty or stray etalon lists, failing work-memory
 * allocations and refused Tmin and Tmax values. Each of those checks that the chains record and
 * the series header stay as an earlier good run wrote them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/search/start_sets.h"
#include "engine/search/three_pass_sweep.h"
#include "engine/searches.h"
#include "tests/engine/search_fixtures.h"
#include "tests/support/message_recorder.h"

namespace {

using search_fixtures::Chains;
using search_fixtures::CustomTable;
using search_fixtures::EtalonTable;
using search_fixtures::Pulse;
using search_fixtures::SeriesFixture;
using testing_support::AllocationFailure;
using testing_support::MessageRecorder;

// N 10, L 2, Tmin 3, Tmax 5: counts 2 and 3, omega_minus [0, 3], omega_tilda [3, 8], omega_plus [5, 8], so
// the first-only starts are 0..2, the shared start 3 and the later-only starts 4..8. Two pulses of the
// etalon (10, 10) stand at 1 and 6; the cost of the etalon at t is 200 - 20 (x[t] + x[t + 1]).
class HandSweep : public ::testing::Test {
 protected:
  // series is declared before chains, so it is already built when chains reads its wMaxPulses.
  // Both pulses use etalon 1, and the costs expected below match the formula above exactly at
  // every start.
  HandSweep() : series(10, 2, 3, 5), chains(10, series.header.wMaxPulses) {
    etalons.set(1, {10, 10});
    series.placePulse(etalons.table[0].lpData, 1, 1);
    series.placePulse(etalons.table[0].lpData, 1, 6);
  }
  CustomTable etalons;
  SeriesFixture series;
  Chains chains;
};

TEST_F(HandSweep, PassesSettleEveryStartAsWorkedOutByHand) {
  using namespace engine::search;
  // One slot per sample of the ten-sample series. G, Q and back are compared whole below,
  // including index 9, one past the last start 8.
  std::vector<std::int32_t> G(10), Q(10), back(10), etalon(10), B(10), F(10);
  const SweepArrays arrays{G.data(), Q.data(), back.data(), etalon.data(), B.data(), F.data()};
  StartSets sets;
  ASSERT_TRUE(buildStartSets(nullptr, series.header, 3, 5, sets));
  std::vector<std::int32_t> prefix(3);
  // prefix has one entry more than the two samples of etalon 1.
  const Candidate candidate = makeCandidate(etalons.table, 1, 2, 100, prefix.data());
  initSweepArrays(arrays, 10, 2);
  fillBestParts(nullptr, sets, arrays, &candidate, 1, series.header.lpNoisyData, 2);
  runThreePassSweep(nullptr, sets, arrays, 3, 5);
  // G[t] is the cost of the etalon at start t. For example, t 1 gives 200 - 20 (10 + 10) = -200, t
  // 0 gives 200 - 20 (0 + 10) = 0 and t 3 gives 200 - 20 (0 + 0) = 200.
  EXPECT_EQ(G, (std::vector<std::int32_t>{0, -200, 0, 200, 200, 0, -200, 0, 200, 99999999}));
  // Start 3 is shared: no earlier chain costs below 0, so a chain begins there (-2).
  EXPECT_EQ(Q, (std::vector<std::int32_t>{0, -200, 0, 200, 0, -200, -400, 0, 0, 99999999}));
  // Each later-only start t adds G[t] to the lowest Q among t - 5 .. t - 3 and records that start
  // in back. So Q[4] = 200 + Q[1] = 0, Q[6] = -200 + Q[1] = -400 and Q[8] = 200 + Q[5] = 0. For
  // Q[7] = 0 + Q[2], starts 2 and 4 tie at 0 and the earlier one is kept. First-only starts keep Q
  // = G, with back -1.
  EXPECT_EQ(back, (std::vector<std::int32_t>{-1, -1, -1, -2, 1, 1, 1, 2, 5, 99999999}));
  EXPECT_EQ(F[9], 1);
  // Following back from 8 gives 8, 5 and 1, and then -1 ends the chain, which makes three pulses.
  EXPECT_EQ(sweepChainLength(arrays, 8), 3);
  // The ends are omega_plus 5..8, and the lowest Q among them is Q[6] = -400.
  EXPECT_EQ(cheapestEnd(nullptr, sets, arrays), -400);
  freeStartSets(sets);
}

TEST_F(HandSweep, OneChainPerEndRankedByCostAndTheCheapestDetected) {
  const std::uint16_t list[] = {1};
  // The same Tmin 3 and Tmax 5 as the hand sweep. The call returns 1 here, while the failing and
  // refused calls below return 0.
  ASSERT_EQ(engine::getPulseEstUnknownCount(nullptr, etalons.table, 1, list, 3, 5, 100, chains.record,
                                            &series.header),
            1);
  const engine::ChainsHeader& c = *chains.record;
  // One chain per end start 5..8, sorted by cost: end 6 (-400), end 5 (-200), then ends 7 and 8 at
  // 0.
  ASSERT_EQ(c.wPretenders, 4);
  EXPECT_EQ((std::vector<std::int32_t>{c.distance[0], c.distance[1], c.distance[2], c.distance[3]}),
            (std::vector<std::int32_t>{-400, -200, 0, 0}));
  // Each pretender lists its pulses from first to last, read back from its end, so end 6 was
  // reached from start 1.
  EXPECT_EQ(search_fixtures::pretender(c, 0), (std::vector<Pulse>{{1, 1, 0, 1}, {1, 6, 0, 1}}));
  EXPECT_EQ(search_fixtures::pretender(c, 1), (std::vector<Pulse>{{1, 1, 0, 1}, {1, 5, 0, 1}}));
  // Equal costs keep the order of their ends, 7 before 8.
  EXPECT_EQ(search_fixtures::pretender(c, 2), (std::vector<Pulse>{{1, 2, 0, 1}, {1, 7, 0, 1}}));
  // The chain ending at 8 runs back through 5 and 1, the three pulses sweepChainLength counted.
  EXPECT_EQ(search_fixtures::pretender(c, 3), (std::vector<Pulse>{{1, 1, 0, 1}, {1, 5, 0, 1}, {1, 8, 0, 1}}));
  EXPECT_EQ(c.wQuanPulses, 0);
  // Pretender 0, the cheapest chain, has two pulses, and its starts 1 and 6 are the ones placed in
  // the series.
  EXPECT_EQ(c.wSeekingPulsesQuantity, 2);
  EXPECT_EQ(search_fixtures::detected(series.header), search_fixtures::truth(series.header));
}

TEST(UnknownCount, DefaultsOfferOneChainPerEndAndFindTheTruePulses) {
  EtalonTable etalons;
  // 1200 samples, L 20, Tmin 40, Tmax 181. The eight starts are 130 to 170 apart, inside that
  // spacing range, and their etalons cycle through 3, 4 and 5.
  SeriesFixture series(1200, 20, 40, 181);
  const int starts[] = {30, 200, 330, 500, 650, 800, 960, 1100};
  for (int i = 0; i < 8; ++i)
    series.placePulse(etalons.samples(3 + i % 3), static_cast<std::int16_t>(3 + i % 3), starts[i]);
  Chains chains(10, series.header.wMaxPulses);
  const std::uint16_t list[] = {3, 4, 5};
  engine::getPulseEstUnknownCount(nullptr, etalons.table, 3, list, 40, 181, 100, chains.record,
                                  &series.header);
  // The chains record was made with room for 10 pretenders, and ten are expected.
  EXPECT_EQ(chains.record->wPretenders, 10);
  std::int32_t energy = 0;
  for (int i = 0; i < 8; ++i) energy += etalons.energy(3 + i % 3);
  // In the hand sweep an exact match costs minus its energy (200 - 20 × 20 = -200 for etalon 1).
  // Likewise, the cheapest chain here costs the negated total energy of the eight placed pulses.
  EXPECT_EQ(chains.record->distance[0], -energy);
  EXPECT_EQ(search_fixtures::detected(series.header), search_fixtures::truth(series.header));
  EXPECT_EQ(chains.record->wSeekingPulsesQuantity, 8);
}

// With close Tmin and Tmax the union of the start sets has more separate intervals than the series has
// pulses; every one of them is kept, so the ends of the chains are measured like every other start.
TEST(UnknownCount, CloseSpacingKeepsTheIntervalThatHoldsEveryEnd) {
  EtalonTable etalons;
  // Four pulses of etalon 3 stand 50 apart, inside Tmin 48 .. Tmax 57.
  SeriesFixture series(200, 20, 48, 57);
  for (int start : {10, 60, 110, 160}) series.placePulse(etalons.samples(3), 3, start);
  Chains chains(10, series.header.wMaxPulses);
  const std::uint16_t list[] = {3, 5};
  engine::getPulseEstUnknownCount(nullptr, etalons.table, 2, list, 48, 57, 100, chains.record,
                                  &series.header);
  // All four pulses are found, each matching exactly.
  EXPECT_EQ(chains.record->distance[0], -4 * etalons.energy(3));
  EXPECT_EQ(search_fixtures::detected(series.header), search_fixtures::truth(series.header));
  // Etalon 1 is in neither the list nor the series, so no pretender may name it.
  for (std::uint16_t i = 0; i < chains.record->wPretenders; ++i) {
    for (const Pulse& p : search_fixtures::pretender(*chains.record, i)) EXPECT_NE(p.etalon, 1) << i;
  }
}

TEST_F(HandSweep, EmptyOrStrayListsOfferNoChainAndDetectNothing) {
  // The count 0 pass hands the list with no entries, and the count 2 pass hands both stray
  // etalons.
  const std::uint16_t strays[] = {0, 21};
  // Set nonzero so that the first pass shows the search clearing it.
  series.header.wEstQuantity = 2;
  for (std::uint16_t count : {0, 2}) {
    engine::getPulseEstUnknownCount(nullptr, etalons.table, count, strays, 3, 5, 100, chains.record,
                                    &series.header);
    EXPECT_EQ(chains.record->wPretenders, 0);
    EXPECT_EQ(chains.record->wSeekingPulsesQuantity, 0);
    EXPECT_EQ(series.header.wEstQuantity, 0);
  }
}

TEST_F(HandSweep, WorkMemoryFailuresLeaveBothRecordsAsTheyWere) {
  const std::uint16_t list[] = {1};
  // A good run comes first, so the snapshots hold a filled record rather than an empty one.
  engine::getPulseEstUnknownCount(nullptr, etalons.table, 1, list, 3, 5, 100, chains.record, &series.header);
  const auto chainsBefore = search_fixtures::snapshot(*chains.record);
  const auto seriesBefore = search_fixtures::snapshot(series.header);
  // Read after the good run, so each failed run below must give back exactly the blocks it took.
  const std::int64_t live = platform::liveAllocations();
  const char* texts[] = {"Нет памяти для EtalonsPartialEnergyFromBeginning!", "Нет памяти для indexes!",
                         "Нет памяти для omega_minus!"};
  // The k-th allocation of the search fails. The texts are in the same order, and each failure
  // shows only its own message.
  for (int k = 1; k <= 3; ++k) {
    MessageRecorder messages;
    AllocationFailure failure(k);
    EXPECT_EQ(engine::getPulseEstUnknownCount(nullptr, etalons.table, 1, list, 3, 5, 100, chains.record,
                                              &series.header),
              0);
    ASSERT_EQ(messages.texts(), std::vector<std::string>{texts[k - 1]});
    EXPECT_EQ(messages.caption(0), "<none>");
    EXPECT_EQ(search_fixtures::snapshot(*chains.record), chainsBefore);
    EXPECT_EQ(search_fixtures::snapshot(series.header), seriesBefore);
    EXPECT_EQ(platform::liveAllocations(), live);
  }
}

TEST_F(HandSweep, ATminAboveTmaxIsRefusedInsteadOfSweepingSentinels) {
  const std::uint16_t list[] = {1};
  engine::getPulseEstUnknownCount(nullptr, etalons.table, 1, list, 3, 5, 100, chains.record, &series.header);
  const auto chainsBefore = search_fixtures::snapshot(*chains.record);
  const auto seriesBefore = search_fixtures::snapshot(series.header);
  MessageRecorder messages;
  // Tmin 4 above Tmax 3 is refused with 0 and a single message naming both values, and neither
  // record changes.
  EXPECT_EQ(engine::getPulseEstUnknownCount(nullptr, etalons.table, 1, list, 4, 3, 100, chains.record,
                                            &series.header),
            0);
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"Tmin 4 is above Tmax 3."});
  EXPECT_EQ(messages.caption(0), " getPulseEstUnknownCount ");
  EXPECT_EQ(search_fixtures::snapshot(*chains.record), chainsBefore);
  EXPECT_EQ(search_fixtures::snapshot(series.header), seriesBefore);
}

TEST_F(HandSweep, ATminBelowTheSeriesOnesIsRefused) {
  const std::uint16_t list[] = {1};
  engine::getPulseEstUnknownCount(nullptr, etalons.table, 1, list, 3, 5, 100, chains.record, &series.header);
  const auto chainsBefore = search_fixtures::snapshot(*chains.record);
  const auto seriesBefore = search_fixtures::snapshot(series.header);
  MessageRecorder messages;
  // Tmin 2 is below the series' own Tmin 3, so the message compares the 5 pulses a chain could
  // then hold with the 3 the series has room for.
  EXPECT_EQ(engine::getPulseEstUnknownCount(nullptr, etalons.table, 1, list, 2, 5, 100, chains.record,
                                            &series.header),
            0);
  EXPECT_EQ(
      messages.texts(),
      std::vector<std::string>{
          "With Tmin 2 a chain may hold 5 pulses, more than the 3 the series has room for (its Tmin is 3)."});
  EXPECT_EQ(messages.caption(0), " getPulseEstUnknownCount ");
  // Shown with an OK button and a warning icon.
  EXPECT_EQ(messages.messages()[0].flags, platform::kMessageOk | platform::kMessageIconWarning);
  EXPECT_EQ(search_fixtures::snapshot(*chains.record), chainsBefore);
  EXPECT_EQ(search_fixtures::snapshot(series.header), seriesBefore);
}

}  // namespace
