// Series and chain records filled by hand for the results view's tests, with storage that the fixture owns.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/chains_header.h"
#include "engine/pulse_header.h"
#include "engine/series_header.h"

namespace results_testing {

// A series of N samples (all 0 until set) with room for `capacity` pulses and the twenty etalons of the list,
// etalon k having the samples k * (j + 1).
class SeriesFixture {
 public:
  // The one block holds both series and the thirteen per-pulse arrays: 2 * N samples, then 13
  // slices of `capacity`. With the defaults 1200 and 30 that is 2400 + 390 = 2790 values.
  explicit SeriesFixture(std::uint32_t N = 1200, std::uint16_t capacity = 30) : data(2 * N + 13u * capacity) {
    std::int16_t* block = data.data();
    series.dwMaxSeriesSize = series.dwSeriesSize = N;
    series.lpPureData = block;
    // Pure samples take [0, N) of the block and observed samples [N, 2N). Every sample starts at 0
    // because the vector is value-initialised.
    series.lpNoisyData = block + N;
    std::int16_t* p = block + 2 * N;
    // The order of this list fixes which slice each array gets: lpEtalonNumbers gets the first,
    // lpTupleLast the thirteenth.
    std::int16_t** arrays[] = {
        &series.lpEtalonNumbers, &series.lpEstEtalonNumbers, &series.lpPositions,      &series.lpEstPositions,
        &series.lpMinPositions,  &series.lpMaxPositions,     &series.lpBegins,         &series.lpEnds,
        &series.lpEstBegins,     &series.lpEstEnds,          &series.lpSelectedSubset, &series.lpTupleFirst,
        &series.lpTupleLast};
    // Each pointer aims into `data`. Copying is deleted below, so a copy can never end up pointing
    // into another fixture's storage.
    for (std::int16_t** a : arrays) {
      *a = p;
      p += capacity;
    }
    series.wMaxPulsesAlloc = series.wMaxPulses = capacity;
    series.wImpulseSize = 20;
    series.wMinInterval = 40;
    series.wMaxInterval = 181;
    series.wMinPulses = 6;
    series.wAmplitude = 128;
    series.wNoiseLevel = 20;
    // Etalon number k + 1 sits at list index k and gets the samples (k + 1) * (j + 1); etalon 2,
    // for instance, reads 2, 4, ..., 40. The list therefore names etalons starting at 1.
    for (std::uint16_t k = 0; k < engine::kEtalonCount; ++k) {
      for (std::int16_t j = 0; j < 20; ++j)
        samples[k][static_cast<std::size_t>(j)] = static_cast<std::int16_t>((k + 1) * (j + 1));
      etalons[k] = engine::PulseHeader{20, 20, static_cast<std::uint16_t>(k + 1), samples[k].data()};
      list[k] = &etalons[k];
    }
    series.wMaxPulsesList = series.wPulsesListSize = engine::kEtalonCount;
    series.lpPulsesList = list.data();
  }
  SeriesFixture(const SeriesFixture&) = delete;
  SeriesFixture& operator=(const SeriesFixture&) = delete;

  // Appends at index wImpulseQuantity and then bumps the count. The default begin 0 and end 19
  // keep all twenty samples of the etalon.
  void addTrue(std::int16_t start, std::int16_t etalon, std::int16_t begin = 0, std::int16_t end = 19) {
    const std::uint16_t i = series.wImpulseQuantity++;
    series.lpPositions[i] = start;
    series.lpEtalonNumbers[i] = etalon;
    series.lpBegins[i] = begin;
    series.lpEnds[i] = end;
  }
  void addDetected(std::int16_t start, std::int16_t etalon, std::int16_t begin = 0, std::int16_t end = 19) {
    const std::uint16_t i = series.wEstQuantity++;
    series.lpEstPositions[i] = start;
    series.lpEstEtalonNumbers[i] = etalon;
    series.lpEstBegins[i] = begin;
    series.lpEstEnds[i] = end;
  }
  // The texts tests read first and last as numbers of detected pulses counted from 1: addTuple(1,
  // 3) groups the first three detected pulses.
  void addTuple(std::int16_t first, std::int16_t last) {
    const std::uint16_t i = series.wTuplesQuantity++;
    series.lpTupleFirst[i] = first;
    series.lpTupleLast[i] = last;
  }
  // The noiseless series made of the true pulses' kept parts; the observed series the same.
  void placeTruePulses() {
    for (std::uint16_t i = 0; i < series.wImpulseQuantity; ++i) {
      // The etalon number minus one picks the sample row, so numbers are expected to run from 1 to
      // the etalon count.
      const std::int16_t* v = samples[static_cast<std::size_t>(series.lpEtalonNumbers[i] - 1)].data();
      // Only the kept part begin..end (both inclusive) is written, at position + j, into both the
      // pure and the observed series.
      for (std::int32_t j = series.lpBegins[i]; j <= series.lpEnds[i]; ++j) {
        series.lpPureData[series.lpPositions[i] + j] = v[j];
        series.lpNoisyData[series.lpPositions[i] + j] = v[j];
      }
    }
  }
  // Stored pattern tuples (tuple recognition).
  void storeTuples(const std::vector<std::vector<std::int16_t>>& tuples, std::uint16_t memberCapacity = 10) {
    // Member counts come first, one per tuple, then one row of memberCapacity per tuple. For 4
    // tuples and capacity 10 that is 44 entries: counts at 0..3 and row i from 4 + 10 * i.
    tupleBlock.assign(tuples.size() * (memberCapacity + 1u), 0);
    tupleRows.assign(tuples.size(), nullptr);
    // Allocated and stored tuple counts are set equal, so every row is in use.
    series.wMaxSubsets = series.wSubsetsQuantity = static_cast<std::uint16_t>(tuples.size());
    series.wMaxSubsetSize = memberCapacity;
    series.selectedSubsetSize = tupleBlock.data();
    series.selectedSubsetList = tupleRows.data();
    for (std::size_t i = 0; i < tuples.size(); ++i) {
      // The row starts after all tuples.size() counts, which is why the offset adds tuples.size()
      // and not i.
      tupleRows[i] = tupleBlock.data() + tuples.size() + i * memberCapacity;
      tupleBlock[i] = static_cast<std::int16_t>(tuples[i].size());
      for (std::size_t k = 0; k < tuples[i].size(); ++k) tupleRows[i][k] = tuples[i][k];
    }
  }

  engine::SeriesHeader series;
  // Public so that tests can compute the etalon samples and the energies they expect.
  std::array<std::array<std::int16_t, 20>, engine::kEtalonCount> samples{};

 private:
  std::vector<std::int16_t> data;
  std::array<engine::PulseHeader, engine::kEtalonCount> etalons{};
  std::array<engine::PulseHeader*, engine::kEtalonCount> list{};
  std::vector<std::int16_t> tupleBlock;
  std::vector<std::int16_t*> tupleRows;
};

// A chain record of `size` pretenders of `pulses` pulses each.
class ChainsFixture {
 public:
  // costs holds distance and then pulsesQuantity, `size` each. rows holds four groups of `size`
  // row pointers, and every row is `pulses` values wide in `data`.
  explicit ChainsFixture(std::uint16_t size = 10, std::uint16_t pulses = 30)
      : costs(2u * size), rows(4u * size), data(4u * size * pulses) {
    chains.wMaxSize = size;
    chains.wMaxPulses = pulses;
    chains.distance = costs.data();
    chains.pulsesQuantity = costs.data() + size;
    // Row r starts at r * pulses. Rows 0..size-1 become pulsesList, the next size positionsList,
    // then beginsList, then endsList.
    for (std::size_t r = 0; r < 4u * size; ++r) rows[r] = data.data() + r * pulses;
    chains.pulsesList = rows.data();
    chains.positionsList = rows.data() + size;
    chains.beginsList = rows.data() + 2 * size;
    chains.endsList = rows.data() + 3 * size;
  }
  ChainsFixture(const ChainsFixture&) = delete;
  ChainsFixture& operator=(const ChainsFixture&) = delete;

  struct Pulse {
    std::int16_t start, etalon, begin = 0, end = 19;
  };
  void addPretender(std::int32_t cost, const std::vector<Pulse>& pulses) {
    // The pretender takes the next free index, and wPretenders counts it.
    const std::uint16_t r = chains.wPretenders++;
    chains.distance[r] = cost;
    chains.pulsesQuantity[r] = static_cast<std::int32_t>(pulses.size());
    for (std::size_t k = 0; k < pulses.size(); ++k) {
      chains.positionsList[r][k] = pulses[k].start;
      chains.pulsesList[r][k] = pulses[k].etalon;
      chains.beginsList[r][k] = pulses[k].begin;
      chains.endsList[r][k] = pulses[k].end;
    }
    // Only the first pretender sets wSeekingPulsesQuantity, so that count always follows the best
    // chain's length.
    if (r == 0) chains.wSeekingPulsesQuantity = static_cast<std::uint16_t>(pulses.size());
  }
  void describe(std::uint16_t seriesType, std::uint16_t task, std::uint16_t create = 0,
                std::uint16_t process = 0) {
    chains.wHeaderState = 2;
    chains.wSeriesType = seriesType;
    chains.wTaskType = task;
    // The name pointers come from the engine's own tables for the given codes, so the header texts
    // match what the application shows.
    chains.lpSeriesTypeName = engine::seriesTypeName(seriesType);
    chains.lpTaskName = engine::taskName(task);
    chains.wCreateEnergyLevel = create;
    chains.wProcessEnergyLevel = process;
  }

  engine::ChainsHeader chains;

 private:
  std::vector<std::int32_t> costs;
  std::vector<std::int16_t*> rows;
  std::vector<std::int16_t> data;
};

}  // namespace results_testing
