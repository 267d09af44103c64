// Records for the tuple-search tests: an etalon table of short hand-made etalons, and series and chain
// records that free themselves.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/chains_header.h"
#include "engine/debug_repeat.h"
#include "engine/pulse_header.h"
#include "engine/series_header.h"
#include "platform/allocation.h"

namespace tuple_fixtures {

// Twenty etalons of `length` samples; those not given are flat at `rest`.
class HandEtalons {
 public:
  HandEtalons(std::uint16_t length, std::initializer_list<std::vector<std::int16_t>> given,
              std::int16_t rest = 1) {
    std::size_t i = 0;
    for (const std::vector<std::int16_t>& samples : given) samples_[i++] = samples;
    for (; i < samples_.size(); ++i) samples_[i].assign(length, rest);
    for (i = 0; i < table_.size(); ++i) {
      table_[i].wMaxSize = length;
      table_[i].wSize = length;
      table_[i].wNumber = static_cast<std::uint16_t>(i + 1);
      table_[i].lpData = samples_[i].data();
    }
  }
  const engine::PulseHeader* table() const { return table_.data(); }

 private:
  std::array<std::vector<std::int16_t>, engine::kEtalonCount> samples_;
  std::array<engine::PulseHeader, engine::kEtalonCount> table_{};
};

// A series record sized for N samples of pulses of L samples, Tmin..Tmax apart, with the observed samples
// given.
class SeriesRecord {
 public:
  SeriesRecord(std::uint16_t L, std::uint16_t Tmin, std::uint16_t Tmax,
               const std::vector<std::int16_t>& samples);
  ~SeriesRecord();
  SeriesRecord(const SeriesRecord&) = delete;
  SeriesRecord& operator=(const SeriesRecord&) = delete;
  engine::SeriesHeader* operator->() const { return record_; }
  engine::SeriesHeader* get() const { return record_; }
  // Marks every detected field with a value no search writes, to see which ones a run leaves.
  void markDetected(std::int16_t mark) const;

 private:
  engine::SeriesHeader* record_ = nullptr;
};

class ChainsRecord {
 public:
  ChainsRecord(std::uint16_t pretenders, std::uint16_t pulses);
  ~ChainsRecord();
  ChainsRecord(const ChainsRecord&) = delete;
  ChainsRecord& operator=(const ChainsRecord&) = delete;
  engine::ChainsHeader* operator->() const { return record_; }
  engine::ChainsHeader* get() const { return record_; }
  // Fills the record with recognisable pretenders, to see whether a run touched it.
  void markPretenders() const;
  void expectMarked() const;
  void expectEmpty() const;

 private:
  engine::ChainsHeader* record_ = nullptr;
};

// The first K entries of a detected array.
std::vector<int> head(const std::int16_t* values, int K);
// Pretender i's pulses as etalons, starts, begins and ends.
std::vector<int> pretenderEtalons(const engine::ChainsHeader& chains, int i);
std::vector<int> pretenderStarts(const engine::ChainsHeader& chains, int i);

// Every test must give back what it allocated, also on the failure paths. Each test owns the debug flag it
// hands to the searches, as the shell owns its own.
class LeakCheckedTest : public ::testing::Test {
 protected:
  void SetUp() override { live_ = platform::liveAllocations(); }
  void TearDown() override;

  engine::DebugRepeat debugRepeat;

 private:
  std::int64_t live_ = 0;
};

// Twelve samples, pulses of two samples 3 to 6 apart: counts 2..4, first-only starts 0..2, shared starts
// 3..4, later-only starts 5..10, ends 6..10. Etalon 1 is (3, 3), etalon 2 is (3, -3); the series holds
// etalon 1 at 0, etalon 2 at 4 and etalon 1 at 8.
extern const std::vector<std::int16_t> kSmallSeries;
extern const HandEtalons kSmallEtalons;

}  // namespace tuple_fixtures
