// Whole statistical simulations on the default grid: pulse counts 6 to 30 by 1, 29 noise levels from 0 by 5,
// 100 repeats (72,500 series made, noised and searched), at N 1200, L 20, Tmin 40, Tmax 181 with all twenty
// etalons required: tuple recognition over 3 stored tuples on series type 40, and joint detection and
// identification on series type 2 at saved energy 50. Each run is timed once, searching on one thread, on two
// and on as many as the machine runs at once (argument 0); the records of all are the same.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <thread>
#include <vector>

#include "engine/etalons.h"
#include "engine/series_header.h"
#include "platform/allocation.h"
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

  explicit SimulationBench(bool storedTuples) {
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

void countRun(benchmark::State& state, const SimulationBench& bench) {
  state.counters["complete"] = bench.record->ifComplete;
  state.counters["cores"] = std::thread::hardware_concurrency();
}

void BM_simulationTupleRecognitionDefaultGrid(benchmark::State& state) {
  SimulationBench bench(true);
  const auto threads = static_cast<unsigned>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(bench.run(40, 40, 100, threads));
  countRun(state, bench);
}

void BM_simulationJointDetectionDefaultGrid(benchmark::State& state) {
  SimulationBench bench(false);
  const auto threads = static_cast<unsigned>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(bench.run(2, 4, 50, threads));
  countRun(state, bench);
}

// Wall time of one run each on one thread, two and all, with the CPU time of the whole process.
void timedOnceOnOneAndAllThreads(benchmark::internal::Benchmark* b) {
  b->ArgName("threads")
      ->Arg(1)
      ->Arg(2)
      ->Arg(0)
      ->Unit(benchmark::kSecond)
      ->Iterations(1)
      ->UseRealTime()
      ->MeasureProcessCPUTime();
}

}  // namespace

BENCHMARK(BM_simulationTupleRecognitionDefaultGrid)->Apply(timedOnceOnOneAndAllThreads);
BENCHMARK(BM_simulationJointDetectionDefaultGrid)->Apply(timedOnceOnOneAndAllThreads);
