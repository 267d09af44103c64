#include "simulation/simulation_driver.h"

#include <algorithm>

#include "engine/chains_header.h"
#include "engine/engine_state.h"
#include "engine/searches.h"
#include "engine/series_generation.h"
#include "engine/series_limits.h"
#include "engine/tuple_searches.h"
#include "platform/allocation.h"
#include "platform/message_box.h"
#include "simulation/error_measures.h"
#include "simulation/etalon_rotation.h"
#include "simulation/restore_error.h"
#include "simulation/simulation_grid.h"

namespace simulation {
namespace {

constexpr const char* kChainsCaption = " About ChainsHeader ";
constexpr const char* kSubsetCaption = " About selectedSubset ";
constexpr std::uint16_t kPretenders = 10;

// Everything one run reads, gathered once.
struct Run {
  platform::Window* owner;
  RestoreErrorHeader& record;
  std::uint16_t a;
  engine::PulseHeader* etalons;
  std::uint16_t n;
  const std::uint16_t* list;
  std::uint16_t seriesType;
  std::uint16_t task;
  std::uint16_t createLevel;
  std::uint16_t processLevel;
  std::int16_t amplitude;
  std::uint16_t proceeding;
  std::uint16_t* noise;
  CalendarClock clock;
  engine::DebugRepeat& debugRepeat;
  // The series' constants, taken once the grid has passed its checks.
  std::uint32_t N = 0;
  std::uint16_t Tmin = 0;
  std::uint16_t Tmax = 0;
  std::uint16_t L = 0;
  std::uint16_t pulses = 0;  // most pulses of a series, the width of the per-pulse work
  bool countToBeFound = false;
};

// The work memory of one run: obtained at its start, given back at its end, never per repeat.
struct RunWork {
  engine::ChainsHeader* chains = nullptr;
  std::uint16_t* etalonNumbers = nullptr;  // lpEtalonNumbersList: the digits, then the sequence
  std::int32_t** storedRows = nullptr;     // tuple recognition: a row per stored tuple
  std::int32_t* tupleCopies = nullptr;     // the pattern tuple as the run found it, the stored lengths, rows
  std::uint16_t savedSize = 0;
  std::uint16_t storedCount = 0;

  EtalonDigits digits(std::uint16_t pulses) const { return {etalonNumbers, etalonNumbers + pulses}; }
  const std::int32_t* savedTuple() const { return tupleCopies; }
  const std::int32_t* storedLengths() const { return tupleCopies + savedSize; }

  void release(platform::Window* owner) {
    engine::freeChainsHeader(owner, chains);
    platform::release(etalonNumbers);
    platform::release(storedRows);
    platform::release(tupleCopies);
    *this = {};
  }
};

std::time_t now(const Run& run) {
  return run.clock != nullptr ? run.clock() : std::time(nullptr);
}

bool fail(const Run& run, const char* text, const char* caption) {
  platform::messageBox(run.owner, text, caption, platform::kMessageOk);
  return false;
}

// A series type whose count is to be found makes the searches look for the count; 40 does so only for the
// tuple tasks, which it belongs to.
bool findsCount(std::uint16_t seriesType, std::uint16_t task) {
  return seriesType == 4 || seriesType == 8 || (seriesType == 40 && (task == 36 || task == 40));
}

void takeConstants(Run& run, const engine::SeriesHeader& series) {
  run.N = series.dwSeriesSize;
  run.Tmin = series.wMinInterval;
  run.Tmax = series.wMaxInterval;
  run.L = run.etalons[run.list[0] - 1].wSize;
  // Sized for the series as the maker will size it, which the caller's sizing normally already matches.
  run.pulses =
      std::max(series.wMaxPulses, engine::pulseCountLimits(run.L, run.Tmin, run.Tmax, run.N).wMaxPulses);
  run.countToBeFound = findsCount(run.seriesType, run.task);
}

bool makeChains(const Run& run, RunWork& work) {
  work.chains = engine::getChainsHeader(run.owner, kPretenders, run.pulses, nullptr);
  if (work.chains == nullptr) return fail(run, "Error getChainsHeader!", kChainsCaption);
  if (engine::addToChainsHeader(run.owner, run.seriesType, run.task, run.createLevel, run.processLevel,
                                work.chains) == 0) {
    return fail(run, "Error addToChainsHeader!", kChainsCaption);
  }
  return true;
}

bool makeEtalonNumbers(const Run& run, RunWork& work) {
  work.etalonNumbers = platform::allocateArray<std::uint16_t>(std::size_t{2} * run.pulses);
  if (work.etalonNumbers == nullptr)
    return fail(run, "Ошибка lpEtalonNumbersList!", " About statCutoffQuarnel ");
  std::fill_n(work.etalonNumbers, std::size_t{2} * run.pulses, std::uint16_t{1});
  return true;
}

// Copies the pattern tuple, which the run changes and puts back, and for tuple recognition every stored
// tuple, each at most as long as its row holds.
bool copyTuples(const Run& run, const engine::SeriesHeader& series, RunWork& work) {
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

bool prepare(Run& run, const engine::SeriesHeader& series, RunWork& work) {
  takeConstants(run, series);
  if (!makeChains(run, work)) return false;
  if (addInitRestErrHeader(run.owner, run.seriesType, run.task, run.createLevel, run.processLevel,
                           &run.record) == 0) {
    return fail(run, "Ошибка addInitRestErrHeader!", " About RestoreErrorHeader ");
  }
  return makeEtalonNumbers(run, work) && copyTuples(run, series, work);
}

// Makes stored tuple number e (1-based) the series' pattern tuple, as far as the series can hold it.
void useStoredTuple(const Run& run, const RunWork& work, engine::SeriesHeader& series, std::uint16_t e) {
  engine::addSelectedSubsetToSeriesHeader(run.owner, work.storedRows[e - 1],
                                          static_cast<std::uint16_t>(work.storedLengths()[e - 1]),
                                          series.wSubsetEmployment, series.wSubsetInitPosition, &series);
}

// Recognition makes its series of single etalons without the tuple; tuple recognition starts at tuple 1.
void startPatternTuple(const Run& run, const RunWork& work, engine::SeriesHeader& series) {
  if (run.task == 1 || run.task == 2) series.wSelectedSubsetSize = 0;
  if (recognisesStoredTuples(run.task)) useStoredTuple(run, work, series, 1);
}

// The task's search over the series. Returns the recognised tuple number for tuple recognition (0 for the
// other tasks).
std::int32_t search(const Run& run, const RunWork& work, engine::SeriesHeader* series) {
  const engine::PulseHeader* etalons = run.etalons;
  engine::ChainsHeader* chains = work.chains;
  const std::uint16_t Tmin = run.Tmin, Tmax = run.Tmax, level = run.processLevel;
  const bool find = run.countToBeFound;
  switch (run.task) {
    case 8:
      return 0;
    case 2:
      if (find) {
        engine::recognizeEtalonUnknownCount(run.owner, etalons, run.n, run.list, Tmin, Tmax, level, chains,
                                            series);
      } else {
        engine::recognizeEtalonKnownCount(run.owner, etalons, run.n, run.list, Tmin, Tmax, level, chains,
                                          series);
      }
      return 0;
    case 36:
      if (find) {
        engine::TuplesDetection(run.owner, etalons, work.savedSize, work.savedTuple(), run.proceeding, Tmin,
                                Tmax, level, chains, series, run.debugRepeat);
      } else {
        engine::getTuplesEstKnownCount(run.owner, etalons, work.savedSize, work.savedTuple(), run.proceeding,
                                       Tmin, Tmax, level, chains, series);
      }
      return 0;
    case 40:
      if (find) {
        return engine::recognizeTupleUnknownCount(run.owner, etalons, work.storedLengths(), work.storedRows,
                                                  work.storedCount, run.proceeding, Tmin, Tmax, level, chains,
                                                  series, run.debugRepeat);
      }
      return engine::recognizeTupleKnownCount(run.owner, etalons, work.storedLengths(), work.storedRows,
                                              work.storedCount, run.proceeding, Tmin, Tmax, level, chains,
                                              series);
    default:
      (find ? engine::getPulseEstUnknownCount : engine::getPulseEstKnownCount)(
          run.owner, etalons, run.n, run.list, Tmin, Tmax, level, chains, series);
      return 0;
  }
}

// The sums of one grid point over its repeats.
struct GridPointSums {
  std::int64_t restoring = 0;  // SG
  std::int64_t detection = 0;  // SI
  std::int32_t misrecognised = 0;
};

// One repeat: make, noise, search, measure. False when the series could not be made or the search lacked
// work memory; each has shown its own message, and the repeat is not measured.
bool runRepeat(const Run& run, const RunWork& work, engine::SeriesHeader*& series, std::uint16_t C,
               std::int16_t D, std::uint16_t tuple, GridPointSums& sums) {
  std::uint16_t* sequence = work.digits(run.pulses).sequence;
  if (!engine::getCutOffSeries(run.owner, run.a, run.etalons, run.L, run.Tmin, run.Tmax, run.N, C, sequence,
                               run.amplitude, run.createLevel, series)) {
    return false;
  }
  engine::addNoiseToSeries(run.owner, D, run.amplitude, series, *run.noise);
  // A search reports a lack of work memory only in its message and a result that can also mean "nothing
  // found", so the allocation helper's failure count tells the two apart.
  const std::uint64_t failures = platform::failedAllocations();
  const std::int32_t recognised = search(run, work, series);
  if (platform::failedAllocations() != failures) return false;
  sums.restoring += getSeriesRestoreError(run.owner, series);
  sums.detection += detectionTerm(squaredStartErrors(*series, work.chains->wSeekingPulsesQuantity, C), C);
  if (recognisesStoredTuples(run.task) && recognised != tuple) ++sums.misrecognised;
  return true;
}

bool runGridPoint(const Run& run, const RunWork& work, engine::SeriesHeader*& series, std::uint16_t k,
                  std::uint16_t j) {
  const auto C = static_cast<std::uint16_t>(run.record.wPulseValues[j]);
  const std::int16_t D = run.record.lpNoiseLevels[k];
  const std::uint32_t R = run.record.repeats;
  EtalonRotation rotation(run.task, run.n, run.list, work.storedCount, work.digits(run.pulses));
  rotation.start(R, C);
  startPatternTuple(run, work, *series);
  GridPointSums sums;
  for (std::uint32_t l = 0; l < R; ++l) {
    if (rotation.advance(l)) useStoredTuple(run, work, *series, rotation.tuple());
    if (!runRepeat(run, work, series, C, D, rotation.tuple(), sums)) return false;
  }
  run.record.lpErrors[k][j] = restoringCell(sums.restoring, R);
  run.record.lpDetectionErrors[k][j] = detectionCell(sums.detection);
  run.record.lpRecognitionErrors[k][j] = sums.misrecognised;
  return true;
}

bool runGrid(const Run& run, const RunWork& work, engine::SeriesHeader*& series) {
  for (std::uint16_t j = 0; j < run.record.wVariousPulses; ++j) {
    for (std::uint16_t k = 0; k < run.record.wNoiseLevels; ++k) {
      if (!runGridPoint(run, work, series, k, j)) return false;
    }
  }
  return true;
}

}  // namespace

SimulationTimes& simulationTimes() {
  static SimulationTimes times;
  return times;
}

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
  Run run{owner,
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
          inputs.clock,
          debugRepeat};
  RunWork work;
  if (!prepare(run, *series, work)) {
    work.release(owner);
    return 0;
  }
  SimulationTimes& times = simulationTimes();
  times.simStartTime = times.simEndTime = now(run);
  const bool complete = runGrid(run, work, series);
  times.simEndTime = now(run);
  if (series != nullptr) {
    engine::addSelectedSubsetToSeriesHeader(owner, work.savedTuple(), work.savedSize,
                                            series->wSubsetEmployment, series->wSubsetInitPosition, series);
  }
  if (complete) record->ifComplete = 1;
  work.release(owner);
  return complete ? 1 : 0;
}

}  // namespace simulation
