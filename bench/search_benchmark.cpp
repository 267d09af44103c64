// Times every search at the defaults of the program: N 1200, L 20, Tmin 40, Tmax 181 (counts 6..30), all
// twenty etalons as candidates, on a series made by the series maker with noise, at processing saved-energy
// levels 100 and 50.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/chains_header.h"
#include "engine/engine_state.h"
#include "engine/etalons.h"
#include "engine/searches.h"
#include "engine/series_generation.h"
#include "platform/allocation.h"

namespace {

constexpr std::uint32_t kSeriesLength = 1200;
constexpr std::uint16_t kTmin = 40;
constexpr std::uint16_t kTmax = 181;
constexpr std::uint16_t kPulses = 18;
constexpr std::uint16_t kMakingLevel = 75;
constexpr std::int16_t kNoiseLevel = 30;

// One series for every benchmark, made once.
struct Workbench {
  Workbench() {
    engine::makeEtalons(nullptr, engine::kEtalonAmplitude, engine::kEtalonCount, engine::kEtalonLength,
                        etalons);
    std::vector<std::uint16_t> sequence(64);
    for (std::size_t i = 0; i < sequence.size(); ++i) sequence[i] = static_cast<std::uint16_t>(i % 20 + 1);
    engine::getCutOffSeries(nullptr, engine::kEtalonCount, etalons, engine::kEtalonLength, kTmin, kTmax,
                            kSeriesLength, kPulses, sequence.data(), engine::kEtalonAmplitude, kMakingLevel,
                            series);
    engine::addNoiseToSeries(nullptr, kNoiseLevel, engine::kEtalonAmplitude, series,
                             engine::engineState().seeds.seedNoise);
    chains = engine::getChainsHeader(nullptr, 10, series->wMaxPulses, nullptr);
    for (std::uint16_t i = 0; i < engine::kEtalonCount; ++i)
      list.push_back(static_cast<std::uint16_t>(i + 1));
  }
  ~Workbench() {
    engine::freeChainsHeader(nullptr, chains);
    engine::freeSeriesHeader(nullptr, series);
    for (auto& etalon : etalons) platform::release(etalon.lpData);
  }

  engine::PulseHeader etalons[engine::kEtalonCount];
  engine::SeriesHeader* series = nullptr;
  engine::ChainsHeader* chains = nullptr;
  std::vector<std::uint16_t> list;
  std::vector<std::int32_t> tuple{3, 5, 7};
};

Workbench& workbench() {
  static Workbench bench;
  return bench;
}

std::uint16_t level(const benchmark::State& state) {
  return static_cast<std::uint16_t>(state.range(0));
}

void BM_getPulseEstKnownCount(benchmark::State& state) {
  Workbench& w = workbench();
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine::getPulseEstKnownCount(nullptr, w.etalons, 20, w.list.data(), kTmin,
                                                           kTmax, level(state), w.chains, w.series));
  }
}

void BM_getTuplesEstKnownCount(benchmark::State& state) {
  Workbench& w = workbench();
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine::getTuplesEstKnownCount(nullptr, w.etalons, 3, w.tuple.data(), 2, kTmin,
                                                            kTmax, level(state), w.chains, w.series));
  }
}

void BM_getPulseEstUnknownCount(benchmark::State& state) {
  Workbench& w = workbench();
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine::getPulseEstUnknownCount(nullptr, w.etalons, 20, w.list.data(), kTmin,
                                                             kTmax, level(state), w.chains, w.series));
  }
}

void BM_recognizeEtalonKnownCount(benchmark::State& state) {
  Workbench& w = workbench();
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine::recognizeEtalonKnownCount(nullptr, w.etalons, 20, w.list.data(), kTmin,
                                                               kTmax, level(state), w.chains, w.series));
  }
}

void BM_recognizeEtalonUnknownCount(benchmark::State& state) {
  Workbench& w = workbench();
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine::recognizeEtalonUnknownCount(nullptr, w.etalons, 20, w.list.data(), kTmin,
                                                                 kTmax, level(state), w.chains, w.series));
  }
}

// A few iterations each: the searches at level 50 take tens of milliseconds per run.
BENCHMARK(BM_getPulseEstKnownCount)->Arg(100)->Arg(50)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_getTuplesEstKnownCount)->Arg(100)->Arg(50)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_getPulseEstUnknownCount)->Arg(100)->Arg(50)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_recognizeEtalonKnownCount)->Arg(100)->Arg(50)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_recognizeEtalonUnknownCount)->Arg(100)->Arg(50)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
