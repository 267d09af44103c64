#include "simulation/simulation_run.h"

#include <algorithm>
#include <cstdio>

#include "engine/searches.h"
#include "engine/series_generation.h"
#include "engine/tuple_searches.h"
#include "platform/allocation.h"
#include "platform/message_box.h"
#include "simulation/detected_fields.h"
#include "simulation/error_measures.h"
#include "simulation/restore_error.h"
#include "simulation/simulation_grid.h"

namespace simulation {
namespace {

constexpr const char* kSimulationCaption = "statCutoffQuarnel";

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

const char* searchName(const Run& run) {
  const bool find = run.countToBeFound;
  switch (run.task) {
    case 2:
      return find ? "recognizeEtalonUnknownCount" : "recognizeEtalonKnownCount";
    case 36:
      return find ? "TuplesDetection" : "getTuplesEstKnownCount";
    case 40:
      return find ? "recognizeTupleUnknownCount" : "recognizeTupleKnownCount";
    default:
      return find ? "getPulseEstUnknownCount" : "getPulseEstKnownCount";
  }
}

// Without it a run that a silent search ended would leave only an incomplete record behind, with no word of
// why or where.
void reportSilentSearchFailure(const Run& run, const RepeatPlace& place) {
  char text[256];
  std::snprintf(
      text, sizeof text,
      "Нет памяти для %s!\nмоделирование прервано: повтор %u из %u, импульсов %u, уровень шума %d\n",
      searchName(run), static_cast<unsigned>(place.l + 1), static_cast<unsigned>(run.record.repeats),
      static_cast<unsigned>(place.C), place.D);
  platform::messageBox(run.owner, text, kSimulationCaption, platform::kMessageOk);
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
                  engine::DebugRepeat& debugRepeat, engine::SeriesHeader& series, const RepeatPlace& place,
                  SearchOutcome& outcome) {
  // A search reports a lack of work memory at most in its message and a result that can also mean "nothing
  // found", so the allocation helper's failure count tells the two apart; the counts of this thread, as
  // other threads may be searching meanwhile.
  const std::uint64_t failures = platform::failedAllocationsOnThisThread();
  const std::uint64_t boxes = platform::messageBoxesOnThisThread();
  outcome.recognised = search(run, work, &chains, debugRepeat, &series);
  outcome.seeking = chains.wSeekingPulsesQuantity;
  if (platform::failedAllocationsOnThisThread() == failures) return true;
  if (platform::messageBoxesOnThisThread() == boxes) reportSilentSearchFailure(run, place);
  return false;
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
                      engine::DebugRepeat& debugRepeat, engine::SeriesHeader& series,
                      const RepeatPlace& place, RepeatMeasures& measures) {
  SearchOutcome outcome;
  if (!searchRepeat(run, work, chains, debugRepeat, series, place, outcome)) return false;
  measures = measureRepeat(run, series, outcome, place.C, place.tuple);
  return true;
}

}  // namespace simulation
