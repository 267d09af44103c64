// Small records for the search tests: a series held in vectors, the etalon table, a chain record, and
// snapshots of both records to show what a run changed.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/chains_header.h"
#include "engine/etalons.h"
#include "engine/pulse_header.h"
#include "engine/search/start_windows.h"
#include "engine/series_header.h"
#include "platform/allocation.h"

namespace search_fixtures {

// A series of N samples with room for `capacity` pulses; true pulses are placed with placePulse and their
// windows computed from the given spacing, as the series maker stores them.
class SeriesFixture {
 public:
  SeriesFixture(std::uint32_t N, std::uint16_t L, std::uint16_t Tmin, std::uint16_t Tmax)
      : pure_(N), noisy_(N), perPulse_(13) {
    std::uint32_t wMin = (N + L - 1) / Tmax;
    if (wMin == 0) wMin = 1;
    const std::uint32_t u = (N - L + Tmin) / Tmin;
    for (auto& array : perPulse_) array.assign(u, 0);
    header.dwMaxSeriesSize = header.dwSeriesSize = N;
    header.wMinInterval = Tmin;
    header.wMaxInterval = Tmax;
    header.wImpulseSize = L;
    header.wMaxPulses = static_cast<std::uint16_t>(u);
    header.wMinPulses = static_cast<std::uint16_t>(wMin);
    header.wMaxPulsesAlloc = static_cast<std::uint16_t>(u);
    header.lpPureData = pure_.data();
    header.lpNoisyData = noisy_.data();
    std::int16_t** arrays[] = {
        &header.lpEtalonNumbers, &header.lpEstEtalonNumbers, &header.lpPositions,      &header.lpEstPositions,
        &header.lpMinPositions,  &header.lpMaxPositions,     &header.lpBegins,         &header.lpEnds,
        &header.lpEstBegins,     &header.lpEstEnds,          &header.lpSelectedSubset, &header.lpTupleFirst,
        &header.lpTupleLast};
    for (std::size_t i = 0; i < 13; ++i) *arrays[i] = perPulse_[i].data();
  }

  // Adds a whole pulse of the etalon at start; the observed series equals the noiseless one.
  void placePulse(const std::int16_t* samples, std::int16_t number, std::int32_t start) {
    const std::uint16_t q = header.wImpulseQuantity++;
    for (std::uint16_t k = 0; k < header.wImpulseSize; ++k) pure_[start + k] = noisy_[start + k] = samples[k];
    header.lpPositions[q] = static_cast<std::int16_t>(start);
    header.lpEtalonNumbers[q] = number;
    header.lpEnds[q] = static_cast<std::int16_t>(header.wImpulseSize - 1);
  }

  // Stores the windows of the placed pulses from the series' own spacing.
  void storeWindows() {
    for (std::int32_t r = 0; r < header.wImpulseQuantity; ++r) {
      const engine::search::StartWindow w =
          engine::search::computedWindow(header.dwSeriesSize, header.wImpulseSize, header.wMinInterval,
                                         header.wMaxInterval, header.wImpulseQuantity, r);
      header.lpMinPositions[r] = static_cast<std::int16_t>(w.lo);
      header.lpMaxPositions[r] = static_cast<std::int16_t>(w.hi);
    }
  }

  void setNoisy(std::int32_t t, std::int16_t value) { noisy_[t] = value; }
  std::vector<std::int16_t>& noisy() { return noisy_; }

  engine::SeriesHeader header;

 private:
  std::vector<std::int16_t> pure_;
  std::vector<std::int16_t> noisy_;
  std::vector<std::vector<std::int16_t>> perPulse_;
};

// The etalon table as window creation makes it.
class EtalonTable {
 public:
  EtalonTable() {
    makeEtalons(nullptr, engine::kEtalonAmplitude, engine::kEtalonCount, engine::kEtalonLength, table);
  }
  ~EtalonTable() {
    for (auto& etalon : table) platform::release(etalon.lpData);
  }
  EtalonTable(const EtalonTable&) = delete;
  EtalonTable& operator=(const EtalonTable&) = delete;

  const std::int16_t* samples(int number) const { return table[number - 1].lpData; }
  std::int32_t energy(int number, std::uint16_t L = engine::kEtalonLength) const {
    std::int32_t e = 0;
    for (std::uint16_t k = 0; k < L; ++k) e += samples(number)[k] * samples(number)[k];
    return e;
  }

  engine::PulseHeader table[engine::kEtalonCount];
};

// An etalon table of hand-made etalons; entries not set have no samples.
class CustomTable {
 public:
  CustomTable() : samples_(engine::kEtalonCount) {}
  void set(int number, std::vector<std::int16_t> samples) {
    samples_[number - 1] = std::move(samples);
    engine::PulseHeader& etalon = table[number - 1];
    etalon.lpData = samples_[number - 1].data();
    etalon.wSize = etalon.wMaxSize = static_cast<std::uint16_t>(samples_[number - 1].size());
    etalon.wNumber = static_cast<std::uint16_t>(number);
  }

  engine::PulseHeader table[engine::kEtalonCount];

 private:
  std::vector<std::vector<std::int16_t>> samples_;
};

class Chains {
 public:
  Chains(std::uint16_t pretenders, std::uint16_t pulses)
      : record(engine::getChainsHeader(nullptr, pretenders, pulses, nullptr)) {}
  ~Chains() { engine::freeChainsHeader(nullptr, record); }
  Chains(const Chains&) = delete;
  Chains& operator=(const Chains&) = delete;

  engine::ChainsHeader* record;
};

// Every field of the chain record's pretender part, rows in full.
inline std::vector<std::int64_t> snapshot(const engine::ChainsHeader& c) {
  std::vector<std::int64_t> v{c.wMaxSize, c.wPretenders, c.wMaxPulses, c.wQuanPulses,
                              c.wSeekingPulsesQuantity};
  for (std::uint16_t i = 0; i < c.wMaxSize; ++i) {
    v.push_back(c.distance[i]);
    v.push_back(c.pulsesQuantity[i]);
    for (std::int16_t** rows : {c.pulsesList, c.positionsList, c.beginsList, c.endsList}) {
      v.insert(v.end(), rows[i], rows[i] + c.wMaxPulses);
    }
  }
  return v;
}

// The detected fields of the series, arrays in full.
inline std::vector<std::int64_t> snapshot(const engine::SeriesHeader& s) {
  std::vector<std::int64_t> v{s.wEstQuantity, s.wTuplesQuantity, s.wRecognizedSubset};
  for (const std::int16_t* array :
       {s.lpEstPositions, s.lpEstEtalonNumbers, s.lpEstBegins, s.lpEstEnds, s.lpTupleFirst, s.lpTupleLast}) {
    v.insert(v.end(), array, array + s.wMaxPulsesAlloc);
  }
  return v;
}

// One pretender as (etalon, start, begin, end) per pulse.
struct Pulse {
  std::int16_t etalon, start, begin, end;
  bool operator==(const Pulse&) const = default;
};

inline std::vector<Pulse> pretender(const engine::ChainsHeader& c, std::uint16_t i) {
  std::vector<Pulse> pulses;
  for (std::int32_t k = 0; k < c.pulsesQuantity[i]; ++k) {
    pulses.push_back({c.pulsesList[i][k], c.positionsList[i][k], c.beginsList[i][k], c.endsList[i][k]});
  }
  return pulses;
}

inline std::vector<Pulse> detected(const engine::SeriesHeader& s) {
  std::vector<Pulse> pulses;
  for (std::uint16_t k = 0; k < s.wEstQuantity; ++k) {
    pulses.push_back({s.lpEstEtalonNumbers[k], s.lpEstPositions[k], s.lpEstBegins[k], s.lpEstEnds[k]});
  }
  return pulses;
}

inline std::vector<Pulse> truth(const engine::SeriesHeader& s) {
  std::vector<Pulse> pulses;
  for (std::uint16_t k = 0; k < s.wImpulseQuantity; ++k) {
    pulses.push_back({s.lpEtalonNumbers[k], s.lpPositions[k], s.lpBegins[k], s.lpEnds[k]});
  }
  return pulses;
}

inline void PrintTo(const Pulse& p, std::ostream* os) {
  *os << "{" << p.etalon << ", " << p.start << ", " << p.begin << ", " << p.end << "}";
}

}  // namespace search_fixtures
