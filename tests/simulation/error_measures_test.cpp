/*
 * Checks the error measures of the simulation: helpers that round and clamp 64-bit sums into
 * 32-bit cells, the restoring error that lays each detected pulse's etalon back onto the noiseless
 * series and sums the squared differences, its copy that reads row 0 of a chains header, and the
 * squared start errors. SmallSeries builds a header over vectors it owns, with per-pulse arrays of
 * capacity 8 and a three-entry etalon list whose last entry is empty. A test fills the found
 * pulses with detect and then calls error.
 */
#include "simulation/error_measures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/chains_header.h"
#include "simulation/restore_error.h"

namespace {

using simulation::detectionCell;
using simulation::detectionTerm;
using simulation::restoringCell;

// The clamp value: every cell whose true result exceeds 32 bits is expected to come out as this.
constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();

TEST(ErrorMeasures, RestoringCellRoundsTheMeanHalfUp) {
  // 149 / 100 = 1.49 stays 1, while 150 / 100 = 1.5 is the half that rounds up to 2.
  EXPECT_EQ(restoringCell(149, 100), 1);
  EXPECT_EQ(restoringCell(150, 100), 2);
  EXPECT_EQ(restoringCell(0, 1), 0);
  EXPECT_EQ(restoringCell(7, 1), 7);
  // A mean beyond 32 bits is stored saturated.
  EXPECT_EQ(restoringCell(std::int64_t{kMost} * 3, 2), kMost);
}

TEST(ErrorMeasures, DetectionTermIs128HOverCRoundedHalfUp) {
  // The rule is (256 * H + C) div 2C, which is 128H / C rounded half up; a zero H yields zero
  // because C is less than 2C.
  EXPECT_EQ(detectionTerm(0, 6), 0);    // (0 + 6) div 12
  EXPECT_EQ(detectionTerm(1, 6), 21);   // (256 + 6) div 12 = 21.83
  EXPECT_EQ(detectionTerm(3, 256), 2);  // (768 + 256) div 512: 1.5 rounds up
  EXPECT_EQ(detectionTerm(5, 256), 3);  // (1280 + 256) div 512: 2.5 rounds up
  EXPECT_EQ(detectionTerm(10, 1), 1280);
  // 256 * H beyond 2^31 stays exact in 64 bits.
  EXPECT_EQ(detectionTerm(std::int64_t{1} << 30, 2), std::int64_t{1} << 36);
}

TEST(ErrorMeasures, DetectionCellTruncatesAndSaturates) {
  // 255 and 256 fall on either side of a step, so the cell grows by one at 256; 2^45 no longer
  // fits 32 bits and is clamped to kMost.
  EXPECT_EQ(detectionCell(255), 1);
  EXPECT_EQ(detectionCell(256), 2);
  EXPECT_EQ(detectionCell(std::int64_t{1} << 45), kMost);
}

// A series of N samples with its own per-pulse arrays, pulses of L samples from a table of two etalons.
struct SmallSeries {
  // N sets both the current and the maximum series size; each per-pulse array is a zero-filled
  // vector of 8, so entries beyond those detect writes hold etalon number 0.
  SmallSeries(std::uint32_t N, std::uint16_t L)
      : pure(N), noisy(N), perPulse(13, std::vector<std::int16_t>(8)) {
    header.dwMaxSeriesSize = header.dwSeriesSize = N;
    header.wImpulseSize = L;
    header.wMaxPulsesAlloc = 8;
    header.lpPureData = pure.data();
    header.lpNoisyData = noisy.data();
    header.lpPositions = perPulse[0].data();
    header.lpEstPositions = perPulse[1].data();
    header.lpEstEtalonNumbers = perPulse[2].data();
    header.lpEstBegins = perPulse[3].data();
    header.lpEstEnds = perPulse[4].data();
    etalons[0] = {3, 3, 1, first.data()};
    etalons[1] = {3, 3, 2, second.data()};
    // The list is read one-based: etalon number 1 selects list[0], 2 selects list[1], and 3 falls
    // on the empty entry.
    list[0] = &etalons[0];
    list[1] = &etalons[1];
    list[2] = nullptr;  // a refused series leaves entries without an etalon
    header.lpPulsesList = list;
    header.wPulsesListSize = header.wMaxPulsesList = 3;
  }
  void detect(std::vector<std::int16_t> numbers, std::vector<std::int16_t> starts,
              std::vector<std::int16_t> begins, std::vector<std::int16_t> ends) {
    // The count comes from numbers alone, so all four vectors need the same length and at most 8
    // entries each.
    header.wEstQuantity = static_cast<std::uint16_t>(numbers.size());
    std::copy(numbers.begin(), numbers.end(), header.lpEstEtalonNumbers);
    std::copy(starts.begin(), starts.end(), header.lpEstPositions);
    std::copy(begins.begin(), begins.end(), header.lpEstBegins);
    std::copy(ends.begin(), ends.end(), header.lpEstEnds);
  }
  std::int32_t error() const { return simulation::getSeriesRestoreError(nullptr, &header); }

  std::vector<std::int16_t> first{10, 20, 30};
  std::vector<std::int16_t> second{-5, 5, -5};
  std::vector<std::int16_t> pure, noisy;
  std::vector<std::vector<std::int16_t>> perPulse;
  engine::PulseHeader etalons[2];
  engine::PulseHeader* list[3];
  engine::SeriesHeader header;
};

// Noiseless series 0 10 20 30 0 0 -5 5 -5 0 0 0: etalon 1 at 1, etalon 2 at 6.
SmallSeries twoPulses() {
  SmallSeries s(12, 3);
  s.pure = {0, 10, 20, 30, 0, 0, -5, 5, -5, 0, 0, 0};
  // Assigning pure may move its buffer, so the header's pointer is set again after it.
  s.header.lpPureData = s.pure.data();
  return s;
}

// The sum of the squares of every noiseless sample: 100 + 400 + 900 for the first pulse and 25
// three times for the second, 1475 in all.
constexpr std::int32_t kEnergy = 100 + 400 + 900 + 25 + 25 + 25;

TEST(SeriesRestoreError, NoDetectedPulseGivesTheEnergyOfTheNoiselessSeries) {
  const SmallSeries s = twoPulses();
  EXPECT_EQ(s.error(), kEnergy);
}

TEST(SeriesRestoreError, WalksThePulsesInListOrder) {
  struct Case {
    const char* what;
    std::vector<std::int16_t> numbers, starts, begins, ends;
    std::int32_t error;
  };
  // Each error is the squared difference between the noiseless series and what the pulses restore;
  // for the shifted second, -5 5 -5 laid at 7..9 against the truth at 6..8 leaves 25 at 6, 100 at
  // 7 and at 8, and 25 at 9.
  const Case cases[] = {
      {"exact", {1, 2}, {1, 6}, {0, 0}, {2, 2}, 0},
      {"cut first pulse", {1, 2}, {1, 6}, {1, 0}, {2, 2}, 100},
      {"shifted second", {1, 2}, {1, 7}, {0, 0}, {2, 2}, 25 + 100 + 100 + 25},
      {"only the first found", {1}, {1}, {0}, {2}, 75},
      // The second pulse starts inside the first one's span 1..3: its count starts after that span, so only
      // its first sample is restored, at 4, the last of its own span 2..4.
      {"overlapping", {1, 2}, {1, 2}, {0, 0}, {2, 2}, 25 + 75},
      // A pulse whose span ends before the walk reaches it leaves every later pulse unplaced.
      {"out of order", {2, 1, 1}, {6, 1, 9}, {0, 0, 0}, {2, 2, 2}, 100 + 400 + 900},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh series, so no detection carries over to the next.
    SmallSeries s = twoPulses();
    s.detect(c.numbers, c.starts, c.begins, c.ends);
    EXPECT_EQ(s.error(), c.error) << c.what;
  }
}

TEST(SeriesRestoreError, APulseWithoutAnEtalonRestoresNothing) {
  // 0 and -1 fall below the one-based list, 3 hits its empty entry, 4 and 300 lie beyond its size;
  // each leaves the first pulse unrestored, costing its energy of 1400.
  for (std::int16_t number : {0, 3, 4, -1, 300}) {
    SmallSeries s = twoPulses();
    s.detect({number, 2}, {1, 6}, {0, 0}, {2, 2});
    EXPECT_EQ(s.error(), 100 + 400 + 900) << "etalon " << number;
  }
}

TEST(SeriesRestoreError, ReadsNoMorePulsesThanTheArraysHold) {
  SmallSeries s = twoPulses();
  s.detect({1, 2}, {1, 6}, {0, 0}, {2, 2});
  // A count of 40 exceeds the 8 entries each array holds; entries 2 to 7 are still zero, name no
  // etalon and add nothing, so the exact pair still gives 0.
  s.header.wEstQuantity = 40;
  EXPECT_EQ(s.error(), 0);
}

TEST(SeriesRestoreError, ASumBeyond32BitsIsSaturated) {
  // Every sample -32768 squares to 2^30, and 30000 of them far exceed 2^31 - 1.
  SmallSeries s(30000, 3);
  std::fill(s.pure.begin(), s.pure.end(), std::int16_t{-32768});
  EXPECT_EQ(s.error(), kMost);
}

TEST(ChainRestoreErrorCopy, MeasuresTheBestPretenderLikeTheDetectedPulses) {
  SmallSeries s = twoPulses();
  engine::ChainsHeader* chains = engine::getChainsHeader(nullptr, 2, 4, nullptr);
  ASSERT_NE(chains, nullptr);
  // Before any row is filled the first row names no etalon, so nothing is restored and the error
  // is the whole energy.
  EXPECT_EQ(simulation::getChainRestoreErrorCopy(nullptr, chains, &s.header), kEnergy);
  // Row 0 gets the same shifted pulses that detect writes below, so the copy and the series
  // measure must agree.
  const std::int16_t numbers[] = {1, 2}, starts[] = {1, 7}, begins[] = {0, 0}, ends[] = {2, 2};
  for (int i = 0; i < 2; ++i) {
    chains->pulsesList[0][i] = numbers[i];
    chains->positionsList[0][i] = starts[i];
    chains->beginsList[0][i] = begins[i];
    chains->endsList[0][i] = ends[i];
  }
  chains->wSeekingPulsesQuantity = 2;
  s.detect({1, 2}, {1, 7}, {0, 0}, {2, 2});
  EXPECT_EQ(simulation::getChainRestoreErrorCopy(nullptr, chains, &s.header), s.error());
  chains->wSeekingPulsesQuantity = 9;  // more than a row holds: only the row is read
  EXPECT_EQ(simulation::getChainRestoreErrorCopy(nullptr, chains, &s.header), s.error());
  engine::freeChainsHeader(nullptr, chains);
}

TEST(SquaredStartErrors, PairsPulsesByListPositionUpToTheSmallerCount) {
  SmallSeries s(12, 3);
  const std::int16_t truth[] = {1, 20, 40, 60}, found[] = {3, 19, 45, 0};
  std::copy(std::begin(truth), std::end(truth), s.header.lpPositions);
  std::copy(std::begin(found), std::end(found), s.header.lpEstPositions);
  // Differences 2, 1, 5 and 60 square to 4, 1, 25 and 3600.
  EXPECT_EQ(simulation::squaredStartErrors(s.header, 4, 4), 4 + 1 + 25 + 3600);
  EXPECT_EQ(simulation::squaredStartErrors(s.header, 2, 4), 5);  // fewer detected: only the first two
  EXPECT_EQ(simulation::squaredStartErrors(s.header, 0, 4), 0);
  // With three true pulses only the first three pairs count: 4 + 1 + 25 = 30.
  EXPECT_EQ(simulation::squaredStartErrors(s.header, 4, 3), 30);
  EXPECT_EQ(simulation::squaredStartErrors(s.header, 60, 60), 4 + 1 + 25 + 3600);  // capacity 8, zeros beyond
  // Fewer detected pulses still divide by the true count.
  EXPECT_EQ(detectionTerm(simulation::squaredStartErrors(s.header, 2, 4), 4), (256 * 5 + 4) / 8);
}

}  // namespace
