// The tuple searches on noise-free series made by the series maker with a pattern tuple. Whole pulses that do
// not overlap make the true chain the only one of least cost, so the searches must find it exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/engine_state.h"
#include "engine/series_generation.h"
#include "engine/series_header.h"
#include "engine/tuple_searches.h"
#include "tests/engine/search_fixtures.h"
#include "tests/engine/tuple_fixtures.h"
#include "tests/support/generator_states.h"

namespace {

using search_fixtures::EtalonTable;
using search_fixtures::Pulse;
using tuple_fixtures::ChainsRecord;
using tuple_fixtures::head;

const std::vector<std::vector<std::int32_t>> kReserved = {{3, 5, 7}, {2, 9, 14, 4}, {11, 6}};

class MadeTupleSeriesTest : public tuple_fixtures::LeakCheckedTest {
 protected:
  void TearDown() override {
    engine::freeSeriesHeader(nullptr, series);
    LeakCheckedTest::TearDown();
  }
  // Series making advances the generator states; other tests expect them where they were.
  testing_support::KeptGeneratorStates kept_;

  // A series of Q whole pulses at the defaults (N 1200, L 20, Tmin 40, Tmax 181) with the pattern tuple.
  void make(const std::vector<std::int32_t>& tuple, std::uint16_t mode, std::uint16_t Q) {
    series = engine::getCutOffSeriesHeader(nullptr, 20, 20, 40, 181, 1200, series);
    ASSERT_NE(series, nullptr);
    engine::addSelectedSubsetToSeriesHeader(nullptr, tuple.data(), static_cast<std::uint16_t>(tuple.size()),
                                            mode, 1, series);
    std::vector<std::uint16_t> sequence(30, 1);
    ASSERT_TRUE(engine::getCutOffSeries(nullptr, 20, etalons.table, 20, 40, 181, 1200, Q, sequence.data(),
                                        128, 100, series));
  }

  // Where the series enters its tuple: the member of its first pulse.
  std::uint32_t entryShift(const std::vector<std::int32_t>& tuple) const {
    const auto found = std::find(tuple.begin(), tuple.end(), series->lpEtalonNumbers[0]);
    return static_cast<std::uint32_t>(found - tuple.begin());
  }

  std::vector<std::int32_t> lengths() const {
    std::vector<std::int32_t> result;
    for (const auto& tuple : kReserved) result.push_back(static_cast<std::int32_t>(tuple.size()));
    return result;
  }
  std::vector<const std::int32_t*> rows() const {
    std::vector<const std::int32_t*> result;
    for (const auto& tuple : kReserved) result.push_back(tuple.data());
    return result;
  }

  EtalonTable etalons;
  engine::SeriesHeader* series = nullptr;

 private:
};

// The tuples of K pulses entering tuples of a at member s: a shortened first tuple, whole ones, and a last
// one that the end of the chain may shorten.
void expectTuples(const engine::SeriesHeader& series, int K, int a, int s) {
  std::vector<int> firsts{1};
  std::vector<int> lasts{std::min(a - s, K)};
  while (lasts.back() < K) {
    firsts.push_back(lasts.back() + 1);
    lasts.push_back(std::min(lasts.back() + a, K));
  }
  EXPECT_EQ(head(series.lpTupleFirst, series.wTuplesQuantity), firsts);
  EXPECT_EQ(head(series.lpTupleLast, series.wTuplesQuantity), lasts);
}

void expectTruthDetected(const engine::SeriesHeader& series, int a, int s) {
  EXPECT_EQ(search_fixtures::detected(series), search_fixtures::truth(series));
  expectTuples(series, series.wImpulseQuantity, a, s);
}

TEST_F(MadeTupleSeriesTest, DetectionFindsThePulsesAndTheTuples) {
  struct Case {
    std::uint16_t mode;
    std::uint16_t Q;
  };
  std::vector<std::vector<std::int32_t>> tuples = kReserved;
  tuples.push_back({8});  // one layer that is its own predecessor layer: one tuple per pulse
  for (const Case c : {Case{4, 7}, Case{4, 18}, Case{5, 11}, Case{5, 30}, Case{4, 6}}) {
    for (const std::vector<std::int32_t>& tuple : tuples) {
      SCOPED_TRACE(testing::Message()
                   << "mode " << c.mode << ", " << c.Q << " pulses, length " << tuple.size());
      make(tuple, c.mode, c.Q);
      // Detection always enters its tuple at the first member, so it is given the tuple as the series enters
      // it.
      const std::uint32_t s = entryShift(tuple);
      ASSERT_LT(s, tuple.size());
      std::vector<std::int32_t> entered(tuple.begin() + s, tuple.end());
      entered.insert(entered.end(), tuple.begin(), tuple.begin() + s);
      ChainsRecord chains(10, series->wMaxPulses);
      EXPECT_EQ(engine::TuplesDetection(nullptr, etalons.table, static_cast<std::uint32_t>(entered.size()),
                                        entered.data(), 1, 40, 181, 100, chains.get(), series, debugRepeat),
                1);
      expectTruthDetected(*series, static_cast<int>(tuple.size()), 0);
      EXPECT_EQ(chains->wPretenders, 1);
      EXPECT_EQ(chains->wSeekingPulsesQuantity, c.Q);
    }
  }
}

TEST_F(MadeTupleSeriesTest, RecognitionNamesTheTupleThatMadeTheSeries) {
  const std::vector<std::int32_t> lengths = this->lengths();
  const std::vector<const std::int32_t*> rows = this->rows();
  for (std::uint16_t Q : {6, 13, 24}) {
    for (std::uint32_t made = 0; made < kReserved.size(); ++made) {
      const int a = static_cast<int>(kReserved[made].size());
      for (std::uint16_t mode : {1, 2}) {
        SCOPED_TRACE(testing::Message()
                     << Q << " pulses, tuple " << made + 1 << ", proceeding mode " << mode);
        make(kReserved[made], 4, Q);
        ChainsRecord chains(10, series->wMaxPulses);
        EXPECT_EQ(engine::recognizeTupleKnownCount(nullptr, etalons.table, lengths.data(), rows.data(), 3,
                                                   mode, 40, 181, 100, chains.get(), series),
                  static_cast<std::int32_t>(made + 1));
        EXPECT_EQ(series->wRecognizedSubset, made + 1);
        expectTruthDetected(*series, a, 0);
        EXPECT_EQ(engine::recognizeTupleUnknownCount(nullptr, etalons.table, lengths.data(), rows.data(), 3,
                                                     mode, 40, 181, 100, chains.get(), series, debugRepeat),
                  static_cast<std::int32_t>(made + 1));
        EXPECT_EQ(series->wRecognizedSubset, made + 1);
        expectTruthDetected(*series, a, 0);
        EXPECT_EQ(chains->wSeekingPulsesQuantity, Q);
      }
    }
  }
}

// A shifted series is recognised with a given count when every shift is tried.
TEST_F(MadeTupleSeriesTest, ShiftedSeriesAreRecognisedUnderTheShiftedProceedingMode) {
  const std::vector<std::int32_t> lengths = this->lengths();
  const std::vector<const std::int32_t*> rows = this->rows();
  bool shifted = false;
  for (std::uint32_t made = 0; made < kReserved.size(); ++made) {
    for (std::uint16_t Q : {9, 20}) {
      make(kReserved[made], 5, Q);
      const std::uint32_t s = entryShift(kReserved[made]);
      shifted = shifted || s > 0;
      ChainsRecord chains(10, series->wMaxPulses);
      EXPECT_EQ(engine::recognizeTupleKnownCount(nullptr, etalons.table, lengths.data(), rows.data(), 3, 2,
                                                 40, 181, 100, chains.get(), series),
                static_cast<std::int32_t>(made + 1));
      expectTruthDetected(*series, static_cast<int>(kReserved[made].size()), static_cast<int>(s));
    }
  }
  EXPECT_TRUE(shifted);
}

}  // namespace
