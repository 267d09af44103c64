// Times every search on one problem: N 1200, L 20, Tmin 40, Tmax 181 (counts 6..30), all twenty etalons as
// candidates, the tuple searches with tuples of three members, on a series of 18 pulses made by the series
// maker at saved energy 75 with noise of level 30, at processing saved-energy levels 100 and 50. Each search
// runs on the engine's kept-part search and on the literal one (reference/literal_kept_part.h); the table
// shows both times per run and their ratio. Names given on the command line keep the table to those searches.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

#include "bench/arithmetic_limit.h"
#include "engine/engine_state.h"
#include "engine/etalons.h"
#include "engine/series_generation.h"
#include "engine/series_header.h"
#include "platform/allocation.h"
#include "reference/literal_kept_part.h"
#include "reference/search_runs.h"

namespace {

constexpr std::uint32_t kSeriesLength = 1200;
constexpr std::uint16_t kTmin = 40;
constexpr std::uint16_t kTmax = 181;
constexpr std::uint16_t kPulses = 18;
constexpr std::uint16_t kMakingLevel = 75;
constexpr std::int16_t kNoiseLevel = 30;

search_runs::Problem benchmarkProblem() {
  engine::PulseHeader etalons[engine::kEtalonCount];
  engine::makeEtalons(nullptr, engine::kEtalonAmplitude, engine::kEtalonCount, engine::kEtalonLength,
                      etalons);
  std::vector<std::uint16_t> sequence(64);
  for (std::size_t i = 0; i < sequence.size(); ++i) sequence[i] = static_cast<std::uint16_t>(i % 20 + 1);
  engine::SeriesHeader* series = nullptr;
  engine::getCutOffSeries(nullptr, engine::kEtalonCount, etalons, engine::kEtalonLength, kTmin, kTmax,
                          kSeriesLength, kPulses, sequence.data(), engine::kEtalonAmplitude, kMakingLevel,
                          series);
  engine::addNoiseToSeries(nullptr, kNoiseLevel, engine::kEtalonAmplitude, series,
                           engine::engineState().seeds.seedNoise);
  search_runs::Problem problem;
  for (const engine::PulseHeader& etalon : etalons) {
    problem.etalons.emplace_back(etalon.lpData, etalon.lpData + etalon.wSize);
    platform::release(etalon.lpData);
  }
  problem.x.assign(series->lpNoisyData, series->lpNoisyData + series->dwSeriesSize);
  problem.L = series->wImpulseSize;
  problem.Tmin = problem.seriesTmin = kTmin;
  problem.Tmax = problem.seriesTmax = kTmax;
  problem.pulses = series->wImpulseQuantity;
  problem.proceedingMode = 2;
  for (std::uint16_t e = 1; e <= engine::kEtalonCount; ++e) problem.list.push_back(e);
  problem.tuples = {{3, 5, 7}, {1, 2, 4}, {8, 11, 13}};
  engine::freeSeriesHeader(nullptr, series);
  return problem;
}

bool chosen(const char* name, int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], name) == 0) return true;
  }
  return argc <= 1;
}

}  // namespace

int main(int argc, char** argv) {
  search_runs::Problem problem = benchmarkProblem();
  const arithmetic_limit::Rates rates = arithmetic_limit::measureRates();
  std::printf(
      "N %u, L %u, Tmin %u, Tmax %u; a series of %u pulses made at saved energy %u, noise level %d\n"
      "%u cores; milliseconds per run, the fastest of 5 rounds; %.4f ns a multiply-add, %.4f ns a cell\n",
      kSeriesLength, static_cast<unsigned>(problem.L), kTmin, kTmax, kPulses, kMakingLevel, kNoiseLevel,
      std::thread::hardware_concurrency(), rates.nanosecondsPerMultiplyAdd, rates.nanosecondsPerCell);
  // estimate: a model of the least the search's arithmetic takes on this core (bench/arithmetic_limit.h),
  // the counted multiply-adds and cells at the rates of two plain kernels, not a measured bound; the last
  // column, the fast search's time at level 50 over its time at level 100.
  std::printf("%-28s %5s %10s %10s %8s %8s %8s %8s\n", "search", "level", "literal", "fast", "ratio",
              "estimate", "fast/est", "50/100");
  for (int s = 0; s < search_runs::kSearchCount; ++s) {
    const auto search = static_cast<search_runs::Search>(s);
    if (!chosen(search_runs::searchName(search), argc, argv)) continue;
    const double estimate =
        arithmetic_limit::milliseconds(arithmetic_limit::leastWork(search, problem), rates);
    double atLevel100 = 0;
    for (std::uint16_t level : {100, 50}) {
      problem.level = level;
      const double literal = search_runs::milliseconds(search, problem, 5, 5, reference::kLiteralKeptParts);
      const double fast = search_runs::milliseconds(search, problem, 5, 20);
      std::printf("%-28s %5u %10.3f %10.3f %8.2f %8.3f %8.2f", search_runs::searchName(search), level,
                  literal, fast, literal / fast, estimate, fast / estimate);
      if (level == 100) {
        atLevel100 = fast;
        std::printf("\n");
      } else {
        std::printf(" %8.2f\n", fast / atLevel100);
      }
    }
  }
  return 0;
}
