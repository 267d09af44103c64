#include "simulation/simulation_driver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/chains_header.h"
#include "engine/engine_state.h"
#include "engine/etalons.h"
#include "engine/searches.h"
#include "engine/series_generation.h"
#include "engine/tuple_searches.h"
#include "platform/allocation.h"
#include "simulation/parallel_repeats.h"
#include "simulation/restore_error_header.h"
#include "tests/support/generator_states.h"
#include "tests/support/message_recorder.h"

namespace {

using engine::GeneratorStates;
using engine::SeriesHeader;
using simulation::RestoreErrorHeader;
using testing::ElementsAre;
using testing_support::AllocationFailure;
using testing_support::MessageRecorder;

// N 300, L 20, Tmin 40, Tmax 60: pulse counts 5 to 8.
constexpr std::uint32_t kN = 300;
constexpr std::uint16_t kL = 20, kTmin = 40, kTmax = 60;

std::time_t fakeClock() {
  static std::time_t ticks = 5000;
  return ++ticks;
}

struct Grid {
  std::uint16_t P, firstCount, countStep, K, firstLevel, levelStep;
  std::uint32_t R;
};

struct Config {
  const char* name;
  std::uint16_t task, seriesType;
  std::vector<std::uint16_t> list;
  Grid grid;
  bool tuples = false;  // a pattern tuple and three stored tuples
  std::uint16_t createLevel = 100, processLevel = 100;
};

std::vector<std::int64_t> seriesImage(const SeriesHeader& s) {
  std::vector<std::int64_t> v{s.dwSeriesSize,        s.wImpulseQuantity, s.wEstQuantity,
                              s.wSelectedSubsetSize, s.wSubsetsQuantity, s.wNoiseLevel};
  v.insert(v.end(), s.lpPureData, s.lpPureData + s.dwSeriesSize);
  v.insert(v.end(), s.lpNoisyData, s.lpNoisyData + s.dwSeriesSize);
  v.insert(v.end(), s.lpSelectedSubset, s.lpSelectedSubset + s.wSelectedSubsetSize);
  v.insert(v.end(), s.lpPositions, s.lpPositions + s.wMaxPulsesAlloc);
  v.insert(v.end(), s.lpEstPositions, s.lpEstPositions + s.wMaxPulsesAlloc);
  return v;
}

std::vector<std::int64_t> tupleImage(const simulation::RunTuple& t) {
  std::vector<std::int64_t> v{t.size};
  v.insert(v.end(), t.members.begin(), t.members.end());
  return v;
}

// What the record keeps of its run's series, for the statistics view.
std::vector<std::int64_t> runSeriesImage(const RestoreErrorHeader& r) {
  std::vector<std::int64_t> v{r.dwRunSeriesSize, r.wRunImpulseSize,    r.wRunMinInterval, r.wRunMaxInterval,
                              r.wRunMinPulses,   r.wRunMaxPulses,      r.wRunNoiseLevel,  r.wRunRequiredCount,
                              r.wRunFirstEtalon, r.wRunSubsetsQuantity};
  v.insert(v.end(), r.runRequiredList.begin(), r.runRequiredList.end());
  for (const simulation::RunTuple& t : r.runSubsets) {
    const std::vector<std::int64_t> tuple = tupleImage(t);
    v.insert(v.end(), tuple.begin(), tuple.end());
  }
  const std::vector<std::int64_t> pattern = tupleImage(r.runPatternTuple);
  v.insert(v.end(), pattern.begin(), pattern.end());
  return v;
}

std::vector<std::int64_t> recordImage(const RestoreErrorHeader& r) {
  std::vector<std::int64_t> v{r.wVariousPulses, r.wNoiseLevels, r.repeats,   r.ifComplete,
                              r.wHeaderState,   r.wSeriesType,  r.wTaskType, r.wCreateEnergyLevel};
  for (std::int32_t* const* m : {r.lpErrors, r.lpDetectionErrors, r.lpRecognitionErrors})
    for (int k = 0; k < r.wNoiseLevels; ++k) v.insert(v.end(), m[k], m[k] + r.wVariousPulses);
  const std::vector<std::int64_t> kept = runSeriesImage(r);
  v.insert(v.end(), kept.begin(), kept.end());
  return v;
}

std::vector<std::int64_t> statesOf(const GeneratorStates& s) {
  return {s.seedCutBegin, s.seedCutEnd,         s.seedPositions,   s.seedPulsesNumber,
          s.seedSubset,   s.seedSubsetMultiple, s.seedEtalonNoise, s.seedNoise};
}

struct Cells {
  std::vector<std::int32_t> restoring, detection, recognition;  // [k][j] row after row
};

Cells cellsOf(const RestoreErrorHeader& r) {
  Cells c;
  for (int k = 0; k < r.wNoiseLevels; ++k) {
    for (int j = 0; j < r.wVariousPulses; ++j) {
      c.restoring.push_back(r.lpErrors[k][j]);
      c.detection.push_back(r.lpDetectionErrors[k][j]);
      c.recognition.push_back(r.lpRecognitionErrors[k][j]);
    }
  }
  return c;
}

// A chain record as the results view reads it: its counts, then per pretender its cost, its pulse count and
// its pulses' starts, etalons and kept ranges.
std::vector<std::int64_t> pretendersImage(const engine::ChainsHeader& c) {
  std::vector<std::int64_t> v{c.wPretenders, c.wQuanPulses, c.wSeekingPulsesQuantity};
  for (std::uint16_t i = 0; i < c.wPretenders; ++i) {
    v.push_back(c.distance[i]);
    v.push_back(c.pulsesQuantity[i]);
    for (const std::int16_t* const* table : {c.positionsList, c.pulsesList, c.beginsList, c.endsList})
      v.insert(v.end(), table[i], table[i] + c.pulsesQuantity[i]);
  }
  return v;
}

// The whole record: the counts, the cost block and every row entry, also those past the pretenders.
std::vector<std::int64_t> wholeChainsImage(const engine::ChainsHeader& c) {
  std::vector<std::int64_t> v{c.wPretenders, c.wQuanPulses, c.wSeekingPulsesQuantity};
  v.insert(v.end(), c.distance, c.distance + 2 * c.wMaxSize);
  for (const std::int16_t* const* table : {c.positionsList, c.pulsesList, c.beginsList, c.endsList}) {
    for (std::uint16_t i = 0; i < c.wMaxSize; ++i) v.insert(v.end(), table[i], table[i] + c.wMaxPulses);
  }
  return v;
}

class SimulationDriver : public testing::Test {
 protected:
  void SetUp() override {
    live_ = platform::liveAllocations();
    testing_support::resetEngineState();
    ASSERT_EQ(engine::makeEtalons(nullptr, 128, 20, 20, etalons), 1);
  }
  void TearDown() override {
    engine::freeChainsHeader(nullptr, lastChains);
    engine::freeSeriesHeader(nullptr, series);
    simulation::freeRestErrHeader(nullptr, record);
    for (auto& e : etalons) platform::release(e.lpData);
    EXPECT_EQ(platform::liveAllocations(), live_);
  }

  // A series record sized for the run, holding a first series, and with the tuples when asked for.
  static SeriesHeader* makeSeries(engine::PulseHeader* table, bool tuples) {
    SeriesHeader* s = engine::getCutOffSeriesHeader(nullptr, 20, kL, kTmin, kTmax, kN, nullptr);
    std::vector<std::uint16_t> sequence(8, 4);
    engine::getCutOffSeries(nullptr, 20, table, kL, kTmin, kTmax, kN, 5, sequence.data(), 128, 100, s);
    if (tuples) {
      const std::int32_t first[] = {3, 5}, second[] = {7, 2, 9}, third[] = {11};
      const std::int32_t* rows[] = {first, second, third};
      const std::int32_t lengths[] = {2, 3, 1};
      engine::addSomeSelectedSubsetToSeriesHeader(nullptr, lengths, rows, 3, 3, 4, 1, 4, 1, s);
    }
    return s;
  }

  void prepare(const Config& c) {
    series = makeSeries(etalons, c.tuples);
    const Grid& g = c.grid;
    record = simulation::getRestErrHeader(nullptr, g.P, g.K, g.R, record);
    ASSERT_EQ(simulation::initRestErrHeader(nullptr, g.P, g.firstCount, g.countStep, g.K, g.firstLevel,
                                            g.levelStep, g.R, record),
              1);
  }

  // One searching thread unless asked: the allocation counts these tests give are those of one thread.
  int run(const Config& c, unsigned threads = 1, engine::DebugRepeat* debugRepeat = nullptr) {
    simulation::SimulationInputs inputs;
    inputs.clock = fakeClock;
    inputs.subsetProceeding = 2;
    inputs.threads = threads;
    inputs.debugRepeat = debugRepeat;
    inputs.afterBatch = afterBatch;
    inputs.times = &times;
    inputs.noiseState = noiseState;
    inputs.failing = failing;
    inputs.lastChains = lastChains;
    return simulation::statCutoffQuarnel(nullptr, record, 20, etalons,
                                         static_cast<std::uint16_t>(c.list.size()), c.list.data(),
                                         c.seriesType, c.task, c.createLevel, c.processLevel, series, inputs);
  }

  engine::PulseHeader etalons[20];
  SeriesHeader* series = nullptr;
  RestoreErrorHeader* record = nullptr;
  std::function<void()> afterBatch;
  simulation::SimulationTimes times;
  std::uint16_t* noiseState = nullptr;  // none: the engine's
  simulation::FailingRepeat failing;
  engine::ChainsHeader* lastChains = nullptr;  // none: the run keeps no chains

 private:
  std::int64_t live_ = 0;
};

// A literal reading of the run for the comparison: the loops, the rotations, the search table and the
// measures written out plainly, the restoring error as the sum over the series with the detected kept parts
// placed at their starts (exact while detected pulses lie at least L apart, as Tmin >= L makes them).
class PlainRun {
 public:
  PlainRun(const Config& c, engine::PulseHeader* etalons, SeriesHeader*& series)
      : c_(c), etalons_(etalons), series_(series) {}

  Cells run() {
    chains_ = engine::getChainsHeader(nullptr, 10, series_->wMaxPulses, nullptr);
    saved_.assign(series_->lpSelectedSubset, series_->lpSelectedSubset + series_->wSelectedSubsetSize);
    T_ = c_.task == 40 ? series_->wSubsetsQuantity : 0;
    for (int i = 0; i < T_; ++i) {
      lengths_.push_back(series_->selectedSubsetSize[i]);
      rows_.emplace_back(series_->selectedSubsetList[i], series_->selectedSubsetList[i] + lengths_[i]);
    }
    for (auto& row : rows_) rowPointers_.push_back(row.data());
    Cells cells;
    const Grid& g = c_.grid;
    std::vector<std::vector<std::int32_t>> r(g.K), d(g.K), m(g.K);
    for (int j = 0; j < g.P; ++j) {
      for (int k = 0; k < g.K; ++k) {
        const auto C = static_cast<std::uint16_t>(g.firstCount + j * g.countStep);
        const auto D = static_cast<std::int16_t>(g.firstLevel + k * g.levelStep);
        gridPoint(C, D, r[k], d[k], m[k]);
      }
    }
    for (int k = 0; k < g.K; ++k) {
      for (int j = 0; j < g.P; ++j) {
        cells.restoring.push_back(r[k][j]);
        cells.detection.push_back(d[k][j]);
        cells.recognition.push_back(m[k][j]);
      }
    }
    engine::addSelectedSubsetToSeriesHeader(nullptr, saved_.data(), static_cast<std::uint16_t>(saved_.size()),
                                            series_->wSubsetEmployment, series_->wSubsetInitPosition,
                                            series_);
    lastChains_ = pretendersImage(*chains_);
    engine::freeChainsHeader(nullptr, chains_);
    return cells;
  }
  // The chains of the last search.
  const std::vector<std::int64_t>& lastChains() const { return lastChains_; }

 private:
  void setTuple(int e) {
    engine::addSelectedSubsetToSeriesHeader(
        nullptr, rows_[e - 1].data(), static_cast<std::uint16_t>(lengths_[e - 1]), series_->wSubsetEmployment,
        series_->wSubsetInitPosition, series_);
  }

  void gridPoint(std::uint16_t C, std::int16_t D, std::vector<std::int32_t>& r, std::vector<std::int32_t>& d,
                 std::vector<std::int32_t>& m) {
    const auto R = static_cast<std::int32_t>(c_.grid.R);
    const auto n = static_cast<std::int32_t>(c_.list.size());
    std::int32_t B = 0;
    if (c_.task == 2)
      B = (n + 2 * R) / (2 * n);
    else if (c_.task == 36)
      B = R;
    else if (c_.task == 40)
      B = (T_ + 2 * R) / (2 * T_);
    else if (c_.task != 1)
      B = (R * C) >> (C % 32);
    std::vector<std::uint16_t> digits(30, 1), sequence(30, 1);
    std::fill_n(sequence.begin(), C, c_.list[0]);
    std::int32_t E = B, e = 1;
    if (c_.task == 1 || c_.task == 2) series_->wSelectedSubsetSize = 0;
    if (c_.task == 40) setTuple(1);
    long long SG = 0, SI = 0;
    int misses = 0;
    for (std::int32_t l = 0; l < R; ++l) {
      if (c_.task == 2 && l >= E) {
        for (int p = 0; p < C; ++p) {
          if (++digits[p] > n) digits[p] = 1;
          sequence[p] = c_.list[digits[p] - 1];
        }
        E += B;
      } else if (c_.task == 4 && l * C >= E) {
        E += B;
        for (int p = 0; p < C; ++p) {
          if (++digits[p] <= n) break;
          digits[p] = 1;
        }
        for (int p = 0; p < C; ++p) sequence[p] = c_.list[digits[p] - 1];
      } else if (c_.task == 40 && l >= E) {
        e = e % T_ + 1;
        setTuple(e);
        E += B;
      }
      EXPECT_TRUE(engine::getCutOffSeries(nullptr, 20, etalons_, kL, kTmin, kTmax, kN, C, sequence.data(),
                                          128, c_.createLevel, series_));
      engine::addNoiseToSeries(nullptr, D, 128, series_, engine::engineState().seeds.seedNoise);
      const std::int32_t A = search();
      SG += plainRestoreError();
      long long H = 0;
      for (int p = 0; p < std::min<int>(C, chains_->wSeekingPulsesQuantity); ++p) {
        const long long diff = series_->lpPositions[p] - series_->lpEstPositions[p];
        H += diff * diff;
      }
      SI += (256 * H + C) / (2 * C);
      if (c_.task == 40 && A != e) ++misses;
    }
    r.push_back(static_cast<std::int32_t>((2 * SG + R) / (2 * R)));
    d.push_back(static_cast<std::int32_t>(SI / 128));
    m.push_back(misses);
  }

  std::int32_t search() {
    const bool find = series_->wMaxPulses > 0 && (c_.seriesType == 4 || c_.seriesType == 8 ||
                                                  (c_.seriesType == 40 && (c_.task == 36 || c_.task == 40)));
    const auto n = static_cast<std::uint16_t>(c_.list.size());
    const std::uint16_t* list = c_.list.data();
    const std::uint16_t level = c_.processLevel;
    SeriesHeader* s = series_;
    if (c_.task == 8) return 0;
    if (c_.task == 2) {
      if (find)
        engine::recognizeEtalonUnknownCount(nullptr, etalons_, n, list, kTmin, kTmax, level, chains_, s);
      else
        engine::recognizeEtalonKnownCount(nullptr, etalons_, n, list, kTmin, kTmax, level, chains_, s);
      return 0;
    }
    if (c_.task == 36) {
      const auto k = static_cast<std::uint32_t>(saved_.size());
      if (find)
        engine::TuplesDetection(nullptr, etalons_, k, saved_.data(), 2, kTmin, kTmax, level, chains_, s,
                                debug_);
      else
        engine::getTuplesEstKnownCount(nullptr, etalons_, k, saved_.data(), 2, kTmin, kTmax, level, chains_,
                                       s);
      return 0;
    }
    if (c_.task == 40) {
      const auto T = static_cast<std::uint32_t>(T_);
      return find
                 ? engine::recognizeTupleUnknownCount(nullptr, etalons_, lengths_.data(), rowPointers_.data(),
                                                      T, 2, kTmin, kTmax, level, chains_, s, debug_)
                 : engine::recognizeTupleKnownCount(nullptr, etalons_, lengths_.data(), rowPointers_.data(),
                                                    T, 2, kTmin, kTmax, level, chains_, s);
    }
    if (find)
      engine::getPulseEstUnknownCount(nullptr, etalons_, n, list, kTmin, kTmax, level, chains_, s);
    else
      engine::getPulseEstKnownCount(nullptr, etalons_, n, list, kTmin, kTmax, level, chains_, s);
    return 0;
  }

  long long plainRestoreError() const {
    std::vector<int> restored(kN, 0);
    for (int i = 0; i < series_->wEstQuantity; ++i) {
      const int number = series_->lpEstEtalonNumbers[i];
      if (number < 1 || number > 20) continue;
      for (int s = series_->lpEstBegins[i]; s <= series_->lpEstEnds[i]; ++s)
        restored[series_->lpEstPositions[i] + s] = etalons_[number - 1].lpData[s];
    }
    long long sum = 0;
    for (std::uint32_t t = 0; t < kN; ++t) {
      const long long diff = series_->lpPureData[t] - restored[t];
      sum += diff * diff;
    }
    return sum;
  }

  const Config& c_;
  engine::PulseHeader* etalons_;
  SeriesHeader*& series_;
  engine::ChainsHeader* chains_ = nullptr;
  engine::DebugRepeat debug_;  // never set, as in the driver without the shell's flag
  std::vector<std::int32_t> saved_;
  int T_ = 0;
  std::vector<std::int32_t> lengths_;
  std::vector<std::vector<std::int32_t>> rows_;
  std::vector<const std::int32_t*> rowPointers_;
  std::vector<std::int64_t> lastChains_;
};

class SimulationAgainstPlainRun : public SimulationDriver, public testing::WithParamInterface<Config> {};

TEST_P(SimulationAgainstPlainRun, GivesEveryCellAndTheGeneratorAdvanceOfThePlainRun) {
  const Config& c = GetParam();
  prepare(c);
  const std::vector<std::int64_t> seriesBefore = seriesImage(*series);
  engine::ChainsHeader* mainChains = engine::getChainsHeader(nullptr, 10, 8, nullptr);
  mainChains->wSeekingPulsesQuantity = 3;
  mainChains->distance[0] = 77;

  const GeneratorStates start = engine::engineState().seeds;
  SeriesHeader* plainSeries = makeSeries(etalons, c.tuples);
  engine::engineState().seeds = start;
  PlainRun plain(c, etalons, plainSeries);
  const Cells expected = plain.run();
  const GeneratorStates end = engine::engineState().seeds;
  const std::vector<std::int64_t> plainLast = seriesImage(*plainSeries);
  engine::freeSeriesHeader(nullptr, plainSeries);

  engine::engineState().seeds = start;
  lastChains = engine::getChainsHeader(nullptr, 10, series->wMaxPulses, nullptr);
  lastChains->wHeaderState = 2;
  MessageRecorder messages;
  ASSERT_EQ(run(c), 1);
  EXPECT_TRUE(messages.messages().empty());
  EXPECT_EQ(record->ifComplete, 1);
  // The chains of the last search are kept where asked, with the description that was there; the window's
  // record, not given, is not touched.
  EXPECT_EQ(pretendersImage(*lastChains), plain.lastChains());
  EXPECT_EQ(lastChains->wHeaderState, 2);
  EXPECT_EQ(lastChains->wTaskType, 0);
  const Cells cells = cellsOf(*record);
  EXPECT_EQ(cells.restoring, expected.restoring);
  EXPECT_EQ(cells.detection, expected.detection);
  EXPECT_EQ(cells.recognition, expected.recognition);
  EXPECT_EQ(statesOf(engine::engineState().seeds), statesOf(end));
  // The series record holds the last series with its detected pulses, and its pattern tuple as before.
  EXPECT_EQ(seriesImage(*series), plainLast);
  EXPECT_EQ(std::vector<std::int64_t>(seriesBefore.begin() + 3, seriesBefore.begin() + 5),
            std::vector<std::int64_t>(plainLast.begin() + 3, plainLast.begin() + 5));
  EXPECT_EQ(record->wHeaderState, 2);
  EXPECT_EQ(record->wTaskType, c.task);
  EXPECT_EQ(record->wSeriesType, c.seriesType);
  EXPECT_EQ(mainChains->wSeekingPulsesQuantity, 3);
  EXPECT_EQ(mainChains->distance[0], 77);
  EXPECT_EQ(mainChains->wHeaderState, 0);
  engine::freeChainsHeader(nullptr, mainChains);
}

const auto kTaskConfigs =
    testing::Values(Config{"jointDetection", 4, 2, {1, 2, 3}, {2, 5, 1, 2, 20, 60, 3}, false, 75, 75},
                    Config{"recognition", 2, 1, {2, 5, 7}, {2, 5, 2, 2, 40, 60, 4}},
                    Config{"recognitionUnknownCount", 2, 4, {2, 5}, {1, 6, 1, 2, 50, 50, 3}},
                    Config{"detectionUnknownCount", 1, 4, {3}, {2, 5, 1, 1, 90, 0, 2}, true},
                    Config{"seriesProcessing", 64, 8, {1, 4}, {1, 7, 1, 2, 30, 60, 2}, false, 60, 60},
                    Config{"noSearch", 8, 2, {6}, {1, 5, 1, 1, 10, 0, 2}},
                    Config{"tupleDetection", 36, 36, {3, 5}, {1, 6, 1, 2, 40, 60, 2}, true},
                    Config{"tupleRecognition", 40, 40, {3}, {1, 6, 1, 2, 60, 60, 4}, true},
                    Config{"tupleRecognitionKnownCount", 40, 36, {3}, {1, 5, 1, 1, 120, 0, 4}, true},
                    Config{"tupleRecognitionOnAPlainType", 40, 1, {3}, {1, 5, 1, 1, 100, 0, 3}, true});

INSTANTIATE_TEST_SUITE_P(Tasks, SimulationAgainstPlainRun, kTaskConfigs,
                         [](const testing::TestParamInfo<Config>& info) {
                           return std::string(info.param.name);
                         });

// The statistics view printed these of the series record; the record keeps them when its run starts, and
// after the run they are what the series record holds, so a view with nothing stale shows what it showed.
class SimulationKeepsItsSeries : public SimulationDriver, public testing::WithParamInterface<Config> {};

TEST_P(SimulationKeepsItsSeries, AsTheSeriesRecordHoldsThemAfterTheRunAndWhateverComesLater) {
  const Config& c = GetParam();
  prepare(c);
  ASSERT_EQ(run(c), 1);
  const RestoreErrorHeader& r = *record;
  const SeriesHeader& s = *series;
  EXPECT_EQ(r.dwRunSeriesSize, s.dwSeriesSize);
  EXPECT_EQ(r.wRunImpulseSize, s.wImpulseSize);
  EXPECT_EQ(r.wRunMinInterval, s.wMinInterval);
  EXPECT_EQ(r.wRunMaxInterval, s.wMaxInterval);
  EXPECT_EQ(r.wRunMinPulses, s.wMinPulses);
  EXPECT_EQ(r.wRunMaxPulses, s.wMaxPulses);
  EXPECT_EQ(r.wRunNoiseLevel, s.wNoiseLevel);
  EXPECT_EQ(
      std::vector<std::uint16_t>(r.runRequiredList.begin(), r.runRequiredList.begin() + r.wRunRequiredCount),
      c.list);
  EXPECT_EQ(std::vector<std::int16_t>(r.runPatternTuple.members.begin(),
                                      r.runPatternTuple.members.begin() + r.runPatternTuple.size),
            std::vector<std::int16_t>(s.lpSelectedSubset, s.lpSelectedSubset + s.wSelectedSubsetSize));
  ASSERT_EQ(r.wRunSubsetsQuantity, s.wSubsetsQuantity);
  for (int i = 0; i < s.wSubsetsQuantity; ++i) {
    EXPECT_EQ(
        std::vector<std::int16_t>(r.runSubsets[i].members.begin(),
                                  r.runSubsets[i].members.begin() + r.runSubsets[i].size),
        std::vector<std::int16_t>(s.selectedSubsetList[i], s.selectedSubsetList[i] + s.selectedSubsetSize[i]))
        << i;
  }
  ASSERT_NE(r.wRunFirstEtalon, 0);
  EXPECT_EQ(&etalons[r.wRunFirstEtalon - 1], s.lpFirstPulse);
  // A later series of another length, spacing, first etalon and noise, with other tuples, changes none.
  const std::vector<std::int64_t> kept = runSeriesImage(r);
  std::vector<std::uint16_t> sequence(8, 11);
  ASSERT_TRUE(
      engine::getCutOffSeries(nullptr, 20, etalons, kL, 30, 90, 500, 6, sequence.data(), 128, 100, series));
  engine::addNoiseToSeries(nullptr, 77, 128, series, engine::engineState().seeds.seedNoise);
  const std::int32_t other[] = {19, 18, 17, 16};
  const std::int32_t* rows[] = {other};
  const std::int32_t lengths[] = {4};
  engine::addSomeSelectedSubsetToSeriesHeader(nullptr, lengths, rows, 1, 3, 4, 1, 4, 1, series);
  EXPECT_EQ(runSeriesImage(r), kept);
}

INSTANTIATE_TEST_SUITE_P(Tasks, SimulationKeepsItsSeries, kTaskConfigs,
                         [](const testing::TestParamInfo<Config>& info) {
                           return std::string(info.param.name);
                         });

std::vector<std::int64_t> wholeSeriesImage(const SeriesHeader& s) {
  std::vector<std::int64_t> v{s.dwSeriesSize,      s.wImpulseQuantity,    s.wEstQuantity,
                              s.wNoiseLevel,       s.wSelectedSubsetSize, s.wSubsetsQuantity,
                              s.wRecognizedSubset, s.wTuplesQuantity,     s.wMinPulses,
                              s.wMaxPulses,        s.wMaxPulsesAlloc};
  v.insert(v.end(), s.lpPureData, s.lpPureData + s.dwSeriesSize);
  v.insert(v.end(), s.lpNoisyData, s.lpNoisyData + s.dwSeriesSize);
  for (const std::int16_t* a : {s.lpEtalonNumbers, s.lpEstEtalonNumbers, s.lpPositions, s.lpEstPositions,
                                s.lpMinPositions, s.lpMaxPositions, s.lpBegins, s.lpEnds, s.lpEstBegins,
                                s.lpEstEnds, s.lpSelectedSubset, s.lpTupleFirst, s.lpTupleLast}) {
    v.insert(v.end(), a, a + s.wMaxPulsesAlloc);
  }
  return v;
}

// A message as the user meets it: its text and caption, and the whole series record a window painting
// during its box draws from.
struct SeenAtMessage {
  std::string text, caption;
  std::vector<std::int64_t> series;
  bool operator==(const SeenAtMessage&) const = default;
};

// The series record in short: its counts (series, pulses, detected) and where the two images first differ
// shows in the detected count.
void PrintTo(const SeenAtMessage& seen, std::ostream* out) {
  *out << "{\"" << seen.text << "\", \"" << seen.caption << "\", record";
  for (std::size_t i = 0; i < std::min<std::size_t>(seen.series.size(), 3); ++i)
    *out << " " << seen.series[i];
  *out << "}";
}

// Records every message box shown while it lives, with what the series record holds at that moment.
class MessageWitness {
 public:
  explicit MessageWitness(SeriesHeader*& series)
      : previous_(platform::setMessageBoxHandler([this, &series](const platform::MessageBoxRequest& request) {
          seen_.push_back({request.text, request.caption.value_or("<none>"),
                           series != nullptr ? wholeSeriesImage(*series) : std::vector<std::int64_t>{}});
          return platform::kAnswerOk;
        })) {}
  ~MessageWitness() { platform::setMessageBoxHandler(previous_); }
  MessageWitness(const MessageWitness&) = delete;
  MessageWitness& operator=(const MessageWitness&) = delete;

  const std::vector<SeenAtMessage>& seen() const { return seen_; }

 private:
  std::vector<SeenAtMessage> seen_;
  platform::MessageBoxHandler previous_;
};

// What a run leaves: the error record, the generator states, the noise state, the messages in order with the
// series record at each, and the series record with every entry of its per-pulse arrays, also those past its
// counts, which hold what earlier repeats left.
struct RunOutcome {
  int result = 0;
  std::vector<std::int64_t> record, states, series, chains;
  std::uint16_t noise = 0;
  std::vector<SeenAtMessage> messages;
  bool operator==(const RunOutcome&) const = default;
};

// Runs from the given generator states on any count of threads.
class RunsOnThreads : public SimulationDriver {
 protected:
  RunOutcome runFrom(const GeneratorStates& start, const Config& c, unsigned threads,
                     engine::DebugRepeat* debugRepeat = nullptr) {
    engine::freeSeriesHeader(nullptr, series);
    series = nullptr;
    prepare(c);
    lastChains = engine::getChainsHeader(nullptr, 10, series->wMaxPulses, lastChains);
    engine::engineState().seeds = start;
    if (noiseState != nullptr) *noiseState = kNoiseAtStart;
    MessageWitness messages(series);
    RunOutcome outcome;
    outcome.result = run(c, threads, debugRepeat);
    outcome.record = recordImage(*record);
    outcome.states = statesOf(engine::engineState().seeds);
    outcome.series = wholeSeriesImage(*series);
    outcome.chains = wholeChainsImage(*lastChains);
    outcome.noise = noiseState != nullptr ? *noiseState : 0;
    outcome.messages = messages.seen();
    return outcome;
  }

  static constexpr std::uint16_t kNoiseAtStart = 4711;
};

class SimulationOnThreads : public RunsOnThreads, public testing::WithParamInterface<Config> {};

TEST_P(SimulationOnThreads, EveryThreadCountGivesTheRecordOfOneThread) {
  Config c = GetParam();
  c.grid.R = 7;  // batches that do not share the repeats out evenly
  const GeneratorStates start = engine::engineState().seeds;
  const RunOutcome one = runFrom(start, c, 1);
  ASSERT_EQ(one.result, 1);
  EXPECT_EQ(runFrom(start, c, 2), one);
  EXPECT_EQ(runFrom(start, c, 5), one);
  EXPECT_EQ(runFrom(start, c, 0), one);
  // Two threads take 32 repeats a batch: a point's second batch is made while its first is searched, and
  // the next point's first while its second is.
  c.grid.R = 40;
  const RunOutcome longer = runFrom(start, c, 1);
  ASSERT_EQ(longer.result, 1);
  EXPECT_EQ(runFrom(start, c, 2), longer);
}

INSTANTIATE_TEST_SUITE_P(Tasks, SimulationOnThreads, kTaskConfigs,
                         [](const testing::TestParamInfo<Config>& info) {
                           return std::string(info.param.name);
                         });

// Joint detection of 5 pulses at noise 0 and 10: two grid points, R repeats each.
Config failingRunConfig(std::uint32_t R) {
  return Config{"failing", 4, 2, {1, 2}, {1, 5, 1, 2, 0, 10, R}, true};
}

// Repeat l of the grid point at noise D, with the given steps failing.
simulation::FailingRepeat failingAt(std::int16_t D, std::uint32_t l, bool making, bool copy, bool search) {
  return simulation::FailingRepeat{5, D, l, making, copy, search};
}

TEST_F(RunsOnThreads, AMessageOfATeamIsShownWhileTheRecordHoldsWhatOneThreadHoldsThere) {
  // 64 repeats a point: two batches of 32 on two threads, one of 64 on four. A failed search's messages
  // are shown while the team has made the next batch, or has made none; a failed making's, in its place.
  const Config c = failingRunConfig(64);
  struct Case {
    simulation::FailingRepeat failing;
    std::size_t messages;
  };
  const Case cases[] = {{failingAt(0, 0, false, false, true), 2},    // the first batch's first slot
                        {failingAt(0, 40, false, false, true), 2},   // the second of two, or the middle
                        {failingAt(10, 63, false, false, true), 2},  // the run's last repeat
                        {failingAt(10, 10, true, false, false), 1}};
  const GeneratorStates start = engine::engineState().seeds;
  for (const Case& f : cases) {
    failing = f.failing;
    const RunOutcome one = runFrom(start, c, 1);
    SCOPED_TRACE(testing::Message() << f.failing.D << " " << f.failing.l);
    ASSERT_EQ(one.result, 0);
    ASSERT_EQ(one.messages.size(), f.messages);
    for (const unsigned threads : {2u, 4u}) {
      const RunOutcome team = runFrom(start, c, threads);
      EXPECT_EQ(team.messages, one.messages) << threads;
      EXPECT_EQ(team, one) << threads;
    }
  }
}

// One failure of a run on a team: the thread count, the repeats per point and what fails where.
struct FailureCase {
  std::string name;
  unsigned threads;
  std::uint32_t R;
  simulation::FailingRepeat failing;
};

// Per thread count, one batch of a full team's repeats per grid point: the first point's batch is searched
// while the last is made, and the last is searched with none made after it. In the first, a middle and the
// last slot of either batch fails the making, the search, the team's copy (the uncopied slot, searched in the
// record itself, after which the team is given up), or the copy and then the search in the record.
std::vector<FailureCase> failureCases() {
  struct What {
    const char* name;
    bool making, copy, search;
  };
  const What whats[] = {{"making", true, false, false},
                        {"search", false, false, true},
                        {"copy", false, true, false},
                        {"copyAndSearch", false, true, true}};
  std::vector<FailureCase> cases;
  for (const unsigned threads : {2u, 3u, 8u}) {
    const std::uint32_t R = simulation::kRepeatsPerWorker * threads;
    for (const auto& [batch, D] : {std::pair{"firstBatch", 0}, std::pair{"lastBatch", 10}}) {
      for (const auto& [slot, l] :
           {std::pair{"firstSlot", 0u}, std::pair{"middleSlot", R / 2}, std::pair{"lastSlot", R - 1}}) {
        for (const What& what : whats) {
          cases.push_back(
              {std::string("threads") + std::to_string(threads) + "_" + what.name + "_" + batch + "_" + slot,
               threads, R, failingAt(static_cast<std::int16_t>(D), l, what.making, what.copy, what.search)});
        }
      }
    }
  }
  return cases;
}

void PrintTo(const FailureCase& f, std::ostream* out) {
  *out << f.name;
}

class FailuresOnThreads : public RunsOnThreads, public testing::WithParamInterface<FailureCase> {};

TEST_P(FailuresOnThreads, LeaveEverythingAsOneThreadLeavesIt) {
  const FailureCase& f = GetParam();
  const Config c = failingRunConfig(f.R);
  // A noise state of the run's own, put back apart from the generator states.
  std::uint16_t noise = 0;
  noiseState = &noise;
  failing = f.failing;
  const GeneratorStates start = engine::engineState().seeds;
  const RunOutcome one = runFrom(start, c, 1);
  // A failed copy alone, which one thread never makes, leaves a complete run.
  ASSERT_EQ(one.result, f.failing.making || f.failing.search ? 0 : 1);
  ASSERT_EQ(one.messages.size(), f.failing.making ? 1u : f.failing.search ? 2u : 0u);
  const RunOutcome team = runFrom(start, c, f.threads);
  EXPECT_EQ(team.result, one.result);
  EXPECT_EQ(team.record, one.record);
  EXPECT_EQ(team.states, one.states);
  EXPECT_EQ(team.noise, one.noise);
  EXPECT_EQ(team.series, one.series);
  EXPECT_EQ(team.chains, one.chains);
  EXPECT_EQ(team.messages, one.messages);
  // A run that ends before its grid keeps no chains.
  if (one.result == 0) {
    EXPECT_EQ(pretendersImage(*lastChains), (std::vector<std::int64_t>{0, 0, 0}));
  }
}

INSTANTIATE_TEST_SUITE_P(Failures, FailuresOnThreads, testing::ValuesIn(failureCases()),
                         [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

TEST_F(SimulationDriver, DebugTracesComeInTheOrderOfOneThread) {
  const Config c{"traces", 36, 40, {3, 5}, {1, 6, 1, 2, 40, 60, 3}, true};
  const GeneratorStates start = engine::engineState().seeds;
  auto tracedRun = [&](unsigned threads) {
    engine::freeSeriesHeader(nullptr, series);
    series = nullptr;
    prepare(c);
    engine::engineState().seeds = start;
    engine::DebugRepeat flag;
    flag.set = true;
    MessageRecorder messages;
    EXPECT_EQ(run(c, threads, &flag), 1);
    return std::make_pair(messages.texts(), recordImage(*record));
  };
  const auto one = tracedRun(1);
  EXPECT_FALSE(one.first.empty());
  EXPECT_EQ(tracedRun(4), one);
}

TEST_F(SimulationDriver, AFailureOnAnyThreadEndsTheRunWithOneMessageOrIsAbsorbed) {
  const Config c{"failures", 4, 2, {1, 2}, {2, 5, 1, 2, 0, 10, 6}, true};
  const GeneratorStates start = engine::engineState().seeds;
  prepare(c);
  engine::engineState().seeds = start;
  ASSERT_EQ(run(c, 1), 1);
  const std::vector<std::int64_t> whole = recordImage(*record);
  for (std::uint64_t k = 20; k <= 200; k += 9) {
    engine::freeSeriesHeader(nullptr, series);
    series = nullptr;
    prepare(c);
    engine::engineState().seeds = start;
    MessageRecorder messages;
    int result = 0;
    {
      // Whichever thread asks for the k-th block: a search's or a making's ends the run with its own message;
      // the team's own memory only means a run on fewer threads.
      AllocationFailure failure(k);
      result = run(c, 4);
    }
    SCOPED_TRACE(k);
    if (result == 0) {
      // A making's failure is its own message alone; a search's is followed by the run's, naming the search.
      const std::vector<std::string> texts = messages.texts();
      ASSERT_THAT(texts.size(), testing::AllOf(testing::Ge(1u), testing::Le(2u)));
      EXPECT_THAT(texts[0], testing::StartsWith("Нет памяти для "));
      if (texts.size() == 2) {
        EXPECT_THAT(texts[1],
                    testing::StartsWith("Нет памяти для getPulseEstKnownCount!\nмоделирование прервано"));
        EXPECT_EQ(messages.caption(1), "statCutoffQuarnel");
      }
      EXPECT_EQ(record->ifComplete, 0);
    } else {
      EXPECT_TRUE(messages.messages().empty());
      EXPECT_EQ(recordImage(*record), whole);
    }
    EXPECT_EQ(series->wSelectedSubsetSize, 2);
  }
}

TEST_F(SimulationDriver, RecordsTheRunsStartAndEndTimes) {
  const Config c{"times", 1, 1, {1}, {1, 5, 1, 1, 0, 0, 1}};
  prepare(c);
  const std::time_t before = fakeClock();
  ASSERT_EQ(run(c), 1);
  EXPECT_EQ(times.simStartTime, before + 1);
  EXPECT_EQ(times.simEndTime, before + 2);
}

// What the caller's window could paint after each batch: the grid point and the detected count of the
// series the record holds, read on the caller's thread.
struct SeenAfterBatch {
  std::uint16_t pulses, noise, detected;
  bool onCaller;
  bool operator==(const SeenAfterBatch&) const = default;
};

TEST_F(SimulationDriver, AfterEveryBatchTheCallerFindsTheRecordHoldingTheLastSearchedSeries) {
  // Detection of 5 and 6 pulses at noise 0 and 10, three repeats: one by one, or one batch per grid point.
  const Config c{"batches", 1, 1, {1}, {2, 5, 1, 2, 0, 10, 3}};
  const GeneratorStates start = engine::engineState().seeds;
  const std::thread::id caller = std::this_thread::get_id();
  std::vector<SeenAfterBatch> seen;
  afterBatch = [&] {
    seen.push_back(SeenAfterBatch{series->wImpulseQuantity, series->wNoiseLevel, series->wEstQuantity,
                                  std::this_thread::get_id() == caller});
  };
  std::vector<std::int64_t> oneThread;
  for (const unsigned threads : {1u, 3u}) {
    engine::freeSeriesHeader(nullptr, series);
    series = nullptr;
    prepare(c);
    engine::engineState().seeds = start;
    seen.clear();
    ASSERT_EQ(run(c, threads), 1);
    const std::size_t perPoint = threads == 1 ? 3 : 1;
    std::vector<SeenAfterBatch> expected;
    for (const std::uint16_t C : {5, 6}) {
      for (const std::uint16_t D : {0, 10}) expected.insert(expected.end(), perPoint, {C, D, C, true});
    }
    EXPECT_EQ(seen, expected) << threads;
    if (oneThread.empty()) oneThread = recordImage(*record);
    EXPECT_EQ(recordImage(*record), oneThread);
  }
}

TEST_F(SimulationDriver, TaskOneMakesItsSeriesWithoutThePatternTuple) {
  const Config c{"noTuple", 1, 1, {9}, {1, 6, 1, 1, 0, 0, 2}, true};
  prepare(c);
  ASSERT_EQ(run(c), 1);
  // Tuple 1 is (3, 5); without it every pulse is made of the first required etalon.
  EXPECT_THAT(std::vector<std::int16_t>(series->lpEtalonNumbers, series->lpEtalonNumbers + 6),
              ElementsAre(9, 9, 9, 9, 9, 9));
  EXPECT_EQ(series->wSelectedSubsetSize, 2);
  EXPECT_THAT(std::vector<std::int16_t>(series->lpSelectedSubset, series->lpSelectedSubset + 2),
              ElementsAre(3, 5));
}

TEST_F(SimulationDriver, TaskFourInsertsTheStoredPatternTuple) {
  const Config c{"tuple", 4, 2, {9}, {1, 6, 1, 1, 0, 0, 1}, true};
  prepare(c);
  ASSERT_EQ(run(c), 1);
  EXPECT_THAT(std::vector<std::int16_t>(series->lpEtalonNumbers, series->lpEtalonNumbers + 6),
              ElementsAre(3, 5, 3, 5, 3, 5));
}

TEST_F(SimulationDriver, StoredTupleLongerThanTheSeriesHoldsIsCutToIt) {
  const Config c{"long", 40, 1, {3}, {1, 5, 1, 1, 0, 0, 1}, false};
  prepare(c);
  std::vector<std::int32_t> longRow(12);
  for (int i = 0; i < 12; ++i) longRow[i] = i % 20 + 1;
  const std::int32_t* rows[] = {longRow.data()};
  const std::int32_t lengths[] = {12};
  ASSERT_EQ(engine::addSomeSelectedSubsetToSeriesHeader(nullptr, lengths, rows, 1, 1, 12, 1, 2, 1, series),
            1);
  engine::addSelectedSubsetToSeriesHeader(nullptr, longRow.data(), 2, 2, 1, series);
  MessageRecorder messages;
  ASSERT_EQ(run(c), 1);
  EXPECT_TRUE(messages.messages().empty());
  EXPECT_EQ(record->ifComplete, 1);
  EXPECT_EQ(series->wSelectedSubsetSize, 2);  // put back as it was
}

TEST_F(SimulationDriver, TupleRecognitionCountsNoRecognisedTupleAsADifference) {
  const Config c{"none recognised", 40, 40, {3}, {1, 5, 1, 1, 10, 0, 5}, true};
  prepare(c);
  // Tuples naming etalons outside the table give no chain, so no tuple is ever recognised.
  const std::int32_t first[] = {21}, second[] = {0, 22};
  const std::int32_t* rows[] = {first, second};
  const std::int32_t lengths[] = {1, 2};
  ASSERT_EQ(engine::addSomeSelectedSubsetToSeriesHeader(nullptr, lengths, rows, 2, 2, 2, 1, 4, 1, series), 1);
  ASSERT_EQ(run(c), 1);
  EXPECT_EQ(record->lpRecognitionErrors[0][0], 5);
}

struct Refusal {
  const char* name;
  void (*spoil)(RestoreErrorHeader&, SeriesHeader&, Config&);
  const char* text;
  const char* caption;
};

class SimulationRefusal : public SimulationDriver, public testing::WithParamInterface<Refusal> {};

TEST_P(SimulationRefusal, ShowsOneMessageAndLeavesEverythingAsItWas) {
  const Refusal& refusal = GetParam();
  Config c{"refused", 4, 2, {1, 2}, {2, 5, 1, 2, 0, 10, 2}, true};
  prepare(c);
  times = {11, 12};
  record->wHeaderState = 0;
  refusal.spoil(*record, *series, c);
  const std::vector<std::int64_t> recordBefore = recordImage(*record);
  const std::vector<std::int64_t> seriesBefore = seriesImage(*series);
  const std::vector<std::int64_t> statesBefore = statesOf(engine::engineState().seeds);
  const std::int64_t live = platform::liveAllocations();
  MessageRecorder messages;
  EXPECT_EQ(run(c), 0);
  EXPECT_THAT(messages.texts(), ElementsAre(refusal.text));
  EXPECT_EQ(messages.caption(0), refusal.caption);
  EXPECT_EQ(recordImage(*record), recordBefore);
  EXPECT_EQ(record->ifComplete, 0);
  EXPECT_EQ(seriesImage(*series), seriesBefore);
  EXPECT_EQ(statesOf(engine::engineState().seeds), statesBefore);
  EXPECT_EQ(times.simStartTime, 11);
  EXPECT_EQ(times.simEndTime, 12);
  EXPECT_EQ(platform::liveAllocations(), live);
}

constexpr const char* kGrid = "statCutoffQuarnel";

INSTANTIATE_TEST_SUITE_P(
    Grids, SimulationRefusal,
    testing::Values(
        Refusal{"noRepeats", [](RestoreErrorHeader& r, SeriesHeader&, Config&) { r.repeats = 0; },
                "Недопустимая сетка моделирования!\nrepeats: 0, допустимо от 1 до 65535\n", kGrid},
        Refusal{"repeatsBeyond16Bits",
                [](RestoreErrorHeader& r, SeriesHeader&, Config&) { r.repeats = 65536; },
                "Недопустимая сетка моделирования!\nrepeats: 65536, допустимо от 1 до 65535\n", kGrid},
        Refusal{"noRequiredEtalon", [](RestoreErrorHeader&, SeriesHeader&, Config& c) { c.list.clear(); },
                "Недопустимая сетка моделирования!\nrequiredCount: 0, допустимо от 1 до 20\n", kGrid},
        Refusal{"requiredEtalonAboveTheTable",
                [](RestoreErrorHeader&, SeriesHeader&, Config& c) { c.list[1] = 21; },
                "Недопустимая сетка моделирования!\nrequiredList[1]: 21, допустимо от 1 до 20\n", kGrid},
        Refusal{"requiredEtalonZero", [](RestoreErrorHeader&, SeriesHeader&, Config& c) { c.list[0] = 0; },
                "Недопустимая сетка моделирования!\nrequiredList[0]: 0, допустимо от 1 до 20\n", kGrid},
        Refusal{"countAboveTheSeries",
                [](RestoreErrorHeader& r, SeriesHeader&, Config&) { r.wPulseValues[1] = 9; },
                "Недопустимая сетка моделирования!\nwPulseValues[1]: 9, допустимо от 5 до 8\n", kGrid},
        Refusal{"countBelowTheSeries",
                [](RestoreErrorHeader& r, SeriesHeader&, Config&) { r.wPulseValues[0] = 4; },
                "Недопустимая сетка моделирования!\nwPulseValues[0]: 4, допустимо от 5 до 8\n", kGrid},
        Refusal{"noPulseCount", [](RestoreErrorHeader& r, SeriesHeader&, Config&) { r.wVariousPulses = 0; },
                "Недопустимая сетка моделирования!\nwVariousPulses: 0, допустимо от 1 до 65535\n", kGrid},
        Refusal{"noNoiseLevel", [](RestoreErrorHeader& r, SeriesHeader&, Config&) { r.wNoiseLevels = 0; },
                "Недопустимая сетка моделирования!\nwNoiseLevels: 0, допустимо от 1 до 65535\n", kGrid},
        Refusal{"spacingBelowThePulse",
                [](RestoreErrorHeader&, SeriesHeader& s, Config&) { s.wMaxInterval = 19; },
                "Недопустимые параметры ряда!\nwMaxInterval: 19, допустимо от 20 до 65535\n", kGrid},
        Refusal{"tupleTypeWithoutTuple",
                [](RestoreErrorHeader&, SeriesHeader& s, Config& c) {
                  c.seriesType = 36;
                  s.wSelectedSubsetSize = 0;
                },
                "Error: selected Subset is absence!", " About selectedSubset "},
        Refusal{"tupleDetectionOnAPlainTypeWithoutTuple",
                [](RestoreErrorHeader&, SeriesHeader& s, Config& c) {
                  c.task = 36;
                  c.seriesType = 1;
                  s.wSelectedSubsetSize = 0;
                },
                "Error: selected Subset is absence!", " About selectedSubset "},
        Refusal{"tupleRecognitionWithoutStoredTuples",
                [](RestoreErrorHeader&, SeriesHeader& s, Config& c) {
                  c.task = 40;
                  c.seriesType = 1;
                  s.wSubsetsQuantity = 0;
                },
                "Недопустимая сетка моделирования!\nwSubsetsQuantity: 0, допустимо от 1 до 3\n", kGrid}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST_F(SimulationDriver, WithoutARecordItStopsAtOnce) {
  const Config c{"none", 4, 2, {1}, {1, 5, 1, 1, 0, 0, 1}};
  prepare(c);
  simulation::freeRestErrHeader(nullptr, record);
  record = nullptr;
  MessageRecorder messages;
  EXPECT_EQ(run(c), 0);
  EXPECT_THAT(messages.texts(), ElementsAre("Absence of RestoreErrorHeader!"));
  EXPECT_EQ(messages.caption(0), "statCutoffQuarnel");
}

struct PreparationFailure {
  const char* name;
  std::uint16_t task;
  std::uint64_t failingCall;  // from the run's start: chain record (4 blocks), etalon numbers, tuple blocks
  std::vector<std::string> texts;
  const char* caption;  // of the driver's own message, the last one
  bool described;
};

class SimulationPreparation : public SimulationDriver,
                              public testing::WithParamInterface<PreparationFailure> {};

TEST_P(SimulationPreparation, ReleasesWhatItHeldAndLeavesTheGridUnrun) {
  const PreparationFailure& f = GetParam();
  Config c{"prep", f.task, 40, {1, 2}, {2, 5, 1, 2, 0, 10, 2}, true};
  prepare(c);
  record->wHeaderState = 0;
  times = {11, 12};
  const std::vector<std::int64_t> seriesBefore = seriesImage(*series);
  const std::int64_t live = platform::liveAllocations();
  MessageRecorder messages;
  {
    AllocationFailure failure(f.failingCall);
    EXPECT_EQ(run(c), 0);
  }
  EXPECT_EQ(messages.texts(), f.texts);
  EXPECT_EQ(messages.caption(messages.texts().size() - 1), f.caption);
  EXPECT_EQ(record->ifComplete, 0);
  EXPECT_EQ(record->wHeaderState, f.described ? 2 : 0);
  EXPECT_EQ(cellsOf(*record).restoring, std::vector<std::int32_t>(4, 0));
  EXPECT_EQ(seriesImage(*series), seriesBefore);
  EXPECT_EQ(times.simStartTime, 11);
  EXPECT_EQ(platform::liveAllocations(), live);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, SimulationPreparation,
    testing::Values(
        PreparationFailure{"chainRecord",
                           4,
                           1,
                           {"Нет памяти для newChainsHeader!", "Error getChainsHeader!"},
                           " About ChainsHeader ",
                           false},
        PreparationFailure{"chainRows",
                           4,
                           4,
                           {"Нет памяти для newChainsHeader->pulsesList[0]!", "Error getChainsHeader!"},
                           " About ChainsHeader ",
                           false},
        PreparationFailure{
            "etalonNumbers", 4, 5, {"Ошибка lpEtalonNumbersList!"}, " About statCutoffQuarnel ", true},
        PreparationFailure{
            "storedRows", 40, 6, {"Ошибка selectedSubsetList!"}, " About selectedSubset ", true},
        PreparationFailure{"tupleCopies", 40, 7, {"Ошибка selectedSubset!"}, " About selectedSubset ", true},
        PreparationFailure{
            "tupleCopyOfDetection", 36, 6, {"Ошибка selectedSubset!"}, " About selectedSubset ", true}),
    [](const testing::TestParamInfo<PreparationFailure>& info) { return std::string(info.param.name); });

TEST_F(SimulationDriver, AFailedSeriesMakingEndsTheRunUnmeasured) {
  const Config c{"making", 4, 2, {1, 2}, {2, 5, 1, 2, 0, 10, 3}, true};
  prepare(c);
  MessageRecorder messages;
  {
    // Chain record 4, etalon numbers 1, tuple copies 1, then the maker's work array of the first repeat.
    AllocationFailure failure(7);
    EXPECT_EQ(run(c), 0);
  }
  EXPECT_THAT(messages.texts(), ElementsAre("Нет памяти для PartialEnergy!"));
  EXPECT_EQ(record->ifComplete, 0);
  EXPECT_EQ(cellsOf(*record).restoring, std::vector<std::int32_t>(4, 0));
  EXPECT_EQ(cellsOf(*record).detection, std::vector<std::int32_t>(4, 0));
  EXPECT_EQ(series->wSelectedSubsetSize, 2);
}

TEST_F(SimulationDriver, ASearchWithoutWorkMemoryEndsTheRunUnmeasured) {
  const Config c{"search", 4, 2, {1, 2}, {2, 5, 1, 2, 0, 10, 3}, true};
  prepare(c);
  MessageRecorder messages;
  {
    // After the maker's work array of the first repeat, the search's own.
    AllocationFailure failure(8);
    EXPECT_EQ(run(c), 0);
  }
  // The search's own message, then the run's: where the run ended.
  ASSERT_EQ(messages.texts().size(), 2u);
  EXPECT_THAT(messages.texts()[0], testing::StartsWith("Нет памяти для "));
  EXPECT_EQ(messages.texts()[1],
            "Нет памяти для getPulseEstKnownCount!\n"
            "моделирование прервано: повтор 1 из 3, импульсов 5, уровень шума 0\n");
  EXPECT_EQ(messages.caption(1), "statCutoffQuarnel");
  EXPECT_EQ(record->ifComplete, 0);
  EXPECT_EQ(cellsOf(*record).restoring, std::vector<std::int32_t>(4, 0));
}

// Recognition of an unknown count keeps the lack of its per-start block to itself; the run says where it
// ended. Per repeat: the maker's work array, the search's "indexes", its eight start sets, the per-start
// block.
TEST_F(SimulationDriver, ASilentSearchWithoutWorkMemoryEndsTheRunWithTheRunsOwnMessage) {
  const Config c{"perStart", 2, 4, {1, 2}, {2, 5, 1, 2, 0, 10, 3}, false};
  struct Case {
    std::uint64_t failingCall;  // after the chain record (4), the etalon numbers and the tuple copies
    const char* repeat;
  };
  for (const Case& f : {Case{17, "1"}, Case{28, "2"}}) {
    engine::freeSeriesHeader(nullptr, series);
    series = nullptr;
    prepare(c);
    MessageRecorder messages;
    {
      AllocationFailure failure(f.failingCall);
      EXPECT_EQ(run(c), 0);
    }
    SCOPED_TRACE(f.failingCall);
    EXPECT_THAT(messages.texts(), ElementsAre(std::string("Нет памяти для recognizeEtalonUnknownCount!\n"
                                                          "моделирование прервано: повтор ") +
                                              f.repeat + " из 3, импульсов 5, уровень шума 0\n"));
    EXPECT_EQ(messages.caption(0), "statCutoffQuarnel");
    EXPECT_EQ(record->ifComplete, 0);
    EXPECT_EQ(cellsOf(*record).restoring, std::vector<std::int32_t>(4, 0));
  }
}

// On a team the message of the failed repeat comes once, in its place, whichever thread searched it.
TEST_F(SimulationDriver, ASilentSearchFailureOnAnyThreadIsReportedOnce) {
  const Config c{"perStartOnThreads", 2, 4, {1, 2}, {2, 5, 1, 2, 0, 10, 3}, false};
  std::vector<std::string> places;  // every repeat of the grid: counts 5 and 6, levels 0 and 10, 3 repeats
  for (const char* count : {"5", "6"})
    for (const char* level : {"0", "10"})
      for (const char* repeat : {"1", "2", "3"})
        places.push_back(
            std::string("Нет памяти для recognizeEtalonUnknownCount!\nмоделирование прервано: повтор ") +
            repeat + " из 3, импульсов " + count + ", уровень шума " + level + "\n");
  int reported = 0;
  for (std::uint64_t k = 31; k <= 90; ++k) {
    engine::freeSeriesHeader(nullptr, series);
    series = nullptr;
    prepare(c);
    MessageRecorder messages;
    int result = 0;
    {
      AllocationFailure failure(k);
      result = run(c, 4);
    }
    SCOPED_TRACE(k);
    if (result == 1) continue;
    // The run's message comes last, once, after the search's own when it has one.
    const std::vector<std::string> texts = messages.texts();
    ASSERT_FALSE(texts.empty());
    const std::string text = texts.back();
    if (text.rfind("Нет памяти для recognizeEtalonUnknownCount!\n", 0) != 0) continue;
    EXPECT_THAT(places, testing::Contains(text));
    EXPECT_EQ(std::count(texts.begin(), texts.end(), text), 1);
    EXPECT_EQ(messages.caption(texts.size() - 1), "statCutoffQuarnel");
    EXPECT_EQ(record->ifComplete, 0);
    ++reported;
  }
  EXPECT_GT(reported, 0);
}

}  // namespace
