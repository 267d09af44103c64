// Whole statistical simulations on the default grid: pulse counts 6 to 30 by 1, 29 noise levels from 0 by 5,
// 100 repeats (72,500 series made, noised and searched), at N 1200, L 20, Tmin 40, Tmax 181 with all twenty
// etalons required: tuple recognition over 3 stored tuples on series type 40, and joint detection and
// identification on series type 2 at saved energy 50. Each run is timed once, searching on one thread and on
// as many as the machine runs at once (argument 0). Both runs start from the same generator states and
// records; the many-thread run's label says whether it left the three matrices, the generator states and the
// last series' detected fields of the one-thread run ("records identical") or which of them differs.
// VELMARIC_PLANT_DIFFERENCE=<part> changes one entry of that part of the many-thread run before the
// comparison, to show that a difference is seen: restoring, detection, recognition, states or detected.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/engine_state.h"
#include "engine/etalons.h"
#include "engine/series_header.h"
#include "platform/allocation.h"
#include "simulation/detected_fields.h"
#include "simulation/restore_error_header.h"
#include "simulation/simulation_driver.h"

namespace {

constexpr std::uint32_t kSeriesLength = 1200;
constexpr std::uint16_t kTmin = 40;
constexpr std::uint16_t kTmax = 181;

struct SimulationBench {
  engine::PulseHeader etalons[engine::kEtalonCount] = {};
  engine::SeriesHeader* series = nullptr;
  simulation::RestoreErrorHeader* record = nullptr;
  std::vector<std::uint16_t> list;

  // Every run starts from the generator states of a fresh process, so runs of any thread count see the same
  // series.
  explicit SimulationBench(bool storedTuples) {
    engine::engineState() = engine::EngineState{};
    engine::makeEtalons(nullptr, engine::kEtalonAmplitude, engine::kEtalonCount, engine::kEtalonLength,
                        etalons);
    for (std::uint16_t i = 1; i <= engine::kEtalonCount; ++i) list.push_back(i);
    series = engine::getCutOffSeriesHeader(nullptr, engine::kEtalonCount, engine::kEtalonLength, kTmin, kTmax,
                                           kSeriesLength, nullptr);
    if (storedTuples) {
      const std::int32_t first[] = {3, 5, 7}, second[] = {2, 9, 14}, third[] = {11, 4, 18};
      const std::int32_t* rows[] = {first, second, third};
      const std::int32_t lengths[] = {3, 3, 3};
      engine::addSomeSelectedSubsetToSeriesHeader(nullptr, lengths, rows, 3, 3, 3, 1, 4, 1, series);
    }
    record = simulation::getRestErrHeader(nullptr, 25, 29, 100, nullptr);
    simulation::initRestErrHeader(nullptr, 25, 6, 1, 29, 0, 5, 100, record);
  }
  ~SimulationBench() {
    simulation::freeRestErrHeader(nullptr, record);
    engine::freeSeriesHeader(nullptr, series);
    for (auto& etalon : etalons) platform::release(etalon.lpData);
  }
  SimulationBench(const SimulationBench&) = delete;
  SimulationBench& operator=(const SimulationBench&) = delete;

  int run(std::uint16_t seriesType, std::uint16_t task, std::uint16_t level, unsigned threads) {
    simulation::SimulationInputs inputs;
    inputs.threads = threads;
    return simulation::statCutoffQuarnel(nullptr, record, engine::kEtalonCount, etalons,
                                         static_cast<std::uint16_t>(list.size()), list.data(), seriesType,
                                         task, level, level, series, inputs);
  }
};

// What the thread count must not change, part by part in the order the label names them.
constexpr std::array<const char*, 5> kPartNames{"restoring", "detection", "recognition", "states",
                                                "detected"};
using RunOutcome = std::array<std::vector<std::int32_t>, kPartNames.size()>;

std::vector<std::int32_t> cellsOf(const simulation::RestoreErrorHeader& record, std::int32_t* const* matrix) {
  std::vector<std::int32_t> cells;
  for (int k = 0; k < record.wNoiseLevels; ++k)
    cells.insert(cells.end(), matrix[k], matrix[k] + record.wVariousPulses);
  return cells;
}

std::vector<std::int32_t> statesOf(const engine::GeneratorStates& s) {
  return {s.seedCutBegin, s.seedCutEnd,         s.seedPositions,   s.seedPulsesNumber,
          s.seedSubset,   s.seedSubsetMultiple, s.seedEtalonNoise, s.seedNoise};
}

std::vector<std::int32_t> detectedOf(const engine::SeriesHeader& series) {
  const simulation::DetectedView view = simulation::detectedFieldsOf(series);
  std::vector<std::int32_t> fields(view.counts.begin(), view.counts.end());
  for (const std::int16_t* array : view.arrays) fields.insert(fields.end(), array, array + view.capacity);
  return fields;
}

RunOutcome outcomeOf(const SimulationBench& bench) {
  const simulation::RestoreErrorHeader& r = *bench.record;
  return {cellsOf(r, r.lpErrors), cellsOf(r, r.lpDetectionErrors), cellsOf(r, r.lpRecognitionErrors),
          statesOf(engine::engineState().seeds), detectedOf(*bench.series)};
}

// The label of a many-thread run against the one-thread run.
std::string comparison(const RunOutcome& one, const RunOutcome& many) {
  std::string differing;
  for (std::size_t i = 0; i < kPartNames.size(); ++i) {
    if (one[i] != many[i]) differing += std::string(differing.empty() ? "" : ", ") + kPartNames[i];
  }
  return differing.empty() ? "records identical" : "records differ: " + differing;
}

// The part VELMARIC_PLANT_DIFFERENCE names, or none; a name that is no part stops the program, which would
// otherwise seem to show that a planted difference goes unseen.
const char* plantedPart() {
  static const char* const part = [] {
    const char* name = std::getenv("VELMARIC_PLANT_DIFFERENCE");
    if (name == nullptr || *name == '\0') return static_cast<const char*>(nullptr);
    for (const char* known : kPartNames) {
      if (std::strcmp(name, known) == 0) return known;
    }
    std::fprintf(stderr,
                 "VELMARIC_PLANT_DIFFERENCE takes restoring, detection, recognition, states or detected\n");
    std::exit(1);
  }();
  return part;
}

// Read before the first run, so that a wrong name stops the program at once.
[[maybe_unused]] const char* const plantedAtStart = plantedPart();

void plantDifference(RunOutcome& outcome) {
  for (std::size_t i = 0; i < kPartNames.size(); ++i) {
    if (plantedPart() == kPartNames[i] && !outcome[i].empty()) ++outcome[i].front();
  }
}

// The one-thread outcome of each simulation, kept for its many-thread run.
std::map<std::string, RunOutcome>& oneThreadOutcomes() {
  static std::map<std::string, RunOutcome> outcomes;
  return outcomes;
}

void countRun(benchmark::State& state, const SimulationBench& bench, const std::string& family,
              unsigned threads) {
  state.counters["complete"] = bench.record->ifComplete;
  state.counters["cores"] = std::thread::hardware_concurrency();
  RunOutcome outcome = outcomeOf(bench);
  if (threads == 1) {
    oneThreadOutcomes()[family] = std::move(outcome);
    return;
  }
  const auto one = oneThreadOutcomes().find(family);
  if (one == oneThreadOutcomes().end()) {
    state.SetLabel("no one-thread run to compare with");
    return;
  }
  plantDifference(outcome);
  state.SetLabel(comparison(one->second, outcome));
}

void BM_simulationTupleRecognitionDefaultGrid(benchmark::State& state) {
  SimulationBench bench(true);
  const auto threads = static_cast<unsigned>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(bench.run(40, 40, 100, threads));
  countRun(state, bench, "tuple recognition", threads);
}

void BM_simulationJointDetectionDefaultGrid(benchmark::State& state) {
  SimulationBench bench(false);
  const auto threads = static_cast<unsigned>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(bench.run(2, 4, 50, threads));
  countRun(state, bench, "joint detection", threads);
}

// Wall time of one run each on one thread and on all, with the CPU time of the whole process.
void timedOnceOnOneAndAllThreads(benchmark::internal::Benchmark* b) {
  b->ArgName("threads")
      ->Arg(1)
      ->Arg(0)
      ->Unit(benchmark::kSecond)
      ->Iterations(1)
      ->UseRealTime()
      ->MeasureProcessCPUTime();
}

}  // namespace

BENCHMARK(BM_simulationTupleRecognitionDefaultGrid)->Apply(timedOnceOnOneAndAllThreads);
BENCHMARK(BM_simulationJointDetectionDefaultGrid)->Apply(timedOnceOnOneAndAllThreads);
