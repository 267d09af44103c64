/*
 * Checks the known-count searches on series built from placed etalon pulses: each test fills a
 * series header and a chains record, runs a search, and compares pretenders, distances and
 * detected fields with the placed pulses or with hand-worked costs. Refused runs, failed work
 * allocations and memory past the cap must post one given message and leave both records equal to
 * their snapshots. Tiny series pin the tie rules and the sentinel cases. A seeded oracle compares
 * random tie-heavy series with an exhaustive depth-first search over the same per-start kept-part
 * costs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <random>
#include <vector>

#include "engine/search/pulse_recursion.h"
#include "engine/searches.h"
#include "engine/tuple_searches.h"
#include "engine/wrapping.h"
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

// Four whole pulses of etalons 3, 5, 7 and 9 in a series of 300 samples made with Tmin 40 and Tmax 100.
class KnownCount : public ::testing::Test {
 protected:
  // The chains record is sized from the series header's maximum pulse count, so series must be
  // built first; the members are declared etalons, series, chains, which gives that order.
  KnownCount() : series(300, 20, 40, 100), chains(10, series.header.wMaxPulses) {
    const int numbers[] = {3, 5, 7, 9};
    // Gaps of 60, 80 and 80 all lie within Tmin 40 and Tmax 100, and the last pulse ends at 230 +
    // 20 = 250, inside the 300 samples.
    const int starts[] = {10, 70, 150, 230};
    for (int i = 0; i < 4; ++i) {
      series.placePulse(etalons.samples(numbers[i]), static_cast<std::int16_t>(numbers[i]), starts[i]);
    }
    // Runs only after all four pulses are placed, so the searches read the start windows from a
    // finished header.
    series.storeWindows();
  }

  // On this noise-free series the best chain costs minus this sum, which is what the tests below
  // expect in distance[0].
  std::int32_t trueEnergy() const {
    return etalons.energy(3) + etalons.energy(5) + etalons.energy(7) + etalons.energy(9);
  }

  EtalonTable etalons;
  SeriesFixture series;
  Chains chains;
};

TEST_F(KnownCount, NoiseFreeSeriesGivesTheTruePulsesAtMinusTheirEnergy) {
  const std::uint16_t list[] = {1, 3, 5, 7, 9, 11};
  // The same single pretender and the same chain are expected at each of these levels.
  for (std::uint16_t level : {100, 75, 50}) {
    ASSERT_EQ(engine::getPulseEstKnownCount(nullptr, etalons.table, 6, list, 40, 100, level, chains.record,
                                            &series.header),
              1);
    const engine::ChainsHeader& c = *chains.record;
    EXPECT_EQ(c.wPretenders, 1);
    EXPECT_EQ(c.wQuanPulses, 4);
    EXPECT_EQ(c.wSeekingPulsesQuantity, 4);
    EXPECT_EQ(c.distance[0], -trueEnergy()) << level;
    // Both the chain stored as pretender 0 and the detected fields written to the series header
    // must equal the placed pulses.
    EXPECT_EQ(search_fixtures::pretender(c, 0), search_fixtures::truth(series.header)) << level;
    EXPECT_EQ(search_fixtures::detected(series.header), search_fixtures::truth(series.header)) << level;
  }
}

TEST_F(KnownCount, TuplesFindTheTrueStartsUnderEveryShift) {
  const std::int32_t tuple[] = {3, 5, 7, 9};
  ASSERT_EQ(engine::getTuplesEstKnownCount(nullptr, etalons.table, 4, tuple, 1, 40, 100, 100, chains.record,
                                           &series.header),
            1);
  EXPECT_EQ(chains.record->wPretenders, 1);
  EXPECT_EQ(chains.record->distance[0], -trueEnergy());
  EXPECT_EQ(search_fixtures::detected(series.header), search_fixtures::truth(series.header));
  // With the tuple in its placed order, the four pulses form one tuple that ends at its fourth
  // pulse.
  EXPECT_EQ(series.header.wTuplesQuantity, 1);
  EXPECT_EQ(series.header.lpTupleLast[0], 4);

  // A rotation of the tuple meets the series under entry shift 3: a first tuple of one pulse, then three.
  const std::int32_t rotated[] = {5, 7, 9, 3};
  ASSERT_EQ(engine::getTuplesEstKnownCount(nullptr, etalons.table, 4, rotated, 2, 40, 100, 100, chains.record,
                                           &series.header),
            1);
  // The rotated run yields four pretenders. Distances must rise strictly from one to the next, so
  // the cheapest chain sits first and no two pretenders tie.
  EXPECT_EQ(chains.record->wPretenders, 4);
  EXPECT_EQ(chains.record->distance[0], -trueEnergy());
  for (int i = 1; i < 4; ++i) EXPECT_GT(chains.record->distance[i], chains.record->distance[i - 1]);
  EXPECT_EQ(search_fixtures::pretender(*chains.record, 0), search_fixtures::truth(series.header));
  EXPECT_EQ(search_fixtures::detected(series.header), search_fixtures::truth(series.header));
  EXPECT_EQ(series.header.wTuplesQuantity, 2);
  // The tuple bounds split the chain as pulse 1 alone, then pulses 2 to 4.
  EXPECT_EQ((std::vector<std::int16_t>{series.header.lpTupleFirst[0], series.header.lpTupleLast[0],
                                       series.header.lpTupleFirst[1], series.header.lpTupleLast[1]}),
            (std::vector<std::int16_t>{1, 1, 2, 4}));
}

TEST_F(KnownCount, EachCountFindsTheTrueCountAmongAllCounts) {
  const std::int32_t tuple[] = {3, 5, 7, 9};
  ASSERT_EQ(engine::getTuplesEstEachCount(nullptr, etalons.table, 4, tuple, 1, 40, 100, 100, chains.record,
                                          &series.header),
            1);
  // Chains are sized for the largest count, and one pretender is expected for each count from
  // wMinPulses to wMaxPulses. The cheapest of them is still the true four-pulse chain.
  EXPECT_EQ(chains.record->wQuanPulses, series.header.wMaxPulses);
  EXPECT_EQ(chains.record->wPretenders, series.header.wMaxPulses - series.header.wMinPulses + 1);
  EXPECT_EQ(chains.record->distance[0], -trueEnergy());
  EXPECT_EQ(search_fixtures::detected(series.header), search_fixtures::truth(series.header));
}

TEST_F(KnownCount, RepeatsShowTheirCandidatesThenFindTheTruePulses) {
  MessageRecorder messages;
  const std::uint16_t list[] = {2, 4};
  const std::int32_t tuple[] = {3, 5, 7, 9};
  ASSERT_EQ(engine::getPulseEstAsRepeats(nullptr, etalons.table, 2, list, 4, tuple, 40, 100, 100,
                                         chains.record, &series.header),
            1);
  // The run posts exactly one message, captioned with the search's name. It lists the four
  // rotations of the tuple and then the list once per rotation, and the search still finds the
  // placed pulses.
  ASSERT_EQ(messages.texts().size(), 1u);
  EXPECT_EQ(messages.caption(0), "getPulseEstAsRepeats");
  EXPECT_EQ(messages.texts()[0],
            "Tuples subset [4]:\n 2  4  6  8 \n\nSelected subset list [0]:\n\n"
            " 1:  3  5  7  9 \n 2:  5  7  9  3 \n 3:  7  9  3  5 \n 4:  9  3  5  7 \n"
            " 1:  2  4 \n 2:  2  4 \n 3:  2  4 \n 4:  2  4 \n");
  EXPECT_EQ(chains.record->distance[0], -trueEnergy());
  EXPECT_EQ(search_fixtures::detected(series.header), search_fixtures::truth(series.header));
}

TEST_F(KnownCount, NumbersOutsideTheTableArePassedOverAndAnEmptyListDetectsNothing) {
  // The entries 0, 21 and 65535 are not in the table and must be skipped, so the result equals
  // that of a run over 3, 5, 7 and 9 alone.
  const std::uint16_t withStrays[] = {0, 3, 21, 5, 7, 65535, 9};
  engine::getPulseEstKnownCount(nullptr, etalons.table, 7, withStrays, 40, 100, 100, chains.record,
                                &series.header);
  EXPECT_EQ(search_fixtures::detected(series.header), search_fixtures::truth(series.header));

  const std::uint16_t strays[] = {0, 21};
  // An empty list and a list of strays alone both end with no pretender and no estimate, while the
  // sought pulse count stays at 4.
  for (std::uint16_t count : {0, 2}) {
    engine::getPulseEstKnownCount(nullptr, etalons.table, count, strays, 40, 100, 100, chains.record,
                                  &series.header);
    EXPECT_EQ(chains.record->wPretenders, 0);
    EXPECT_EQ(chains.record->wSeekingPulsesQuantity, 4);
    EXPECT_EQ(series.header.wEstQuantity, 0);
  }
  const std::int32_t badTuple[] = {3, 0};
  // Set ahead of the run so the test can show that a tuple holding the stray 0 resets the tuple
  // count to zero.
  series.header.wTuplesQuantity = 3;
  engine::getTuplesEstKnownCount(nullptr, etalons.table, 2, badTuple, 2, 40, 100, 100, chains.record,
                                 &series.header);
  EXPECT_EQ(chains.record->wPretenders, 0);
  EXPECT_EQ(series.header.wEstQuantity, 0);
  EXPECT_EQ(series.header.wTuplesQuantity, 0);
}

TEST_F(KnownCount, WorkMemoryFailuresLeaveBothRecordsAsTheyWere) {
  const std::uint16_t list[] = {3, 5};
  const std::int32_t tuple[] = {3, 5, 7, 9};
  // A first successful run fills both records, so the snapshots hold a real result that a failed
  // run must not disturb.
  engine::getPulseEstKnownCount(nullptr, etalons.table, 2, list, 40, 100, 100, chains.record, &series.header);
  const auto chainsBefore = search_fixtures::snapshot(*chains.record);
  const auto seriesBefore = search_fixtures::snapshot(series.header);
  // Taken before the failing runs so each one can be checked to free every work allocation it
  // made.
  const std::int64_t live = platform::liveAllocations();
  using Run = std::function<std::int32_t()>;
  const Run runs[] = {
      [&] {
        return engine::getPulseEstKnownCount(nullptr, etalons.table, 2, list, 40, 100, 100, chains.record,
                                             &series.header);
      },
      [&] {
        return engine::getTuplesEstKnownCount(nullptr, etalons.table, 4, tuple, 2, 40, 100, 100,
                                              chains.record, &series.header);
      },
      [&] {
        return engine::getPulseEstAsRepeats(nullptr, etalons.table, 2, list, 4, tuple, 40, 100, 100,
                                            chains.record, &series.header);
      },
      [&] {
        return engine::getTuplesEstEachCount(nullptr, etalons.table, 4, tuple, 2, 40, 100, 100, chains.record,
                                             &series.header);
      },
  };
  const char* texts[] = {"Нет памяти для ppDw!", "Нет памяти для ppDw[m]!"};
  for (const Run& run : runs) {
    for (int k = 1; k <= 2; ++k) {
      MessageRecorder messages;
      // k picks which work allocation fails, the first or the second. Each gives its own single
      // message, matched by index in texts.
      AllocationFailure failure(k);
      EXPECT_EQ(run(), 0);
      ASSERT_EQ(messages.texts(), std::vector<std::string>{texts[k - 1]});
      EXPECT_EQ(messages.caption(0), "<none>");
      EXPECT_EQ(messages.messages()[0].flags, platform::kMessageOk);
      EXPECT_EQ(search_fixtures::snapshot(*chains.record), chainsBefore);
      EXPECT_EQ(search_fixtures::snapshot(series.header), seriesBefore);
      // An equal live count after each failure shows that any partial work memory was released on
      // that path.
      EXPECT_EQ(platform::liveAllocations(), live);
    }
  }
}

TEST(KnownCountLimits, WorkMemoryPastTheCapTakesTheFailurePath) {
  CustomTable etalons;
  etalons.set(1, std::vector<std::int16_t>(20, 5));
  // A 32767-sample series with 20000 pulses needs more work memory than the cap. The run must take
  // the second allocation's failure path by itself, with no injected failure.
  SeriesFixture series(32767, 20, 1, 20);
  series.header.wImpulseQuantity = 20000;
  Chains chains(1, series.header.wMaxPulses);
  MessageRecorder messages;
  const std::uint16_t list[] = {1};
  EXPECT_EQ(engine::getPulseEstKnownCount(nullptr, etalons.table, 1, list, 1, 20, 100, chains.record,
                                          &series.header),
            0);
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"Нет памяти для ppDw[m]!"});
}

// The kept parts of 700 members at 32767 starts would take more than the cap: the tuple searches for a given
// count measure the parts where they need them instead, and find the one-pulse chain.
TEST(KnownCountLimits, MemberPartsPastTheCapAreMeasuredWhereNeeded) {
  CustomTable etalons;
  etalons.set(1, {5});
  SeriesFixture series(32767, 1, 1, 32767);
  series.header.wImpulseQuantity = 1;
  // One stored window, starts 3 to 6, holds the only pulse. Sample 5 carries the only set value,
  // so the pulse must be found at start 5 with begin and end 0.
  series.header.lpMinPositions[0] = 3;
  series.header.lpMaxPositions[0] = 6;
  series.setNoisy(5, 40);
  const std::vector<std::int32_t> tuple(700, 1);
  MessageRecorder messages;
  // No chains record is passed here, and both tuple searches must still succeed, posting no
  // message.
  EXPECT_EQ(engine::getTuplesEstKnownCount(nullptr, etalons.table, 700, tuple.data(), 1, 1, 32767, 100,
                                           nullptr, &series.header),
            1);
  EXPECT_EQ(search_fixtures::detected(series.header), (std::vector<Pulse>{{1, 5, 0, 0}}));
  const std::int32_t lengths[] = {700};
  const std::int32_t* rows[] = {tuple.data()};
  EXPECT_EQ(engine::recognizeTupleKnownCount(nullptr, etalons.table, lengths, rows, 1, 1, 1, 32767, 100,
                                             nullptr, &series.header),
            1);
  EXPECT_TRUE(messages.texts().empty());
}

TEST_F(KnownCount, RunsThatBreakTheRecordsAreRefusedBeforeTheReset) {
  const std::uint16_t list[] = {3, 5};
  engine::getPulseEstKnownCount(nullptr, etalons.table, 2, list, 40, 100, 100, chains.record, &series.header);
  const auto chainsBefore = search_fixtures::snapshot(*chains.record);
  const auto seriesBefore = search_fixtures::snapshot(series.header);
  // Built for chains of 3 pulses while the series needs 4. This record must be refused and stay
  // equal to its own snapshot.
  Chains narrow(10, 3);
  const auto narrowBefore = search_fixtures::snapshot(*narrow.record);
  struct Case {
    std::uint16_t Tmin, Tmax;
    engine::ChainsHeader* chains;
    const char* text;
  } cases[] = {
      {0, 100, chains.record, "Tmin must be at least 1."},
      {40, 19, chains.record, "Tmax 19 is below the pulse length 20."},
      {40, 100, narrow.record, "The chains record holds chains of 3 pulses; this run needs 4."},
      {40, 100, nullptr, "No chains record is given to the search."},
  };
  for (const Case& c : cases) {
    MessageRecorder messages;
    // Each bad argument must end the run with 0 and one captioned message, before either record or
    // the series header is reset.
    EXPECT_EQ(engine::getPulseEstKnownCount(nullptr, etalons.table, 2, list, c.Tmin, c.Tmax, 100, c.chains,
                                            &series.header),
              0);
    ASSERT_EQ(messages.texts(), std::vector<std::string>{c.text});
    EXPECT_EQ(messages.caption(0), " getPulseEstKnownCount ");
    EXPECT_EQ(search_fixtures::snapshot(*chains.record), chainsBefore);
    EXPECT_EQ(search_fixtures::snapshot(*narrow.record), narrowBefore);
    EXPECT_EQ(search_fixtures::snapshot(series.header), seriesBefore);
  }
}

// One-sample pulses of a single etalon over stored windows [0, 2] and [3, 9], Tmin 3, Tmax 4.
class TinyRecursion : public ::testing::Test {
 protected:
  // N 10, pulse length 1, Tmin 3, Tmax 4. Two windows, [0, 2] and [3, 9], are set by hand in place
  // of the stored ones.
  TinyRecursion() : series(10, 1, 3, 4), chains(10, series.header.wMaxPulses) {
    etalons.set(1, {100});
    series.header.wImpulseQuantity = 2;
    series.header.lpMinPositions[0] = 0;
    series.header.lpMaxPositions[0] = 2;
    series.header.lpMinPositions[1] = 3;
    series.header.lpMaxPositions[1] = 9;
  }
  CustomTable etalons;
  SeriesFixture series;
  Chains chains;
};

TEST_F(TinyRecursion, EqualCostsGoToTheSmallestEndAndTheSmallestPredecessor) {
  const std::uint16_t list[] = {1};
  engine::getPulseEstKnownCount(nullptr, etalons.table, 1, list, 3, 4, 100, chains.record, &series.header);
  // With every sample zero, each start costs 10000, so any valid pair totals 20000. The tie rules
  // pick end 3 and then predecessor 0, since 3 - 0 = 3 lies within Tmin to Tmax.
  EXPECT_EQ(chains.record->distance[0], 20000);
  EXPECT_EQ(search_fixtures::detected(series.header), (std::vector<Pulse>{{1, 0, 0, 0}, {1, 3, 0, 0}}));
}

// A start whose predecessor range meets no start of the previous window gets 999999 added; when it is the
// cheapest end, the rows hold no chain to read back, so none is offered and the detected fields stay.
TEST_F(TinyRecursion, ASentinelEndHasNoChainToReadBack) {
  // Makes ends 3 to 6 costlier than the sentinel end. For end 7 the range 7 - 4 to 7 - 3, that is
  // [3, 4], misses the window [0, 2].
  for (int t = 3; t <= 6; ++t) series.setNoisy(t, -30000);
  const std::uint16_t list[] = {1};
  // A preset estimate that must still be there after the run, showing that a sentinel end writes
  // no detected fields.
  series.header.wEstQuantity = 1;
  series.header.lpEstPositions[0] = 77;
  engine::getPulseEstKnownCount(nullptr, etalons.table, 1, list, 3, 4, 100, chains.record, &series.header);
  EXPECT_EQ(chains.record->wPretenders, 0);
  EXPECT_EQ(series.header.wEstQuantity, 1);
  EXPECT_EQ(series.header.lpEstPositions[0], 77);

  // The end choice itself: 999999 + 100 * 100 at start 7.
  engine::search::RecursionLayout layout;
  layout.pulses = 2;
  layout.N = 10;
  layout.candidates = 1;
  layout.L = 1;
  engine::search::RecursionWork work;
  // The work rows are laid out for 2 pulses, 10 samples, one candidate and pulse length 1, and are
  // released at the end of the test.
  ASSERT_TRUE(work.allocate(nullptr, layout));
  ASSERT_EQ(work.addCandidates(etalons.table, list, 1, 100), 1u);
  engine::search::PulseProblem problem;
  problem.x = series.header.lpNoisyData;
  problem.L = 1;
  problem.Tmin = 3;
  problem.Tmax = 4;
  problem.M = 2;
  problem.windows.stored = &series.header;
  problem.candidates = {work.candidates(), 1, 1, 0, false};
  // Calls the forward recursion directly with the same windows and samples, to see which end and
  // cost the search picked.
  const engine::search::RecursionEnd end = engine::search::runPulseRecursion(problem, work.rows());
  EXPECT_EQ(end.end, 7);
  EXPECT_EQ(end.cost, 999999 + 10000);
  work.release();
}

// One-sample pulses of etalon {100} at Tmin 2, Tmax 3 over the windows [0, 2], [2, 5], [5, 7] of three pulses
// in eight samples. Strongly negative samples make every cost of the first two rows 999999 or more, so the
// forward pass adds the sentinel in place of every predecessor; the chain still has its three pulses.
class SentinelPredecessors : public ::testing::Test {
 protected:
  // N 8, pulse length 1, Tmin 2, Tmax 3, three pulses. Etalon 2, {99}, exists so recognition has a
  // second entry.
  SentinelPredecessors() : series(8, 1, 2, 3), chains(10, series.header.wMaxPulses) {
    etalons.set(1, {100});
    etalons.set(2, {99});
    series.header.wImpulseQuantity = 3;
    series.storeWindows();
    // Only sample 6 is positive. The other samples, -32768 and -30000, give costs of 100 * 65636
    // and 100 * 60100 at those starts.
    const std::int16_t x[] = {-32768, -32768, -30000, -32768, -30000, -32768, 100, 0};
    for (int t = 0; t < 8; ++t) series.setNoisy(t, x[t]);
  }
  // Pretender 0 and the detected fields: the chain that ends at 6 at cost 999999 + 100 * (100 - 200).
  void expectReadBackChain() const {
    const std::vector<Pulse> chain{{1, 2, 0, 0}, {1, 4, 0, 0}, {1, 6, 0, 0}};
    EXPECT_EQ(chains.record->distance[0], 999999 - 10000);
    EXPECT_EQ(search_fixtures::pretender(*chains.record, 0), chain);
    EXPECT_EQ(search_fixtures::detected(series.header), chain);
  }

  CustomTable etalons;
  SeriesFixture series;
  Chains chains;
};

TEST_F(SentinelPredecessors, TheChainIsReadBackThroughTheCheapestStartsInRange) {
  // Confirms that storeWindows produced the windows the cost reasoning below assumes.
  ASSERT_EQ((std::vector<std::int16_t>(series.header.lpMinPositions, series.header.lpMinPositions + 3)),
            (std::vector<std::int16_t>{0, 2, 5}));
  ASSERT_EQ((std::vector<std::int16_t>(series.header.lpMaxPositions, series.header.lpMaxPositions + 3)),
            (std::vector<std::int16_t>{2, 5, 7}));
  const std::uint16_t list[] = {1};
  EXPECT_EQ(engine::getPulseEstKnownCount(nullptr, etalons.table, 1, list, 2, 3, 100, chains.record,
                                          &series.header),
            1);
  // The range [3, 4] of end 6 costs 999999 + 100 * 65636 at 3 and 999999 + 100 * 60100 at 4; the range
  // [1, 2] of start 4 costs 100 * 65636 at 1 and 100 * 60100 at 2.
  ASSERT_EQ(chains.record->wPretenders, 1);
  expectReadBackChain();
}

// The entry of the cheapest chain is recognised, and pretender 0 holds its chain, also when that chain's
// rows carry the sentinel; the second entry (999999 + 99 * (99 - 200)) keeps its zero starts.
TEST_F(SentinelPredecessors, RecognitionNamesTheEntryOfTheCheapestChain) {
  const std::uint16_t list[] = {1, 2};
  EXPECT_EQ(engine::recognizeEtalonKnownCount(nullptr, etalons.table, 2, list, 2, 3, 100, chains.record,
                                              &series.header),
            1);
  // Recognition over two entries gives one pretender per entry, with the cheaper entry, etalon 1,
  // first.
  ASSERT_EQ(chains.record->wPretenders, 2);
  expectReadBackChain();
  EXPECT_EQ(chains.record->distance[1], 999999 - 9999);
  EXPECT_EQ(search_fixtures::pretender(*chains.record, 1), std::vector<Pulse>(3, Pulse{2, 0, 0, 0}));
}

// Extreme samples make every product and sum wrap. With one pulse the chain cost is the wrapped cost of its
// part; with three the sums wrap past the sentinels, and the run still ends without undefined behaviour.
TEST(KnownCountWrapping, ExtremeSamplesWrapWithoutUndefinedBehaviour) {
  CustomTable etalons;
  std::vector<std::int16_t> loud(20);
  // Alternating extremes make each product of an etalon sample and a series sample as large as
  // int16 allows.
  for (int k = 0; k < 20; ++k) loud[k] = static_cast<std::int16_t>(k % 2 == 0 ? 32767 : -32768);
  etalons.set(1, loud);
  etalons.set(2, std::vector<std::int16_t>(20, -32768));
  const std::uint16_t list[] = {1, 2};
  for (std::uint16_t pulses : {1, 3}) {
    SeriesFixture series(100, 20, 40, 100);
    // The multiplier spreads the samples over the whole int16 range, so the products and their
    // sums wrap.
    for (int t = 0; t < 100; ++t) series.setNoisy(t, static_cast<std::int16_t>(t * 7919 % 65536 - 32768));
    series.header.wImpulseQuantity = pulses;
    series.storeWindows();
    Chains chains(10, series.header.wMaxPulses);
    // Levels of 0, 50, 100 and 65535 are each expected to run to completion with result 1.
    for (std::uint16_t level : {0, 50, 100, 65535}) {
      EXPECT_EQ(engine::getPulseEstKnownCount(nullptr, etalons.table, 2, list, 40, 100, level, chains.record,
                                              &series.header),
                1);
      // With three pulses the sum wraps past the sentinels and no cost is predicted. Only
      // completion is checked.
      if (pulses > 1) continue;
      ASSERT_EQ(chains.record->wPretenders, 1);
      const Pulse p = search_fixtures::pretender(*chains.record, 0)[0];
      // With one pulse the chain's distance must equal the wrapped least-squares cost of the
      // pretender's own etalon, start and kept range.
      EXPECT_EQ(chains.record->distance[0],
                engine::search::leastSquaresCost(etalons.table[p.etalon - 1].lpData,
                                                 series.header.lpNoisyData, p.start, p.begin, p.end))
          << level;
    }
  }
}

}  // namespace

namespace {

// Every chain of M pulses inside the windows with neighbours Tmin to Tmax apart, by depth-first search: the
// least cost, and among chains of that cost the one with the smallest last start, then the smallest start
// before it, and so on, which is the chain the recursion's strict comparisons read back.
struct BruteForce {
  // Held by reference. It must outlive the search and have an entry for every start that the
  // windows reach.
  const std::vector<std::int32_t>& cost;  // best kept part cost per start
  std::vector<engine::search::StartWindow> windows;
  std::int32_t Tmin, Tmax;
  std::vector<std::int32_t> chain, best;
  // Stays at INT64_MAX when no chain fits the windows and spacing.
  std::int64_t bestCost = INT64_MAX;

  void extend(std::size_t r, std::int64_t sum) {
    if (r == windows.size()) {
      // Comparing the chains reversed makes the smaller last start win a tie, then the smaller
      // start before it, and so on back to the first.
      if (sum < bestCost || (sum == bestCost && std::lexicographical_compare(chain.rbegin(), chain.rend(),
                                                                             best.rbegin(), best.rend()))) {
        bestCost = sum;
        best = chain;
      }
      return;
    }
    for (std::int32_t t = windows[r].lo; t <= windows[r].hi; ++t) {
      // Skips any start whose distance from the previous pulse lies outside Tmin to Tmax. The
      // first pulse has no predecessor.
      if (r > 0 && (t - chain[r - 1] < Tmin || t - chain[r - 1] > Tmax)) continue;
      chain.push_back(t);
      // Sums in 64 bits. Samples in -2 to 2 and lengths up to 3 keep each cost small, so the
      // engine's 32-bit sums match these.
      extend(r + 1, sum + cost[t]);
      chain.pop_back();
    }
  }
};

TEST(KnownCountOracle, RandomTieHeavyFixturesMatchAnExhaustiveSearch) {
  std::mt19937 random(77);
  const std::uint16_t levels[] = {0, 50, 75, 100};
  int compared = 0;
  for (int round = 0; round < 300; ++round) {
    // Pulse length 1 to 3, Tmin from L to L + 2, Tmax up to 3 past Tmin, and N from L + 8 to L +
    // 23.
    const auto L = static_cast<std::uint16_t>(1 + random() % 3);
    const auto Tmin = static_cast<std::uint16_t>(L + random() % 3);
    const auto Tmax = static_cast<std::uint16_t>(Tmin + random() % 4);
    const auto N = static_cast<std::uint32_t>(L + 8 + random() % 16);
    SeriesFixture series(N, L, Tmin, Tmax);
    // Rounds whose bounds allow no pulse count are skipped. The check at the end needs more than
    // 200 of the 300 rounds compared.
    if (series.header.wMinPulses > series.header.wMaxPulses) continue;
    const auto M = static_cast<std::uint16_t>(
        series.header.wMinPulses + random() % (series.header.wMaxPulses - series.header.wMinPulses + 1));
    series.header.wImpulseQuantity = M;
    series.storeWindows();
    // Values from -2 to 2 in both series and etalons make equal costs common, so the tie rules
    // decide many rounds.
    for (std::uint32_t t = 0; t < N; ++t) series.setNoisy(t, static_cast<std::int16_t>(random() % 5 - 2));
    CustomTable etalons;
    const int count = 1 + static_cast<int>(random() % 3);
    std::vector<std::uint16_t> list;
    for (int j = 0; j < count; ++j) {
      std::vector<std::int16_t> samples(L);
      for (auto& s : samples) s = static_cast<std::int16_t>(random() % 5 - 2);
      etalons.set(j + 1, samples);
      list.push_back(static_cast<std::uint16_t>(j + 1));
    }
    const std::uint16_t level = levels[random() % 4];
    Chains chains(10, series.header.wMaxPulses);
    engine::getPulseEstKnownCount(nullptr, etalons.table, static_cast<std::uint16_t>(count), list.data(),
                                  Tmin, Tmax, level, chains.record, &series.header);

    std::vector<engine::search::Candidate> candidates(count);
    // Each candidate gets its own L + 1-entry buffer, which stays in prefixes for the rest of the
    // round.
    std::vector<std::vector<std::int32_t>> prefixes(count, std::vector<std::int32_t>(L + 1));
    for (int j = 0; j < count; ++j) {
      candidates[j] = engine::search::makeCandidate(etalons.table, j + 1, L, level, prefixes[j].data());
    }
    std::vector<std::int32_t> cost(N, 0);
    // Costs are filled only for starts 0 to N - L, where a whole pulse fits. For N 12 and L 3 that
    // is starts 0 to 9.
    for (std::uint32_t t = 0; t + L <= N; ++t) {
      cost[t] = engine::search::bestKeptPart(candidates.data(), count, 0, count, series.header.lpNoisyData,
                                             static_cast<std::int32_t>(t), L)
                    .cost;
    }
    BruteForce brute{cost, {}, Tmin, Tmax, {}, {}};
    for (std::int32_t r = 0; r < M; ++r)
      brute.windows.push_back(engine::search::storedWindow(series.header, r));
    brute.extend(0, 0);
    // A single pretender is expected, with the oracle's least cost and, at each pulse, the same
    // start.
    ASSERT_EQ(chains.record->wPretenders, 1) << round;
    EXPECT_EQ(chains.record->distance[0], brute.bestCost) << round;
    for (std::int32_t r = 0; r < M; ++r) {
      ASSERT_EQ(chains.record->positionsList[0][r], brute.best[r]) << round << " pulse " << r;
      const engine::search::KeptPart part = engine::search::bestKeptPart(
          candidates.data(), count, 0, count, series.header.lpNoisyData, brute.best[r], L);
      // The list numbers the etalons 1 to count in order, so the candidate index plus one is the
      // etalon number.
      EXPECT_EQ(chains.record->pulsesList[0][r], part.candidate + 1) << round;
      EXPECT_EQ(chains.record->beginsList[0][r], part.b) << round;
      EXPECT_EQ(chains.record->endsList[0][r], part.f) << round;
    }
    ++compared;
  }
  EXPECT_GT(compared, 200);
}

// Stored windows that reach outside the series are clipped to the starts 0..N - L before any row is read.
TEST(KnownCountOracle, StoredWindowsOutsideTheSeriesAreClipped) {
  CustomTable etalons;
  etalons.set(1, {4, 4});
  SeriesFixture series(12, 2, 3, 5);
  // With pulse length 2, Tmin 3 and Tmax 5, pulses at 2 and 7 are 5 apart. Clipping turns the
  // windows [-40, 4] and [5, 300] into [0, 4] and [5, 10], since N - L = 10.
  series.placePulse(etalons.table[0].lpData, 1, 2);
  series.placePulse(etalons.table[0].lpData, 1, 7);
  series.header.lpMinPositions[0] = -40;
  series.header.lpMaxPositions[0] = 4;
  series.header.lpMinPositions[1] = 5;
  series.header.lpMaxPositions[1] = 300;
  Chains chains(10, series.header.wMaxPulses);
  const std::uint16_t list[] = {1};
  engine::getPulseEstKnownCount(nullptr, etalons.table, 1, list, 3, 5, 100, chains.record, &series.header);
  EXPECT_EQ(search_fixtures::detected(series.header), search_fixtures::truth(series.header));
}

}  // namespace
