/*
 * Builds the engine's etalon, series and chain records from a Problem, runs one of ten searches on
 * them under a chosen kept-part search, and flattens what the search wrote into integers. run does
 * this once, and milliseconds times repeated runs on one set of records. Records owns the series
 * and chain headers and frees them on destruction, but borrows the problem's sample and tuple
 * storage, so the problem must outlive it. Both entry points hold a KeptPartSearchScope for the
 * whole call, made before the records.
 */
#include "reference/search_runs.h"

#include <algorithm>
#include <array>
#include <chrono>

#include "engine/chains_header.h"
#include "engine/debug_repeat.h"
#include "engine/search/start_windows.h"
#include "engine/searches.h"
#include "engine/series_header.h"
#include "engine/tuple_searches.h"

namespace search_runs {
namespace {

using namespace engine;

// The records and candidates of a run, made from the problem and freed with it.
class Records {
 public:
  // Slots past the given etalons reuse the last one: with two etalons, slot 0 takes etalon 0, and
  // every later slot takes etalon 1 while still being numbered e + 1. problem.etalons must not be
  // empty, since size() - 1 would wrap.
  explicit Records(const Problem& problem) : problem_(problem) {
    for (std::size_t e = 0; e < etalons_.size(); ++e) {
      const std::vector<std::int16_t>& samples = problem.etalons[std::min(e, problem.etalons.size() - 1)];
      etalons_[e].wMaxSize = etalons_[e].wSize = static_cast<std::uint16_t>(samples.size());
      etalons_[e].wNumber = static_cast<std::uint16_t>(e + 1);
      // The record points into the problem's own vector rather than a copy, so those samples must
      // stay alive and unmoved while the records exist.
      etalons_[e].lpData = const_cast<std::int16_t*>(samples.data());
    }
    const auto N = static_cast<std::uint32_t>(problem.x.size());
    // The series header is sized for the series spacing (seriesTmin, seriesTmax), not the Tmin and
    // Tmax later given to the searches.
    series_ = getCutOffSeriesHeader(nullptr, kEtalonCount, problem.L, problem.seriesTmin, problem.seriesTmax,
                                    N, nullptr);
    series_->wImpulseSize = problem.L;
    // All N observed samples are copied, so the header's noisy-data buffer must hold at least N
    // values.
    std::copy(problem.x.begin(), problem.x.end(), series_->lpNoisyData);
    // The stored pulse count is clipped to what the header allocated, and every per-pulse array
    // below is filled only up to that count.
    series_->wImpulseQuantity = std::min(problem.pulses, series_->wMaxPulsesAlloc);
    for (std::int32_t r = 0; r < series_->wImpulseQuantity; ++r) {
      // Each pulse window comes from computedWindow with the series spacing, and its bounds are
      // narrowed to int16 when stored.
      const search::StartWindow w = search::computedWindow(N, problem.L, problem.seriesTmin,
                                                           problem.seriesTmax, series_->wImpulseQuantity, r);
      series_->lpMinPositions[r] = static_cast<std::int16_t>(w.lo);
      series_->lpMaxPositions[r] = static_cast<std::int16_t>(w.hi);
    }
    // Chain rows are sized for the larger of the series' pulse maximum and the stored pulse count.
    chains_ = getChainsHeader(nullptr, 10, std::max(series_->wMaxPulses, series_->wImpulseQuantity), nullptr);
    for (const std::vector<std::int32_t>& tuple : problem.tuples) {
      lengths_.push_back(static_cast<std::int32_t>(tuple.size()));
      // rows_ keeps pointers into problem.tuples, and lengths_ keeps the matching sizes at the
      // same index.
      rows_.push_back(tuple.data());
    }
  }
  ~Records() {
    freeChainsHeader(nullptr, chains_);
    freeSeriesHeader(nullptr, series_);
  }
  // Copying is disabled because two copies would free the same headers twice.
  Records(const Records&) = delete;
  Records& operator=(const Records&) = delete;

  // The single-tuple searches get only the first tuple and its length, while the recognize-tuple
  // searches get all T rows. With no tuples, tuple is null and a is 0.
  std::int32_t run(Search search) {
    const Problem& p = problem_;
    const auto count = static_cast<std::uint16_t>(p.list.size());
    const std::int32_t* tuple = rows_.empty() ? nullptr : rows_[0];
    const auto a = static_cast<std::uint32_t>(rows_.empty() ? 0 : lengths_[0]);
    const auto T = static_cast<std::uint32_t>(rows_.size());
    const PulseHeader* e = etalons_.data();
    switch (search) {
      case Search::kPulseEstKnownCount:
        return getPulseEstKnownCount(nullptr, e, count, p.list.data(), p.Tmin, p.Tmax, p.level, chains_,
                                     series_);
      case Search::kTuplesEstKnownCount:
        return getTuplesEstKnownCount(nullptr, e, a, tuple, p.proceedingMode, p.Tmin, p.Tmax, p.level,
                                      chains_, series_);
      case Search::kTuplesEstEachCount:
        return getTuplesEstEachCount(nullptr, e, a, tuple, p.proceedingMode, p.Tmin, p.Tmax, p.level, chains_,
                                     series_);
      case Search::kPulseEstUnknownCount:
        return getPulseEstUnknownCount(nullptr, e, count, p.list.data(), p.Tmin, p.Tmax, p.level, chains_,
                                       series_);
      case Search::kRecognizeEtalonKnownCount:
        return recognizeEtalonKnownCount(nullptr, e, count, p.list.data(), p.Tmin, p.Tmax, p.level, chains_,
                                         series_);
      case Search::kRecognizeEtalonUnknownCount:
        return recognizeEtalonUnknownCount(nullptr, e, count, p.list.data(), p.Tmin, p.Tmax, p.level, chains_,
                                           series_);
      case Search::kTuplesDetection:
        // debugRepeat_ belongs to the records, so whatever it holds carries over between runs on
        // the same records.
        return TuplesDetection(nullptr, e, a, tuple, p.proceedingMode, p.Tmin, p.Tmax, p.level, chains_,
                               series_, debugRepeat_);
      case Search::kRecognizeTupleKnownCount:
        return recognizeTupleKnownCount(nullptr, e, lengths_.data(), rows_.data(), T, p.proceedingMode,
                                        p.Tmin, p.Tmax, p.level, chains_, series_);
      case Search::kRecognizeTupleUnknownCount:
        return recognizeTupleUnknownCount(nullptr, e, lengths_.data(), rows_.data(), T, p.proceedingMode,
                                          p.Tmin, p.Tmax, p.level, chains_, series_, debugRepeat_);
      case Search::kRecognizeTupleEachCount:
        return recognizeTupleEachCount(nullptr, e, lengths_.data(), rows_.data(), T, p.proceedingMode, p.Tmin,
                                       p.Tmax, p.level, chains_, series_);
    }
    // This is reached only for a value outside the enum, and it returns 0.
    return 0;
  }

  // Every field a search may write, in a fixed order.
  std::vector<std::int32_t> fields() const {
    // The layout starts with three chain counts. Then, for each chain row, come its distance, its
    // pulse count and four arrays of wMaxPulses values each. For example, wMaxSize 2 and
    // wMaxPulses 3 give 3 + 2 × (2 + 12) = 31 values so far.
    std::vector<std::int32_t> out{chains_->wPretenders, chains_->wQuanPulses,
                                  chains_->wSeekingPulsesQuantity};
    for (int i = 0; i < chains_->wMaxSize; ++i) {
      out.push_back(chains_->distance[i]);
      out.push_back(chains_->pulsesQuantity[i]);
      for (std::int16_t** rows :
           {chains_->pulsesList, chains_->positionsList, chains_->beginsList, chains_->endsList}) {
        out.insert(out.end(), rows[i], rows[i] + chains_->wMaxPulses);
      }
    }
    // Next come three series counts and up to six arrays of wMaxPulsesAlloc values each. A null
    // array is left out, so the length depends on which arrays the header has.
    const int u = series_->wMaxPulsesAlloc;
    out.push_back(series_->wEstQuantity);
    out.push_back(series_->wTuplesQuantity);
    out.push_back(series_->wRecognizedSubset);
    for (const std::int16_t* array :
         {series_->lpEstPositions, series_->lpEstEtalonNumbers, series_->lpEstBegins, series_->lpEstEnds,
          series_->lpTupleFirst, series_->lpTupleLast}) {
      if (array != nullptr) out.insert(out.end(), array, array + u);
    }
    return out;
  }

 private:
  const Problem& problem_;
  std::array<PulseHeader, kEtalonCount> etalons_{};
  SeriesHeader* series_ = nullptr;
  ChainsHeader* chains_ = nullptr;
  std::vector<std::int32_t> lengths_;
  std::vector<const std::int32_t*> rows_;
  DebugRepeat debugRepeat_;
};

}  // namespace

Outcome run(Search search, const Problem& problem, const engine::search::KeptPartSearch& parts) {
  // The scope makes `parts` the kept-part search for every engine call made before it ends.
  const engine::search::KeptPartSearchScope scope(parts);
  Records records(problem);
  Outcome outcome;
  outcome.result = records.run(search);
  outcome.fields = records.fields();
  return outcome;
}

// The records are made once, so later runs work on records that earlier runs already wrote to.
// rounds below 1 return 0, and repeats is expected to be positive because it divides the round's
// time.
double milliseconds(Search search, const Problem& problem, int rounds, int repeats,
                    const engine::search::KeptPartSearch& parts) {
  const engine::search::KeptPartSearchScope scope(parts);
  Records records(problem);
  double fastest = 0;
  for (int round = 0; round < rounds; ++round) {
    const auto begin = std::chrono::steady_clock::now();
    for (int i = 0; i < repeats; ++i) records.run(search);
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - begin;
    const double each = spent.count() / repeats;
    // Only the fastest round counts: rounds of 1.2, 0.9 and 1.0 ms per run give 0.9.
    if (round == 0 || each < fastest) fastest = each;
  }
  return fastest;
}

}  // namespace search_runs
