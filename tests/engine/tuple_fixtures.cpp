/*
 * Defines the fixture data and records: the small series and its etalons, the leak check, and
 * SeriesRecord and ChainsRecord. The two records take their engine records from
 * getCutOffSeriesHeader and getChainsHeader and give them back in their destructors. markDetected
 * and markPretenders fill the records with sentinels that expectMarked and expectEmpty check
 * afterwards. head and the pretender helpers copy array prefixes into int vectors for EXPECT_EQ.
 */
#include "tests/engine/tuple_fixtures.h"

#include <algorithm>

namespace tuple_fixtures {

const std::vector<std::int16_t> kSmallSeries = {3, 3, 0, 0, 3, -3, 0, 0, 3, 3, 0, 0};
const HandEtalons kSmallEtalons(2, {{3, 3}, {3, -3}});

void LeakCheckedTest::TearDown() {
  // Any allocation a test made and did not free leaves the live count above the value SetUp saved.
  EXPECT_EQ(platform::liveAllocations(), live_);
}

SeriesRecord::SeriesRecord(std::uint16_t L, std::uint16_t Tmin, std::uint16_t Tmax,
                           const std::vector<std::int16_t>& samples) {
  const auto N = static_cast<std::uint32_t>(samples.size());
  record_ = engine::getCutOffSeriesHeader(nullptr, engine::kEtalonCount, L, Tmin, Tmax, N, nullptr);
  EXPECT_NE(record_, nullptr);
  // When the header allocation fails, the failure is reported and the samples are not copied.
  if (record_ == nullptr) return;
  record_->wImpulseSize = L;
  // The same samples go to the pure and the noisy data, so the series is noise-free.
  std::copy(samples.begin(), samples.end(), record_->lpPureData);
  std::copy(samples.begin(), samples.end(), record_->lpNoisyData);
}

SeriesRecord::~SeriesRecord() {
  engine::freeSeriesHeader(nullptr, record_);
}

void SeriesRecord::markDetected(std::int16_t mark) const {
  // Up to wMaxPulsesAlloc entries are filled, so entries past any chain keep the mark as well.
  const int u = record_->wMaxPulsesAlloc;
  std::int16_t* arrays[] = {record_->lpEstPositions, record_->lpEstEtalonNumbers, record_->lpEstBegins,
                            record_->lpEstEnds,      record_->lpTupleFirst,       record_->lpTupleLast};
  for (std::int16_t* array : arrays) std::fill_n(array, u, mark);
  record_->wEstQuantity = static_cast<std::uint16_t>(mark);
  record_->wTuplesQuantity = static_cast<std::uint16_t>(mark);
  record_->wRecognizedSubset = static_cast<std::uint16_t>(mark);
}

ChainsRecord::ChainsRecord(std::uint16_t pretenders, std::uint16_t pulses) {
  record_ = engine::getChainsHeader(nullptr, pretenders, pulses, nullptr);
  EXPECT_NE(record_, nullptr);
}

ChainsRecord::~ChainsRecord() {
  engine::freeChainsHeader(nullptr, record_);
}

void ChainsRecord::markPretenders() const {
  record_->wPretenders = record_->wMaxSize;
  record_->wQuanPulses = 77;
  record_->wSeekingPulsesQuantity = 77;
  for (int i = 0; i < record_->wMaxSize; ++i) {
    // Distances 1000+i differ from slot to slot, so expectMarked also catches a slot rewritten
    // with another slot's values.
    record_->distance[i] = 1000 + i;
    record_->pulsesQuantity[i] = 1;
    record_->pulsesList[i][0] = 7;
    record_->positionsList[i][0] = static_cast<std::int16_t>(i);
  }
}

void ChainsRecord::expectMarked() const {
  EXPECT_EQ(record_->wPretenders, record_->wMaxSize);
  EXPECT_EQ(record_->wQuanPulses, 77);
  EXPECT_EQ(record_->wSeekingPulsesQuantity, 77);
  for (int i = 0; i < record_->wMaxSize; ++i) {
    EXPECT_EQ(record_->distance[i], 1000 + i);
    EXPECT_EQ(record_->pulsesList[i][0], 7);
  }
}

void ChainsRecord::expectEmpty() const {
  // This is the state of a record that a run cleared before it failed: no pretenders, no pulses
  // and every distance zero.
  EXPECT_EQ(record_->wPretenders, 0);
  EXPECT_EQ(record_->wQuanPulses, 0);
  EXPECT_EQ(record_->wSeekingPulsesQuantity, 0);
  for (int i = 0; i < record_->wMaxSize; ++i) EXPECT_EQ(record_->distance[i], 0);
}

std::vector<int> head(const std::int16_t* values, int K) {
  // Values are widened to int so results compare with int vector literals. values must hold at
  // least K entries.
  return std::vector<int>(values, values + K);
}

std::vector<int> pretenderEtalons(const engine::ChainsHeader& chains, int i) {
  return head(chains.pulsesList[i], chains.pulsesQuantity[i]);
}

std::vector<int> pretenderStarts(const engine::ChainsHeader& chains, int i) {
  return head(chains.positionsList[i], chains.pulsesQuantity[i]);
}

}  // namespace tuple_fixtures
