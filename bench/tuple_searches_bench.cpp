// Timings of the tuple searches at the program's defaults: N 1200, L 20, Tmin 40, Tmax 181, twenty etalons,
// possible counts 6..30, a noisy series of 18 pulses made with the first pattern tuple.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/chains_header.h"
#include "engine/etalons.h"
#include "engine/series_generation.h"
#include "engine/series_header.h"
#include "engine/tuple_searches.h"
#include "platform/allocation.h"

namespace {

// Owns everything a tuple search reads: the etalons, a series made with the first tuple, and a
// chains record sized from that series; the destructor frees all of it.
struct TupleBench {
  engine::PulseHeader etalons[engine::kEtalonCount] = {};
  engine::SeriesHeader* series = nullptr;
  engine::ChainsHeader* chains = nullptr;
  std::vector<std::vector<std::int32_t>> tuples;
  std::vector<std::int32_t> lengths;
  // Points into the vectors held by tuples, so tuples must not change once the constructor has
  // filled rows.
  std::vector<const std::int32_t*> rows;

  // tupleCount tuples of `length` members; the series is made with the first.
  TupleBench(int tupleCount, int length) {
    engine::makeEtalons(nullptr, engine::kEtalonAmplitude, engine::kEtalonCount, engine::kEtalonLength,
                        etalons);
    for (int k = 0; k < tupleCount; ++k) {
      std::vector<std::int32_t> tuple;
      // Members stay in 1..20; with k = 0 and length 3 the tuple is 1, 4, 7, and with k = 1 it is
      // 8, 11, 14.
      for (int j = 0; j < length; ++j) tuple.push_back((k * 7 + j * 3) % engine::kEtalonCount + 1);
      tuples.push_back(tuple);
    }
    for (const auto& tuple : tuples) {
      lengths.push_back(static_cast<std::int32_t>(tuple.size()));
      rows.push_back(tuple.data());
    }
    // Etalon count 20, etalon length 20, Tmin 40, Tmax 181 and N 1200, the same order the other
    // benches pass as named constants.
    series = engine::getCutOffSeriesHeader(nullptr, 20, 20, 40, 181, 1200, nullptr);
    engine::addSelectedSubsetToSeriesHeader(nullptr, tuples[0].data(), static_cast<std::uint16_t>(length), 4,
                                            1, series);
    // Thirty entries, more than the 18 pulses asked for below.
    std::vector<std::uint16_t> sequence(30, 1);
    engine::getCutOffSeries(nullptr, 20, etalons, 20, 40, 181, 1200, 18, sequence.data(), 128, 100, series);
    // A fresh local seed at every construction, so each bench's noise starts from the same value.
    std::uint16_t noise = 10597;
    engine::addNoiseToSeries(nullptr, 20, 128, series, noise);
    // Made only after the series, because its size is read from the series' wMaxPulses.
    chains = engine::getChainsHeader(nullptr, 10, series->wMaxPulses, nullptr);
  }
  // Frees the records and every etalon's data that the constructor made.
  ~TupleBench() {
    engine::freeChainsHeader(nullptr, chains);
    engine::freeSeriesHeader(nullptr, series);
    for (auto& etalon : etalons) platform::release(etalon.lpData);
  }
  TupleBench(const TupleBench&) = delete;
  TupleBench& operator=(const TupleBench&) = delete;
};

// Tuple detection with one tuple of state.range(0) members.
void BM_TuplesDetection(benchmark::State& state) {
  TupleBench bench(1, static_cast<int>(state.range(0)));
  // One object for every iteration, passed to each call.
  engine::DebugRepeat debugRepeat;
  for (auto _ : state) {
    engine::TuplesDetection(nullptr, bench.etalons, static_cast<std::uint32_t>(bench.tuples[0].size()),
                            bench.tuples[0].data(), 1, 40, 181, 100, bench.chains, bench.series, debugRepeat);
  }
}
// Three timed iterations at each of the tuple lengths 3 and 10.
BENCHMARK(BM_TuplesDetection)->Arg(3)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);

// Tuple recognition among state.range(0) tuples of three members, in proceeding mode state.range(1).
void BM_RecognizeTupleKnownCount(benchmark::State& state) {
  TupleBench bench(static_cast<int>(state.range(0)), 3);
  const auto mode = static_cast<std::uint16_t>(state.range(1));
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine::recognizeTupleKnownCount(
        nullptr, bench.etalons, bench.lengths.data(), bench.rows.data(),
        static_cast<std::uint32_t>(bench.rows.size()), mode, 40, 181, 100, bench.chains, bench.series));
  }
}
// Tuple counts 3 and 10 in modes 1 and 2; the model in bench/arithmetic_limit.cpp counts one shift
// per tuple in mode 1 and one per member otherwise.
BENCHMARK(BM_RecognizeTupleKnownCount)
    ->Args({3, 1})
    ->Args({10, 1})
    ->Args({3, 2})
    ->Args({10, 2})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_RecognizeTupleUnknownCount(benchmark::State& state) {
  // Only the tuple count varies; the proceeding mode is fixed at 1.
  TupleBench bench(static_cast<int>(state.range(0)), 3);
  engine::DebugRepeat debugRepeat;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        engine::recognizeTupleUnknownCount(nullptr, bench.etalons, bench.lengths.data(), bench.rows.data(),
                                           static_cast<std::uint32_t>(bench.rows.size()), 1, 40, 181, 100,
                                           bench.chains, bench.series, debugRepeat));
  }
}
BENCHMARK(BM_RecognizeTupleUnknownCount)->Arg(3)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
