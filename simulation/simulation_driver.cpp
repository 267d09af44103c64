#include "simulation/simulation_driver.h"

#include <algorithm>
#include <optional>

#include <thread>

#include "engine/chains_header.h"
#include "engine/engine_state.h"
#include "engine/kinds.h"
#include "engine/search_table.h"
#include "engine/series_limits.h"
#include "platform/allocation.h"
#include "platform/message_box.h"
#include "simulation/error_measures.h"
#include "simulation/etalon_rotation.h"
#include "simulation/parallel_repeats.h"
#include "simulation/simulation_grid.h"
#include "simulation/simulation_run.h"

namespace simulation {
namespace {

constexpr const char* kChainsCaption = " About ChainsHeader ";
constexpr const char* kSubsetCaption = " About selectedSubset ";

// Past this, more threads only cost memory.
constexpr unsigned kMostThreads = 64;

unsigned searchingThreads(unsigned asked) {
  const unsigned threads = asked != 0 ? asked : std::thread::hardware_concurrency();
  return std::clamp(threads, 1u, kMostThreads);
}

std::time_t now(const RunInputs& run) {
  return run.clock != nullptr ? run.clock() : std::time(nullptr);
}

bool fail(const RunInputs& run, const char* text, const char* caption) {
  platform::messageBox(run.owner, text, caption, platform::kMessageOk);
  return false;
}

void takeConstants(RunInputs& run, const engine::SeriesHeader& series) {
  run.N = series.dwSeriesSize;
  run.Tmin = series.wMinInterval;
  run.Tmax = series.wMaxInterval;
  run.L = run.etalons[run.list[0] - 1].wSize;
  // Sized for the series as the maker will size it, which the caller's sizing normally already matches.
  run.pulses =
      std::max(series.wMaxPulses, engine::pulseCountLimits(run.L, run.Tmin, run.Tmax, run.N).wMaxPulses);
  run.search = engine::chooseSearch(run.task, run.seriesType);
}

bool makeChains(const RunInputs& run, RunMemory& work) {
  work.chains = engine::getChainsHeader(run.owner, kPretenders, run.pulses, nullptr);
  if (work.chains == nullptr) return fail(run, "Error getChainsHeader!", kChainsCaption);
  if (engine::addToChainsHeader(run.owner, run.seriesType, run.task, run.createLevel, run.processLevel,
                                work.chains) == 0) {
    return fail(run, "Error addToChainsHeader!", kChainsCaption);
  }
  return true;
}

bool makeEtalonNumbers(const RunInputs& run, RunMemory& work) {
  work.etalonNumbers = platform::allocateArray<std::uint16_t>(std::size_t{2} * run.pulses);
  if (work.etalonNumbers == nullptr)
    return fail(run, "Ошибка lpEtalonNumbersList!", " About statCutoffQuarnel ");
  std::fill_n(work.etalonNumbers, std::size_t{2} * run.pulses, std::uint16_t{1});
  return true;
}

// Copies the pattern tuple, which the run changes and puts back, and for tuple recognition every stored
// tuple, each at most as long as its row holds.
bool copyTuples(const RunInputs& run, const engine::SeriesHeader& series, RunMemory& work) {
  work.savedSize = std::min(series.wSelectedSubsetSize, series.wMaxPulsesAlloc);
  const bool stored = recognisesStoredTuples(run.task);
  work.storedCount = stored ? series.wSubsetsQuantity : 0;
  std::int32_t longest = 0;
  for (std::uint16_t i = 0; i < work.storedCount; ++i)
    longest = std::max<std::int32_t>(
        longest, std::clamp<std::int32_t>(series.selectedSubsetSize[i], 0, series.wMaxSubsetSize));
  if (stored) {
    work.storedRows = platform::allocateArray<std::int32_t*>(work.storedCount);
    if (work.storedRows == nullptr) return fail(run, "Ошибка selectedSubsetList!", kSubsetCaption);
  }
  const std::size_t copies = std::size_t{work.savedSize} + work.storedCount * (std::size_t{1} + longest);
  work.tupleCopies = platform::allocateArray<std::int32_t>(copies);
  if (work.tupleCopies == nullptr) return fail(run, "Ошибка selectedSubset!", kSubsetCaption);
  std::copy_n(series.lpSelectedSubset, work.savedSize, work.tupleCopies);
  std::int32_t* lengths = work.tupleCopies + work.savedSize;
  for (std::uint16_t i = 0; i < work.storedCount; ++i) {
    lengths[i] = std::clamp<std::int32_t>(series.selectedSubsetSize[i], 0, series.wMaxSubsetSize);
    work.storedRows[i] = lengths + work.storedCount + std::size_t{i} * longest;
    std::copy_n(series.selectedSubsetList[i], lengths[i], work.storedRows[i]);
  }
  return true;
}

bool prepare(RunInputs& run, const engine::SeriesHeader& series, RunMemory& work) {
  takeConstants(run, series);
  if (!makeChains(run, work)) return false;
  if (addInitRestErrHeader(run.owner, run.seriesType, run.task, run.createLevel, run.processLevel,
                           &run.record) == 0) {
    return fail(run, "Ошибка addInitRestErrHeader!", " About RestoreErrorHeader ");
  }
  keepRunSeries(run.record, series, run.L, run.n, run.list);
  return makeEtalonNumbers(run, work) && copyTuples(run, series, work);
}

// Recognition makes its series of single etalons without the tuple; tuple recognition starts at tuple 1.
void startPatternTuple(const RunInputs& run, const RunMemory& work, engine::SeriesHeader& series) {
  if (run.task == engine::TASK_DETECTION || run.task == engine::TASK_RECOGNITION)
    series.wSelectedSubsetSize = 0;
  if (recognisesStoredTuples(run.task)) useStoredTuple(run, work, series, 1);
}

// Between batches the team is idle and the series record whole again, so nothing the caller reads there is
// being written.
void afterBatch(const RunInputs& run) {
  if (run.afterBatch) run.afterBatch();
}

// One grid point under way: its rotation and the sums of its repeats, and the cells they go to.
struct PointRepeats {
  EtalonRotation rotation;
  GridPointSums sums;
  GridPoint point;
  std::uint16_t k;
  std::uint16_t j;

  PointRepeats(const RunInputs& run, const RunMemory& work, std::uint16_t k, std::uint16_t j)
      : rotation(run.task, run.n, run.list, work.storedCount, work.digits(run.pulses)),
        point{static_cast<std::uint16_t>(run.record.wPulseValues[j]), run.record.lpNoiseLevels[k], rotation,
              sums},
        k(k),
        j(j) {}

  void writeCells(const RunInputs& run) const {
    const std::uint32_t R = run.record.repeats;
    run.record.lpErrors[k][j] = restoringCell(sums.restoring, R);
    run.record.lpDetectionErrors[k][j] = detectionCell(sums.detection);
    run.record.lpRecognitionErrors[k][j] = sums.misrecognised;
  }
};

// The grid in its order. The repeats of each point go in batches on the team while there is one and the
// debugging flag is clear (its traces are shown as tuple detection goes), otherwise one by one on the calling
// thread. Each batch is made while the team searches the one before, which may belong to the point before;
// a point's cells are written once its last batch is finished.
class GridSweep {
 public:
  GridSweep(const RunInputs& run, const RunMemory& work, engine::SeriesHeader*& series)
      : run_(run), work_(work), series_(series) {
    team_.prepare(run, *series);
  }

  bool run() {
    for (std::uint16_t j = 0; j < run_.record.wVariousPulses; ++j) {
      for (std::uint16_t k = 0; k < run_.record.wNoiseLevels; ++k) {
        PointRepeats& point = points_[next_].emplace(run_, work_, k, j);
        next_ ^= 1;
        point.rotation.start(run_.record.repeats, point.point.C);
        startPatternTuple(run_, work_, *series_);
        if (!runRepeats(point)) return false;
        if (!(team_.underWay() && underWay_ == &point)) point.writeCells(run_);
      }
    }
    return finishUnderWay();
  }

  // The chain record of the last search, as a run on the calling thread alone has it in its own; none
  // before the first search.
  const engine::ChainsHeader* lastSearchedChains() const { return lastSearched_; }

 private:
  // The team keeps the chains of a batch's last repeat in the record of the worker that searched it; once
  // the team is given up, the repeats are searched with the run's own record.
  void noteLastSearch() { lastSearched_ = team_.active() ? team_.chainsOfLastSearched() : work_.chains; }

  bool runRepeats(PointRepeats& point) {
    const std::uint32_t R = run_.record.repeats;
    for (std::uint32_t l = 0; l < R;) {
      if (team_.active() && !run_.debugRepeat.set) {
        const std::uint32_t count = std::min(team_.capacity(), R - l);
        const bool made = team_.make(run_, work_, point.point, l, count, series_);
        if (!finishUnderWay()) return false;
        if (!made) {
          const std::uint32_t done = team_.finishIncomplete(run_, work_, series_);
          if (done == 0) return false;
          noteLastSearch();
          l += done;
          afterBatch(run_);
          continue;
        }
        team_.start(run_, work_);
        underWay_ = &point;
        lastOfPoint_ = l + count == R;
        l += count;
        continue;
      }
      if (!finishUnderWay() || !runRepeat(point.point, l)) return false;
      lastSearched_ = work_.chains;
      ++l;
      afterBatch(run_);
    }
    return true;
  }

  bool runRepeat(GridPoint& point, std::uint32_t l) {
    RepeatMeasures measures;
    if (!makeRepeat(run_, work_, point, l, series_)) return false;
    const RepeatPlace place{l, point.C, point.D, point.rotation.tuple()};
    if (!searchAndMeasure(run_, work_, *work_.chains, run_.debugRepeat, *series_, place, measures))
      return false;
    point.sums.add(measures);
    return true;
  }

  // Finishes the batch under way, if any, and writes its point's cells when it was the point's last.
  bool finishUnderWay() {
    if (!team_.underWay()) return true;
    if (team_.finish(run_, work_, series_) == 0) return false;
    noteLastSearch();
    if (lastOfPoint_) underWay_->writeCells(run_);
    team_.lookWhileRecordHoldsLastSearched(series_, run_.afterBatch);
    return true;
  }

  const RunInputs& run_;
  const RunMemory& work_;
  engine::SeriesHeader*& series_;
  // Declared before the team, the points are given up after it, so that no search outlives its point.
  std::optional<PointRepeats> points_[2];  // the point under way and the one before, in turn
  ParallelRepeats team_;
  int next_ = 0;
  PointRepeats* underWay_ = nullptr;  // the point of the batch under way
  bool lastOfPoint_ = false;
  const engine::ChainsHeader* lastSearched_ = nullptr;
};

// A complete run leaves the chains of its last search where the caller asked; the count of pulses sought
// is the run's own record's, which the team keeps as a sequential run has it.
bool runGrid(const RunInputs& run, const RunMemory& work, engine::SeriesHeader*& series,
             engine::ChainsHeader* lastChains) {
  GridSweep sweep(run, work, series);
  if (!sweep.run()) return false;
  const engine::ChainsHeader* last = sweep.lastSearchedChains();
  if (lastChains != nullptr && last != nullptr && engine::copyPretenders(*last, *lastChains))
    lastChains->wSeekingPulsesQuantity = work.chains->wSeekingPulsesQuantity;
  return true;
}

}  // namespace

int statCutoffQuarnel(platform::Window* owner, RestoreErrorHeader* record, std::uint16_t etalonCount,
                      engine::PulseHeader* etalons, std::uint16_t n, const std::uint16_t* requiredList,
                      std::uint16_t seriesType, std::uint16_t task, std::uint16_t createLevel,
                      std::uint16_t processLevel, engine::SeriesHeader*& series,
                      const SimulationInputs& inputs) {
  if (record == nullptr) {
    platform::messageBox(owner, "Absence of RestoreErrorHeader!", "statCutoffQuarnel", platform::kMessageOk);
    return 0;
  }
  const GridRefusal refusal =
      simulationGridFault(*record, etalonCount, etalons, n, requiredList, seriesType, task, series);
  if (!refusal.text.empty()) {
    platform::messageBox(owner, refusal.text, refusal.caption, platform::kMessageOk);
    return 0;
  }
  std::uint16_t* noise =
      inputs.noiseState != nullptr ? inputs.noiseState : &engine::engineState().seeds.seedNoise;
  engine::DebugRepeat ownFlag;
  engine::DebugRepeat& debugRepeat = inputs.debugRepeat != nullptr ? *inputs.debugRepeat : ownFlag;
  RunInputs run{owner,
                *record,
                etalonCount,
                etalons,
                n,
                requiredList,
                seriesType,
                task,
                createLevel,
                processLevel,
                inputs.etalonAmplitude,
                inputs.subsetProceeding,
                noise,
                engine::engineState().seeds,
                inputs.clock,
                debugRepeat,
                searchingThreads(inputs.threads),
                inputs.afterBatch,
                inputs.failing};
  RunMemory work;
  if (!prepare(run, *series, work)) {
    work.release(owner);
    return 0;
  }
  SimulationTimes ownTimes;
  SimulationTimes& times = inputs.times != nullptr ? *inputs.times : ownTimes;
  times.simStartTime = times.simEndTime = now(run);
  const bool complete = runGrid(run, work, series, inputs.lastChains);
  times.simEndTime = now(run);
  if (series != nullptr) {
    engine::addSelectedSubsetToSeriesHeader(owner, work.savedTuple(), work.savedSize,
                                            series->wSubsetEmployment, series->wSubsetInitPosition, series);
    keepLastSeriesEtalon(*record, *series);
  }
  if (complete) record->ifComplete = 1;
  work.release(owner);
  return complete ? 1 : 0;
}

}  // namespace simulation
