#include "simulation/simulation_run.h"

#include <algorithm>

#include "engine/searches.h"
#include "engine/series_generation.h"
#include "engine/tuple_searches.h"
#include "platform/allocation.h"
#include "simulation/detected_fields.h"
#include "simulation/error_measures.h"
#include "simulation/restore_error.h"
#include "simulation/simulation_grid.h"

namespace simulation {
namespace {

// The task's search over the series. Returns the recognised tuple number for tuple recognition (0 for the
// other tasks).
std::int32_t search(const Run& run, const RunWork& work, engine::ChainsHeader* chains,
                    engine::DebugRepeat& debugRepeat, engine::SeriesHeader* series) {
  const engine::PulseHeader* etalons = run.etalons;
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
                                Tmax, level, chains, series, debugRepeat);
      } else {
        engine::getTuplesEstKnownCount(run.owner, etalons, work.savedSize, work.savedTuple(), run.proceeding,
                                       Tmin, Tmax, level, chains, series);
      }
      return 0;
    case 40:
      if (find) {
        return engine::recognizeTupleUnknownCount(run.owner, etalons, work.storedLengths(), work.storedRows,
                                                  work.storedCount, run.proceeding, Tmin, Tmax, level, chains,
                                                  series, debugRepeat);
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

}  // namespace

void RunWork::release(platform::Window* owner) {
  engine::freeChainsHeader(owner, chains);
  platform::release(etalonNumbers);
  platform::release(storedRows);
  platform::release(tupleCopies);
  *this = {};
}

void useStoredTuple(const Run& run, const RunWork& work, engine::SeriesHeader& series, std::uint16_t e) {
  engine::addSelectedSubsetToSeriesHeader(run.owner, work.storedRows[e - 1],
                                          static_cast<std::uint16_t>(work.storedLengths()[e - 1]),
                                          series.wSubsetEmployment, series.wSubsetInitPosition, &series);
}

bool makeRepeat(const Run& run, const RunWork& work, GridPoint& point, std::uint32_t l,
                engine::SeriesHeader*& series) {
  if (point.rotation.advance(l)) useStoredTuple(run, work, *series, point.rotation.tuple());
  std::uint16_t* sequence = work.digits(run.pulses).sequence;
  if (!engine::getCutOffSeries(run.owner, run.a, run.etalons, run.L, run.Tmin, run.Tmax, run.N, point.C,
                               sequence, run.amplitude, run.createLevel, series)) {
    return false;
  }
  engine::addNoiseToSeries(run.owner, point.D, run.amplitude, series, *run.noise);
  return true;
}

bool searchRepeat(const Run& run, const RunWork& work, engine::ChainsHeader& chains,
                  engine::DebugRepeat& debugRepeat, engine::SeriesHeader& series, SearchOutcome& outcome) {
  // A search reports a lack of work memory only in its message and a result that can also mean "nothing
  // found", so the allocation helper's failure count tells the two apart; the count of this thread, as
  // other threads may be searching meanwhile.
  const std::uint64_t failures = platform::failedAllocationsOnThisThread();
  outcome.recognised = search(run, work, &chains, debugRepeat, &series);
  outcome.seeking = chains.wSeekingPulsesQuantity;
  return platform::failedAllocationsOnThisThread() == failures;
}

RepeatMeasures measureRepeat(const Run& run, const engine::SeriesHeader& series, const SearchOutcome& outcome,
                             std::uint16_t C, std::uint16_t tuple) {
  RepeatMeasures measures;
  measures.restoring = getSeriesRestoreError(run.owner, &series);
  measures.detection = detectionTerm(squaredStartErrors(series, outcome.seeking, C), C);
  measures.misrecognised = recognisesStoredTuples(run.task) && outcome.recognised != tuple;
  return measures;
}

bool measuresReadWrittenFields(const engine::SeriesHeader& series, const SearchOutcome& outcome,
                               std::uint16_t C) {
  if (series.wEstQuantity == kUnwrittenCount || outcome.seeking == kUnwrittenCount) return false;
  const std::uint16_t restored = std::min(series.wEstQuantity, series.wMaxPulsesAlloc);
  for (const std::int16_t* entries :
       {series.lpEstEtalonNumbers, series.lpEstPositions, series.lpEstBegins, series.lpEstEnds}) {
    if (holdsUnwritten(entries, restored)) return false;
  }
  return !holdsUnwritten(series.lpEstPositions, std::min({C, outcome.seeking, series.wMaxPulsesAlloc}));
}

bool searchAndMeasure(const Run& run, const RunWork& work, engine::ChainsHeader& chains,
                      engine::DebugRepeat& debugRepeat, engine::SeriesHeader& series, std::uint16_t C,
                      std::uint16_t tuple, RepeatMeasures& measures) {
  SearchOutcome outcome;
  if (!searchRepeat(run, work, chains, debugRepeat, series, outcome)) return false;
  measures = measureRepeat(run, series, outcome, C, tuple);
  return true;
}

}  // namespace simulation
