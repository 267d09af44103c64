#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/searches.h"
#include "engine/tuple_searches.h"
#include "platform/allocation.h"
#include "tests/engine/tuple_fixtures.h"
#include "tests/support/message_recorder.h"

namespace {

using testing_support::AllocationFailure;
using testing_support::MessageRecorder;
using tuple_fixtures::ChainsRecord;
using tuple_fixtures::HandEtalons;
using tuple_fixtures::head;
using tuple_fixtures::kSmallEtalons;
using tuple_fixtures::kSmallSeries;
using tuple_fixtures::SeriesRecord;

// Candidates: (2, 1), then (1, 2) which made the series, then (1).
struct Candidates {
  std::vector<std::vector<std::int32_t>> members;
  std::vector<std::int32_t> lengths;
  std::vector<const std::int32_t*> rows;

  explicit Candidates(std::vector<std::vector<std::int32_t>> tuples) : members(std::move(tuples)) {
    for (const std::vector<std::int32_t>& tuple : members) {
      lengths.push_back(static_cast<std::int32_t>(tuple.size()));
      rows.push_back(tuple.data());
    }
  }
  std::uint32_t count() const { return static_cast<std::uint32_t>(members.size()); }
};

const Candidates kSmallCandidates({{2, 1}, {1, 2}, {1}});

using TupleRecognitionTest = tuple_fixtures::LeakCheckedTest;

// The three true pulses of the small series with the windows of a chain of three: [0, 4], [3, 7], [6, 10].
void storeSmallWindows(engine::SeriesHeader& series) {
  series.wImpulseQuantity = 3;
  const std::int16_t lo[] = {0, 3, 6};
  const std::int16_t hi[] = {4, 7, 10};
  for (int r = 0; r < 3; ++r) {
    series.lpMinPositions[r] = lo[r];
    series.lpMaxPositions[r] = hi[r];
  }
}

using Search = std::int32_t (*)(platform::Window*, const engine::PulseHeader*, const std::int32_t*,
                                const std::int32_t* const*, std::uint32_t, std::uint16_t, std::uint16_t,
                                std::uint16_t, std::uint16_t, engine::ChainsHeader*, engine::SeriesHeader*,
                                engine::DebugRepeat&);

// The searches for a given count take no debug flag: given one here, they leave it alone.
template <auto search>
std::int32_t withoutFlag(platform::Window* owner, const engine::PulseHeader* etalons,
                         const std::int32_t* lengths, const std::int32_t* const* tuples, std::uint32_t count,
                         std::uint16_t mode, std::uint16_t Tmin, std::uint16_t Tmax, std::uint16_t level,
                         engine::ChainsHeader* chains, engine::SeriesHeader* series, engine::DebugRepeat&) {
  return search(owner, etalons, lengths, tuples, count, mode, Tmin, Tmax, level, chains, series);
}
const Search knownCount = withoutFlag<engine::recognizeTupleKnownCount>;
const Search eachCount = withoutFlag<engine::recognizeTupleEachCount>;
const Search unknownCount = engine::recognizeTupleUnknownCount;

std::int32_t runSmall(Search search, const Candidates& candidates, std::uint16_t mode,
                      engine::ChainsHeader* chains, engine::SeriesHeader* series,
                      engine::DebugRepeat& debugRepeat) {
  return search(nullptr, kSmallEtalons.table(), candidates.lengths.data(), candidates.rows.data(),
                candidates.count(), mode, 3, 6, 100, chains, series, debugRepeat);
}

std::vector<int> distances(const engine::ChainsHeader& chains) {
  return std::vector<int>(chains.distance, chains.distance + chains.wPretenders);
}
std::vector<int> counts(const engine::ChainsHeader& chains) {
  return std::vector<int>(chains.pulsesQuantity, chains.pulsesQuantity + chains.wPretenders);
}

void expectDetectedTrueChain(const engine::SeriesHeader& series, std::vector<int> first,
                             std::vector<int> last) {
  EXPECT_EQ(series.wEstQuantity, 3);
  EXPECT_EQ(head(series.lpEstPositions, 3), (std::vector<int>{0, 4, 8}));
  EXPECT_EQ(head(series.lpEstEtalonNumbers, 3), (std::vector<int>{1, 2, 1}));
  EXPECT_EQ(head(series.lpEstBegins, 3), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(head(series.lpEstEnds, 3), (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(series.wTuplesQuantity, first.size());
  EXPECT_EQ(head(series.lpTupleFirst, series.wTuplesQuantity), first);
  EXPECT_EQ(head(series.lpTupleLast, series.wTuplesQuantity), last);
}

// Mode 1: one chain per tuple, (1, 2) wins with the true chain. Mode 2: one chain per tuple and shift; (2, 1)
// entered at its second member offers the true chain first, so the earlier candidate is recognised.
TEST_F(TupleRecognitionTest, KnownCountTriesTheShiftsOfItsProceedingMode) {
  SeriesRecord series(2, 3, 6, kSmallSeries);
  storeSmallWindows(*series.get());
  ChainsRecord chains(10, series->wMaxPulses);
  series.markDetected(55);
  EXPECT_EQ(runSmall(knownCount, kSmallCandidates, 1, chains.get(), series.get(), debugRepeat), 2);
  EXPECT_EQ(series->wRecognizedSubset, 2);
  expectDetectedTrueChain(*series.get(), {1, 3}, {2, 3});
  EXPECT_EQ(distances(*chains.get()), (std::vector<int>{-54, -36, 0}));
  EXPECT_EQ(tuple_fixtures::pretenderStarts(*chains.get(), 1), (std::vector<int>{0, 3, 8}));
  EXPECT_EQ(tuple_fixtures::pretenderStarts(*chains.get(), 2), (std::vector<int>{4, 7, 10}));
  EXPECT_EQ(tuple_fixtures::pretenderEtalons(*chains.get(), 2), (std::vector<int>{2, 1, 2}));
  EXPECT_EQ(chains->wQuanPulses, 3);
  EXPECT_EQ(chains->wSeekingPulsesQuantity, 3);

  EXPECT_EQ(runSmall(knownCount, kSmallCandidates, 2, chains.get(), series.get(), debugRepeat), 1);
  EXPECT_EQ(series->wRecognizedSubset, 1);
  expectDetectedTrueChain(*series.get(), {1, 2}, {1, 3});
  EXPECT_EQ(distances(*chains.get()), (std::vector<int>{-54, -54, -36, 0, 0}));
  EXPECT_EQ(counts(*chains.get()), (std::vector<int>{3, 3, 3, 3, 3}));
}

// One chain per tuple and count, the best total starting at 0: (1, 2) with three pulses, although (2, 1)
// offered a chain of -36 first.
TEST_F(TupleRecognitionTest, UnknownCountOffersOneChainPerTupleAndCount) {
  SeriesRecord series(2, 3, 6, kSmallSeries);
  ChainsRecord chains(10, series->wMaxPulses);
  for (std::uint16_t mode : {1, 2}) {
    series.markDetected(55);
    EXPECT_EQ(runSmall(unknownCount, kSmallCandidates, mode, chains.get(), series.get(), debugRepeat), 2);
    EXPECT_EQ(series->wRecognizedSubset, 2);
    expectDetectedTrueChain(*series.get(), {1, 3}, {2, 3});
    EXPECT_EQ(distances(*chains.get()), (std::vector<int>{-54, -36, -36, -36, -18, -18, 0, 0, 36}));
    EXPECT_EQ(counts(*chains.get()), (std::vector<int>{3, 2, 2, 3, 4, 2, 3, 4, 4}));
    EXPECT_EQ(tuple_fixtures::pretenderStarts(*chains.get(), 1), (std::vector<int>{4, 8}));
    EXPECT_EQ(tuple_fixtures::pretenderEtalons(*chains.get(), 1), (std::vector<int>{2, 1}));
    EXPECT_EQ(tuple_fixtures::pretenderStarts(*chains.get(), 4), (std::vector<int>{0, 4, 7, 10}));
    EXPECT_EQ(tuple_fixtures::pretenderStarts(*chains.get(), 8), (std::vector<int>{0, 3, 6, 9}));
    EXPECT_EQ(chains->wQuanPulses, 0);
    EXPECT_EQ(chains->wSeekingPulsesQuantity, 3);
  }
}

TEST_F(TupleRecognitionTest, EachCountRecognisesOverEveryCount) {
  SeriesRecord series(2, 3, 6, kSmallSeries);
  ChainsRecord chains(20, series->wMaxPulses);
  debugRepeat.set = true;
  EXPECT_EQ(runSmall(eachCount, kSmallCandidates, 1, chains.get(), series.get(), debugRepeat), 2);
  expectDetectedTrueChain(*series.get(), {1, 3}, {2, 3});
  EXPECT_EQ(chains->wPretenders, 9);
  EXPECT_EQ(chains->distance[0], -54);
  EXPECT_EQ(chains->wQuanPulses, 4);
  EXPECT_EQ(chains->wSeekingPulsesQuantity, 3);
  EXPECT_EQ(runSmall(eachCount, kSmallCandidates, 2, chains.get(), series.get(), debugRepeat), 1);
  EXPECT_EQ(chains->wPretenders, 15);
  EXPECT_TRUE(debugRepeat.set);
}

// A series without pulses: every chain costs more than 0, so the count to be found recognises nothing while
// the record still holds the cheapest chains.
TEST_F(TupleRecognitionTest, UnknownCountRecognisesOnlyANegativeTotal) {
  SeriesRecord series(2, 3, 6, std::vector<std::int16_t>(12, 0));
  ChainsRecord chains(5, series->wMaxPulses);
  series.markDetected(55);
  EXPECT_EQ(runSmall(unknownCount, kSmallCandidates, 1, chains.get(), series.get(), debugRepeat), 0);
  EXPECT_EQ(series->wRecognizedSubset, 0);
  EXPECT_EQ(series->wEstQuantity, 0);
  EXPECT_EQ(series->wTuplesQuantity, 0);
  EXPECT_EQ(series->lpEstPositions[0], 55);
  EXPECT_EQ(chains->wPretenders, 5);
  EXPECT_EQ(distances(*chains.get()), (std::vector<int>{36, 36, 36, 54, 54}));
  EXPECT_EQ(chains->wSeekingPulsesQuantity, 0);
}

// Tuples that cannot be followed are passed over, keeping the numbers of the others; no candidates at all
// recognise nothing and offer no chain.
TEST_F(TupleRecognitionTest, EmptyAndUnknownTuplesArePassedOver) {
  SeriesRecord series(2, 3, 6, kSmallSeries);
  storeSmallWindows(*series.get());
  ChainsRecord chains(10, series->wMaxPulses);
  const Candidates candidates({{}, {0, 1}, {21}, {1, 2}});
  for (Search search : {knownCount, unknownCount, eachCount}) {
    EXPECT_EQ(runSmall(search, candidates, 2, chains.get(), series.get(), debugRepeat), 4);
    EXPECT_EQ(series->wRecognizedSubset, 4);
    EXPECT_EQ(head(series->lpEstPositions, 3), (std::vector<int>{0, 4, 8}));
    series.markDetected(55);
    EXPECT_EQ(runSmall(search, Candidates({}), 2, chains.get(), series.get(), debugRepeat), 0);
    EXPECT_EQ(chains->wPretenders, 0);
    EXPECT_EQ(series->wRecognizedSubset, 0);
    EXPECT_EQ(series->wEstQuantity, 0);
  }
}

// A run with no tuple to follow, or no count a chain can have at its Tmin, takes no work memory and
// reports at once what a whole run would: nothing recognised, no chain offered, the debug flag cleared.
TEST_F(TupleRecognitionTest, NothingToRecogniseEndsTheCountToBeFoundAtOnce) {
  // A long series whose own spacing allows 12400 pulses, searched at Tmin 12, where at most 1034 fit.
  std::vector<std::int16_t> longSamples(12414, 0);
  for (std::size_t t = 0; t < longSamples.size(); ++t)
    longSamples[t] = static_cast<std::int16_t>(t % 201) - 100;
  const HandEtalons longEtalons(15, {});
  struct Case {
    const char* what;
    const HandEtalons& etalons;
    std::uint16_t L, seriesTmin, seriesTmax;
    const std::vector<std::int16_t>& samples;
    std::uint16_t least;  // 0: the record's own
    Candidates candidates;
    std::uint16_t Tmin, Tmax, level;
  };
  const Case cases[] = {
      {"no tuples", kSmallEtalons, 2, 3, 6, kSmallSeries, 0, Candidates({}), 3, 6, 100},
      {"no tuple that can be followed", kSmallEtalons, 2, 3, 6, kSmallSeries, 0,
       Candidates({{}, {0, 1}, {21}}), 3, 6, 100},
      // Two starts 11 apart do not fit 12 samples of pulses of two, and the least count is 2.
      {"no count that fits", kSmallEtalons, 2, 3, 6, kSmallSeries, 0, kSmallCandidates, 11, 11, 100},
      {"no tuples in a long series", longEtalons, 15, 1, 113, longSamples, 6000, Candidates({}), 12, 113, 23},
      {"counts that no chain of a long series can have", longEtalons, 15, 1, 113, longSamples, 6000,
       Candidates({{1, 2}}), 12, 113, 23},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SeriesRecord series(c.L, c.seriesTmin, c.seriesTmax, c.samples);
    if (c.least != 0) series->wMinPulses = c.least;
    ChainsRecord chains(10, series->wMaxPulses);
    series.markDetected(55);
    chains.markPretenders();
    debugRepeat.set = true;
    MessageRecorder recorder;
    const std::uint64_t before = platform::allocationCalls();
    EXPECT_EQ(engine::recognizeTupleUnknownCount(nullptr, c.etalons.table(), c.candidates.lengths.data(),
                                                 c.candidates.rows.data(), c.candidates.count(), 1, c.Tmin,
                                                 c.Tmax, c.level, chains.get(), series.get(), debugRepeat),
              0);
    EXPECT_EQ(platform::allocationCalls() - before, 0u);
    EXPECT_TRUE(recorder.texts().empty());
    EXPECT_FALSE(debugRepeat.set);
    chains.expectEmpty();
    EXPECT_EQ(series->wRecognizedSubset, 0);
    EXPECT_EQ(series->wEstQuantity, 0);
    EXPECT_EQ(series->wTuplesQuantity, 0);
    EXPECT_EQ(series->lpEstPositions[0], 55);
  }
}

// The counts above the longest chain that fits at the run's Tmin have only empty windows: a record whose
// largest count lies far above it gives the chains of one whose largest count is that chain's, with the same
// work memory.
TEST_F(TupleRecognitionTest, CountsPastTheLongestChainCostTheCountToBeFoundNothing) {
  // Spaced 1 apart the series would hold 11 pulses; at Tmin 3 four fit.
  SeriesRecord wide(2, 1, 6, kSmallSeries);
  ASSERT_EQ(wide->wMaxPulses, 11);
  SeriesRecord fitting(2, 1, 6, kSmallSeries);
  fitting->wMaxPulses = 4;
  ChainsRecord wideChains(20, 11);
  ChainsRecord fittingChains(20, 11);
  std::uint64_t allocations[2] = {};
  SeriesRecord* records[] = {&wide, &fitting};
  ChainsRecord* chainRecords[] = {&wideChains, &fittingChains};
  for (int i = 0; i < 2; ++i) {
    const std::uint64_t before = platform::allocationCalls();
    EXPECT_EQ(
        runSmall(unknownCount, kSmallCandidates, 1, chainRecords[i]->get(), records[i]->get(), debugRepeat),
        2);
    allocations[i] = platform::allocationCalls() - before;
  }
  EXPECT_EQ(allocations[0], allocations[1]);
  expectDetectedTrueChain(*wide.get(), {1, 3}, {2, 3});
  EXPECT_EQ(distances(*wideChains.get()), distances(*fittingChains.get()));
  EXPECT_EQ(counts(*wideChains.get()), counts(*fittingChains.get()));
  EXPECT_EQ(wideChains->wPretenders, 9);
}

TEST_F(TupleRecognitionTest, TheChainRecordMayBeNone) {
  SeriesRecord series(2, 3, 6, kSmallSeries);
  storeSmallWindows(*series.get());
  for (Search search : {knownCount, unknownCount}) {
    series.markDetected(55);
    EXPECT_EQ(runSmall(search, kSmallCandidates, 1, nullptr, series.get(), debugRepeat), 2);
    expectDetectedTrueChain(*series.get(), {1, 3}, {2, 3});
  }
}

TEST_F(TupleRecognitionTest, OnlyTheCountToBeFoundClearsTheDebugFlag) {
  SeriesRecord series(2, 3, 6, kSmallSeries);
  storeSmallWindows(*series.get());
  ChainsRecord chains(10, series->wMaxPulses);
  MessageRecorder recorder;
  debugRepeat.set = true;
  runSmall(knownCount, kSmallCandidates, 1, chains.get(), series.get(), debugRepeat);
  EXPECT_TRUE(debugRepeat.set);
  runSmall(unknownCount, kSmallCandidates, 1, chains.get(), series.get(), debugRepeat);
  EXPECT_FALSE(debugRepeat.set);
  EXPECT_TRUE(recorder.messages().empty());
}

struct FailureCase {
  Search search;
  std::uint64_t allocation;  // 0: the last of a run, 1 before it: the one before
  bool fromEnd;
  const char* text;
  bool chainsReset;  // the reset comes before the failing block
};

TEST_F(TupleRecognitionTest, EveryWorkMemoryFailureIsReportedAndLeavesTheRecords) {
  SeriesRecord series(2, 3, 6, kSmallSeries);
  storeSmallWindows(*series.get());
  ChainsRecord chains(10, series->wMaxPulses);
  const FailureCase cases[] = {
      {knownCount, 1, false, "Нет памяти для ppDw!", false},
      {knownCount, 2, false, "Нет памяти для ppDw[]!", false},
      {eachCount, 1, false, "Нет памяти для ppDw!", false},
      {eachCount, 2, false, "Нет памяти для ppDw[m]!", false},
      {unknownCount, 1, false, "Нет памяти для omegaStar!", true},
      {unknownCount, 2, false, "Нет памяти для omegaStar!", true},
      {unknownCount, 1, true, "Нет памяти для G_opt!", true},
      {unknownCount, 0, true, "Нет памяти для G_opt!", true},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.text);
    std::uint64_t allocation = c.allocation;
    if (c.fromEnd) {
      const std::uint64_t before = platform::allocationCalls();
      runSmall(c.search, kSmallCandidates, 1, chains.get(), series.get(), debugRepeat);
      allocation = platform::allocationCalls() - before - c.allocation;
    }
    series.markDetected(55);
    chains.markPretenders();
    debugRepeat.set = true;
    MessageRecorder recorder;
    {
      AllocationFailure failure(allocation);
      EXPECT_EQ(runSmall(c.search, kSmallCandidates, 1, chains.get(), series.get(), debugRepeat), 0);
    }
    ASSERT_EQ(recorder.texts(), std::vector<std::string>{c.text});
    EXPECT_EQ(recorder.caption(0), "<none>");
    EXPECT_TRUE(debugRepeat.set);
    if (c.chainsReset) {
      chains.expectEmpty();
    } else {
      chains.expectMarked();
    }
    EXPECT_EQ(series->wEstQuantity, 55);
    EXPECT_EQ(series->wRecognizedSubset, 55);
    EXPECT_EQ(series->lpEstPositions[0], 55);
  }
}

TEST_F(TupleRecognitionTest, ARunThatCouldOverrunItsRecordsIsRefusedBeforeTouchingThem) {
  SeriesRecord series(2, 3, 6, kSmallSeries);
  storeSmallWindows(*series.get());
  ChainsRecord narrow(10, 2);
  ChainsRecord chains(10, series->wMaxPulses);
  struct Case {
    Search search;
    engine::ChainsHeader* chains;
    std::uint16_t Tmin;
    std::uint16_t Tmax;
    const char* caption;
  };
  const Case cases[] = {
      {knownCount, narrow.get(), 3, 6, " recognizeTupleKnownCount "},
      {knownCount, chains.get(), 0, 6, " recognizeTupleKnownCount "},
      {unknownCount, narrow.get(), 3, 6, " recognizeTupleUnknownCount "},
      {unknownCount, chains.get(), 3, 1, " recognizeTupleUnknownCount "},
      {eachCount, narrow.get(), 3, 6, " recognizeTupleEachCount "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    series.markDetected(55);
    narrow.markPretenders();
    chains.markPretenders();
    debugRepeat.set = true;
    MessageRecorder recorder;
    EXPECT_EQ(c.search(nullptr, kSmallEtalons.table(), kSmallCandidates.lengths.data(),
                       kSmallCandidates.rows.data(), kSmallCandidates.count(), 1, c.Tmin, c.Tmax, 100,
                       c.chains, series.get(), debugRepeat),
              0);
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_EQ(recorder.caption(0), c.caption);
    narrow.expectMarked();
    chains.expectMarked();
    EXPECT_EQ(series->wEstQuantity, 55);
    EXPECT_EQ(series->wRecognizedSubset, 55);
    EXPECT_TRUE(debugRepeat.set);
  }
}

// Pulses of two samples 1 to 134 apart in 3754 samples: counts 28..3753, whose recursions at every count
// would fill billions of cells and run for many minutes. Both searches at every count refuse the run before
// touching the records, even with one tuple of one member.
TEST_F(TupleRecognitionTest, ARunAtEveryCountPastTheWorkBoundIsRefusedBeforeTouchingTheRecords) {
  SeriesRecord series(2, 1, 134, std::vector<std::int16_t>(3754, 1));
  ASSERT_EQ(series->wMinPulses, 28);
  ASSERT_EQ(series->wMaxPulses, 3753);
  ChainsRecord chains(2, series->wMaxPulses);
  const Candidates one(std::vector<std::vector<std::int32_t>>{{1}});
  const std::pair<const char*, std::function<std::int32_t()>> cases[] = {
      {" recognizeTupleEachCount ",
       [&] {
         return engine::recognizeTupleEachCount(nullptr, kSmallEtalons.table(), one.lengths.data(),
                                                one.rows.data(), 1, 1, 1, 134, 100, chains.get(),
                                                series.get());
       }},
      {" getTuplesEstEachCount ",
       [&] {
         return engine::getTuplesEstEachCount(nullptr, kSmallEtalons.table(), 1, one.rows[0], 1, 1, 134, 100,
                                              chains.get(), series.get());
       }},
  };
  for (const auto& [caption, run] : cases) {
    SCOPED_TRACE(caption);
    series.markDetected(55);
    chains.markPretenders();
    MessageRecorder recorder;
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(recorder.texts(), std::vector<std::string>{"At every count from 28 to 3753 this run would fill "
                                                         "more than 1073741824 cells, past the work a search "
                                                         "may take."});
    EXPECT_EQ(recorder.caption(0), caption);
    chains.expectMarked();
    EXPECT_EQ(series->wEstQuantity, 55);
    EXPECT_EQ(series->lpEstPositions[0], 55);
  }
}

}  // namespace

namespace {

// Extreme samples: products and sums leave 32 bits and wrap, and the sentinels then take part in the choices.
// Every run still ends with well-formed chains: sorted pretenders whose pulses lie inside the series.
const HandEtalons kExtremeEtalons(2, {{-32768, 32767}, {32767, -32768}});
const std::vector<std::int16_t> kExtremeSeries = {32767, -32768, 32767, 32767,  -32768, -32768,
                                                  32767, -32768, 32767, -32768, 32767,  32767};

void expectWellFormedChains(const engine::ChainsHeader& chains) {
  for (int i = 0; i < chains.wPretenders; ++i) {
    if (i > 0) {
      EXPECT_LE(chains.distance[i - 1], chains.distance[i]);
    }
    ASSERT_LE(chains.pulsesQuantity[i], 4);
    for (int k = 0; k < chains.pulsesQuantity[i]; ++k) {
      EXPECT_TRUE(chains.pulsesList[i][k] == 1 || chains.pulsesList[i][k] == 2);
      EXPECT_GE(chains.positionsList[i][k], 0);
      EXPECT_LE(chains.positionsList[i][k], 10);
      EXPECT_GE(chains.beginsList[i][k], 0);
      EXPECT_LE(chains.beginsList[i][k], chains.endsList[i][k]);
      EXPECT_LE(chains.endsList[i][k], 1);
    }
  }
}

TEST_F(TupleRecognitionTest, ExtremeSamplesWrapWithoutOverflow) {
  SeriesRecord series(2, 3, 6, kExtremeSeries);
  storeSmallWindows(*series.get());
  ChainsRecord chains(10, series->wMaxPulses);
  const std::int32_t tuple[] = {1, 2};
  for (std::uint16_t level : {0, 50, 100}) {
    for (Search search : {knownCount, unknownCount, eachCount}) {
      search(nullptr, kExtremeEtalons.table(), kSmallCandidates.lengths.data(), kSmallCandidates.rows.data(),
             kSmallCandidates.count(), 2, 3, 6, level, chains.get(), series.get(), debugRepeat);
      expectWellFormedChains(*chains.get());
    }
    engine::TuplesDetection(nullptr, kExtremeEtalons.table(), 2, tuple, 1, 3, 6, level, chains.get(),
                            series.get(), debugRepeat);
    EXPECT_EQ(chains->wPretenders, 1);
    expectWellFormedChains(*chains.get());
  }
}

}  // namespace

namespace {

// The longest series with pulses of one sample 1 to 32767 apart: counts 1..32767, whose start sets together
// would pass the size cap of work memory.
TEST_F(TupleRecognitionTest, StartSetsOverTheSizeCapAreAWorkMemoryFailure) {
  SeriesRecord series(1, 1, 32767, std::vector<std::int16_t>(32767, 1));
  ASSERT_EQ(series->wMaxPulses, 32767);
  ChainsRecord chains(2, series->wMaxPulses);
  const Candidates candidates(std::vector<std::vector<std::int32_t>>{{1}});
  MessageRecorder recorder;
  debugRepeat.set = true;
  EXPECT_EQ(engine::recognizeTupleUnknownCount(nullptr, kSmallEtalons.table(), candidates.lengths.data(),
                                               candidates.rows.data(), 1, 1, 1, 32767, 100, chains.get(),
                                               series.get(), debugRepeat),
            0);
  EXPECT_EQ(recorder.texts(), std::vector<std::string>{"Нет памяти для omegaStar!"});
  EXPECT_TRUE(debugRepeat.set);
}

// The kept parts of 700 members at 32767 starts would take more than the cap: the search for a count to be
// found measures the parts where it needs them instead, and recognises its one tuple by the pulse at 5.
TEST_F(TupleRecognitionTest, KeptPartsPastTheCapAreMeasuredWhereNeeded) {
  const HandEtalons etalons(1, {{5}});
  std::vector<std::int16_t> samples(32767, 0);
  samples[5] = 40;
  SeriesRecord series(1, 16384, 32767, samples);
  ASSERT_EQ(series->wMaxPulses, 2);
  const Candidates candidates(std::vector<std::vector<std::int32_t>>{std::vector<std::int32_t>(700, 1)});
  MessageRecorder recorder;
  EXPECT_EQ(engine::recognizeTupleUnknownCount(nullptr, etalons.table(), candidates.lengths.data(),
                                               candidates.rows.data(), 1, 1, 16384, 32767, 100, nullptr,
                                               series.get(), debugRepeat),
            1);
  EXPECT_TRUE(recorder.texts().empty());
  EXPECT_EQ(head(series->lpEstPositions, series->wEstQuantity), std::vector<int>{5});
}

}  // namespace
