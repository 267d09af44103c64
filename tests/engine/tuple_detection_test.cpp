/*
 * Checks engine::TuplesDetection and TuplesDetectionCopy on the twelve-sample fixture series. The
 * tests look at the chain the searches find, what they write into the series record (detected
 * pulses and tuple boundaries) and into the chains record, and the traces shown through
 * MessageRecorder. They also cover how allocation failures, unusable tuples and refused arguments
 * leave both records. Before a run the records are filled with sentinels (markDetected,
 * markPretenders), so each field shows afterwards whether the run rewrote it. Every test derives
 * from LeakCheckedTest, so all memory must be given back, also on the failure paths.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// The small series, followed with the tuple that made it; the traces hold its first and shared passes.
constexpr std::int32_t kPairTuple[] = {1, 2};

// Compared byte for byte with the recorder's texts. The first message covers the first-only starts
// 0..2 and the second covers the shared starts 3..4 with one block per layer, so any change to the
// trace layout must be made here too.
const char* const kFirstTrace = "omega_minus - omega_tilda:  [0..2] \n -18 + +\n ";
const char* const kSecondTrace = "omega_minus x omega_tilda:  [3..4] \nl=1\n  + +\n l=2\n  +[0] -36[0]\n ";

using TuplesDetectionTest = tuple_fixtures::LeakCheckedTest;

// Fixes the fixture etalons, the pair tuple, Tmax 6 and level 100, and varies only mode and Tmin.
// The engine's return value is passed back unchanged.
std::int32_t detectSmall(engine::ChainsHeader* chains, engine::SeriesHeader* series,
                         engine::DebugRepeat& debugRepeat, std::uint16_t mode = 1, std::uint16_t Tmin = 3) {
  return engine::TuplesDetection(nullptr, kSmallEtalons.table(), 2, kPairTuple, mode, Tmin, 6, 100, chains,
                                 series, debugRepeat);
}

// The one chain the small series allows is etalon 1 at 0, etalon 2 at 4 and etalon 1 at 8, each
// kept whole as samples 0..1.
void expectSmallChain(const engine::ChainsHeader& chains, const engine::SeriesHeader& series) {
  EXPECT_EQ(series.wEstQuantity, 3);
  EXPECT_EQ(head(series.lpEstPositions, 3), (std::vector<int>{0, 4, 8}));
  EXPECT_EQ(head(series.lpEstEtalonNumbers, 3), (std::vector<int>{1, 2, 1}));
  EXPECT_EQ(head(series.lpEstBegins, 3), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(head(series.lpEstEnds, 3), (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(series.wTuplesQuantity, 2);
  // The pair tuple is entered at its first member, so pulses 1..2 form one tuple and the chain's
  // end cuts the second tuple to pulse 3 alone.
  EXPECT_EQ(head(series.lpTupleFirst, 2), (std::vector<int>{1, 3}));
  EXPECT_EQ(head(series.lpTupleLast, 2), (std::vector<int>{2, 3}));
  EXPECT_EQ(chains.wPretenders, 1);
  // Each pulse matches its samples exactly, so under the cost sum p*(p-2x) each gives -18. For
  // (3,3) this is 3*(3-6)*2, and for (3,-3) it is 3*(3-6) + (-3)*(-3+6). Three pulses make -54.
  EXPECT_EQ(chains.distance[0], -54);
  EXPECT_EQ(chains.pulsesQuantity[0], 3);
  EXPECT_EQ(tuple_fixtures::pretenderStarts(chains, 0), (std::vector<int>{0, 4, 8}));
  EXPECT_EQ(tuple_fixtures::pretenderEtalons(chains, 0), (std::vector<int>{1, 2, 1}));
  // Detection reports wQuanPulses as 0, while wSeekingPulsesQuantity carries the chain's three
  // pulses.
  EXPECT_EQ(chains.wQuanPulses, 0);
  EXPECT_EQ(chains.wSeekingPulsesQuantity, 3);
}

TEST_F(TuplesDetectionTest, FollowsTheTupleAcrossLayersOnTheSmallSeries) {
  SeriesRecord series(2, 3, 6, kSmallSeries);
  ChainsRecord chains(10, series->wMaxPulses);
  // The mark 55 is above every index and count the small series can give, so any entry a run
  // rewrites differs from it.
  series.markDetected(55);
  MessageRecorder recorder;
  // Both proceeding modes must give the same chain. The second run also shows that repeating a run
  // on the same records changes nothing.
  for (std::uint16_t mode : {1, 2}) {
    EXPECT_EQ(detectSmall(chains.get(), series.get(), debugRepeat, mode), 1);
    expectSmallChain(*chains.get(), *series.get());
    // Neither the recognised tuple nor the entries past the chain are touched.
    EXPECT_EQ(series->wRecognizedSubset, 55);
    // Index 3 is the first entry past the three-pulse chain, and index 2 the first past the two
    // tuples.
    EXPECT_EQ(series->lpEstPositions[3], 55);
    EXPECT_EQ(series->lpTupleFirst[2], 55);
  }
  // The debug flag was never set, so neither run may show a message.
  EXPECT_TRUE(recorder.messages().empty());
}

// Five members over four possible pulses: four layers, and the tuple boundaries still use the tuple's length.
TEST_F(TuplesDetectionTest, ATupleLongerThanTheLargestCountKeepsOneTuple) {
  SeriesRecord series(2, 3, 6, kSmallSeries);
  ChainsRecord chains(10, series->wMaxPulses);
  // Only the members 1, 2, 1 are reached, and they give the same pulses as the pair tuple. The
  // first tuple spans five pulses, so the three found all fall into it and it ends at pulse 3.
  const std::int32_t tuple[] = {1, 2, 1, 2, 2};
  EXPECT_EQ(engine::TuplesDetection(nullptr, kSmallEtalons.table(), 5, tuple, 1, 3, 6, 100, chains.get(),
                                    series.get(), debugRepeat),
            1);
  EXPECT_EQ(head(series->lpEstPositions, 3), (std::vector<int>{0, 4, 8}));
  EXPECT_EQ(head(series->lpEstEtalonNumbers, 3), (std::vector<int>{1, 2, 1}));
  EXPECT_EQ(series->wTuplesQuantity, 1);
  EXPECT_EQ(series->lpTupleFirst[0], 1);
  EXPECT_EQ(series->lpTupleLast[0], 3);
}

TEST_F(TuplesDetectionTest, TheChainRecordMayBeNone) {
  SeriesRecord series(2, 3, 6, kSmallSeries);
  // A null chains record is accepted, and the detected fields of the series are still written.
  EXPECT_EQ(detectSmall(nullptr, series.get(), debugRepeat), 1);
  EXPECT_EQ(series->wEstQuantity, 3);
  EXPECT_EQ(head(series->lpEstPositions, 3), (std::vector<int>{0, 4, 8}));
}

TEST_F(TuplesDetectionTest, DebugRepeatShowsBothTracesOnceAndIsCleared) {
  SeriesRecord series(2, 3, 6, kSmallSeries);
  ChainsRecord chains(10, series->wMaxPulses);
  MessageRecorder recorder;
  // Setting the flag asks for traces on one run only. The run clears it, so the repeat detection
  // further down must show nothing.
  debugRepeat.set = true;
  detectSmall(chains.get(), series.get(), debugRepeat);
  ASSERT_EQ(recorder.texts(), (std::vector<std::string>{kFirstTrace, kSecondTrace}));
  EXPECT_EQ(recorder.caption(0), " About TuplesDetection ");
  EXPECT_EQ(recorder.caption(1), " About TuplesDetection ");
  // The first message is shown with kMessageOk.
  EXPECT_EQ(recorder.messages()[0].flags, platform::kMessageOk);
  EXPECT_FALSE(debugRepeat.set);
  expectSmallChain(*chains.get(), *series.get());
  recorder.clear();
  detectSmall(chains.get(), series.get(), debugRepeat);
  EXPECT_TRUE(recorder.messages().empty());
}

// Starts 0 and 1 share the least cost of the first-only set: only the first of them shows it.
TEST_F(TuplesDetectionTest, ATraceShowsTheCostOfTheFirstCheapestStartOnly) {
  // Etalon 1 is (3,3). Starts 0 and 1 both see (3,3) and cost -18, while start 2 sees (3,0) and
  // costs 0, so the least cost of starts 0..2 is shared by starts 0 and 1.
  SeriesRecord series(2, 3, 6, {3, 3, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  MessageRecorder recorder;
  debugRepeat.set = true;
  detectSmall(nullptr, series.get(), debugRepeat);
  // Both messages are still shown, and only the first text is pinned down.
  ASSERT_EQ(recorder.messages().size(), 2u);
  EXPECT_EQ(recorder.texts()[0], "omega_minus - omega_tilda:  [0..2] \n -18 - +\n ");
}

TEST_F(TuplesDetectionTest, EveryWorkMemoryFailureKeepsTheFlagAndTheDetectedFields) {
  SeriesRecord series(2, 3, 6, kSmallSeries);
  ChainsRecord chains(10, series->wMaxPulses);
  // Three blocks, then the three start sets and the working set (record and block each).
  struct Case {
    // The ordinal of the allocation call that AllocationFailure makes fail.
    std::uint64_t allocation;
    const char* text;
  };
  const Case cases[] = {{1, "Нет памяти для EtalonsPartialEnergy!"},
                        {2, "Нет памяти для G_on_layers!"},
                        {3, "Нет памяти для G_on_layers!"},
                        {4, "Нет памяти для omega_minus!"},
                        {10, "Нет памяти для omega!"}};
  // Each case starts from freshly marked records and a set debug flag, so every failure is judged
  // from the same state.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    series.markDetected(55);
    chains.markPretenders();
    debugRepeat.set = true;
    MessageRecorder recorder;
    {
      // The inner block ends the injected failure right after the call, so the recorder and the
      // checks below run with allocation working again.
      AllocationFailure failure(c.allocation);
      EXPECT_EQ(detectSmall(chains.get(), series.get(), debugRepeat), 0);
    }
    ASSERT_EQ(recorder.texts(), std::vector<std::string>{c.text});
    EXPECT_EQ(recorder.caption(0), "<none>");
    EXPECT_TRUE(debugRepeat.set);
    // TuplesDetection has already cleared the chains record when its work memory fails. The series
    // keeps every marked field, its quantities included.
    chains.expectEmpty();
    EXPECT_EQ(series->wEstQuantity, 55);
    EXPECT_EQ(series->wTuplesQuantity, 55);
    EXPECT_EQ(series->lpEstPositions[0], 55);
  }
}

TEST_F(TuplesDetectionTest, TheCopyResetsTheChainsOnlyAfterItsWorkMemory) {
  SeriesRecord series(2, 3, 6, kSmallSeries);
  ChainsRecord chains(10, series->wMaxPulses);
  // The three blocks, then the first start set and the working set: the sets belong to the work memory.
  for (std::uint64_t allocation : {1, 2, 3, 4, 10}) {
    chains.markPretenders();
    MessageRecorder recorder;
    // Here the failure lasts to the end of the iteration, after the recorder was made.
    AllocationFailure failure(allocation);
    EXPECT_EQ(engine::TuplesDetectionCopy(nullptr, kSmallEtalons.table(), 2, kPairTuple, 1, 3, 6, 100,
                                          chains.get(), series.get(), debugRepeat),
              0);
    EXPECT_EQ(recorder.texts().size(), 1u);
    // The same failures leave the marked chains record whole, so the copy clears it only after
    // every work allocation has succeeded.
    chains.expectMarked();
  }
  // A run without failures, in mode 2, then gives the same chain as TuplesDetection.
  EXPECT_EQ(engine::TuplesDetectionCopy(nullptr, kSmallEtalons.table(), 2, kPairTuple, 2, 3, 6, 100,
                                        chains.get(), series.get(), debugRepeat),
            1);
  expectSmallChain(*chains.get(), *series.get());
}

// A tuple that cannot be followed gives what a run without an end gives: one pretender of cost 99999999 with
// no pulses and no detected pulses. It needs no work memory, and as a completed run it clears the debug flag,
// so that the next detection shows no trace.
TEST_F(TuplesDetectionTest, AnEmptyOrUnknownTupleGivesNoChain) {
  SeriesRecord series(2, 3, 6, kSmallSeries);
  ChainsRecord chains(10, series->wMaxPulses);
  // The cases are an empty tuple (passed as a null pointer with size 0), etalon number 0, number
  // 21 past the twenty etalons, and a negative number.
  const std::vector<std::int32_t> tuples[] = {{}, {0}, {1, 21}, {-3, 2}};
  for (const std::vector<std::int32_t>& tuple : tuples) {
    series.markDetected(55);
    chains.markPretenders();
    debugRepeat.set = true;
    MessageRecorder recorder;
    // Counting allocation calls around the run shows that no memory is taken at all, not merely
    // that all of it is returned.
    const std::uint64_t before = platform::allocationCalls();
    EXPECT_EQ(
        engine::TuplesDetection(nullptr, kSmallEtalons.table(), static_cast<std::uint32_t>(tuple.size()),
                                tuple.empty() ? nullptr : tuple.data(), 1, 3, 6, 100, chains.get(),
                                series.get(), debugRepeat),
        1);
    EXPECT_EQ(platform::allocationCalls(), before);
    EXPECT_TRUE(recorder.messages().empty());
    EXPECT_FALSE(debugRepeat.set);
    // The quantities drop to zero while the arrays keep their marks.
    EXPECT_EQ(series->wEstQuantity, 0);
    EXPECT_EQ(series->wTuplesQuantity, 0);
    EXPECT_EQ(series->lpEstPositions[0], 55);
    EXPECT_EQ(chains->wPretenders, 1);
    EXPECT_EQ(chains->distance[0], 99999999);
    EXPECT_EQ(chains->pulsesQuantity[0], 0);
    EXPECT_EQ(chains->wSeekingPulsesQuantity, 0);
  }
}

TEST_F(TuplesDetectionTest, ARunThatCouldOverrunItsRecordsIsRefusedBeforeTouchingThem) {
  SeriesRecord series(2, 3, 6, kSmallSeries);
  // This record holds one pulse fewer than the series allows, so it is too small for the longest
  // chain.
  ChainsRecord narrow(10, static_cast<std::uint16_t>(series->wMaxPulses - 1));
  ChainsRecord chains(10, series->wMaxPulses);
  struct Case {
    engine::ChainsHeader* chains;
    std::uint16_t Tmin;
    std::uint16_t Tmax;
  };
  // A narrow chain record, Tmin 0, Tmax below L, and a Tmin that allows chains longer than the series holds.
  const Case cases[] = {
      {narrow.get(), 3, 6}, {chains.get(), 0, 6}, {chains.get(), 3, 1}, {chains.get(), 2, 6}};
  for (const Case& c : cases) {
    series.markDetected(55);
    narrow.markPretenders();
    chains.markPretenders();
    debugRepeat.set = true;
    MessageRecorder recorder;
    EXPECT_EQ(engine::TuplesDetection(nullptr, kSmallEtalons.table(), 2, kPairTuple, 1, c.Tmin, c.Tmax, 100,
                                      c.chains, series.get(), debugRepeat),
              0);
    // A refused run shows a single message with the caption " TuplesDetection " and returns 0. It
    // leaves every record as marked and the debug flag still set.
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_EQ(recorder.caption(0), " TuplesDetection ");
    narrow.expectMarked();
    chains.expectMarked();
    EXPECT_EQ(series->wEstQuantity, 55);
    EXPECT_TRUE(debugRepeat.set);
  }
}

// Twenty-member tuples over a long series: the shared trace has one block per layer and is cut at the limit.
TEST_F(TuplesDetectionTest, ALongTraceIsCutAtItsLimit) {
  // 1200 flat samples with Tmin 40 and Tmax 181 give enough starts and layers for the shared trace
  // to run past its limit.
  std::vector<std::int16_t> samples(1200, 0);
  SeriesRecord series(2, 40, 181, samples);
  ChainsRecord chains(10, series->wMaxPulses);
  std::vector<std::int32_t> tuple(20);
  // The members alternate 1, 2, so every layer names one of the two given etalons.
  for (int j = 0; j < 20; ++j) tuple[j] = j % 2 + 1;
  MessageRecorder recorder;
  debugRepeat.set = true;
  engine::TuplesDetection(nullptr, kSmallEtalons.table(), 20, tuple.data(), 1, 40, 181, 100, chains.get(),
                          series.get(), debugRepeat);
  ASSERT_EQ(recorder.messages().size(), 2u);
  const std::string shared = recorder.texts()[1];
  // The shown text is exactly one character shorter than kTuplesTraceLimit.
  EXPECT_EQ(shared.size(), engine::kTuplesTraceLimit - 1);
  EXPECT_EQ(shared.rfind("omega_minus x omega_tilda: ", 0), 0u);
  // The block of layer 2 survives the cut and that of layer 20 does not, so the text is cut rather
  // than dropped.
  EXPECT_NE(shared.find("l=2\n "), std::string::npos);
  EXPECT_EQ(shared.find("l=20\n "), std::string::npos);
}

}  // namespace
