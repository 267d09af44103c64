#include "simulation/simulation_run.h"

#include <algorithm>
#include <string>

#include "engine/kinds.h"
#include "engine/series_generation.h"
#include "platform/allocation.h"
#include "platform/message_box.h"
#include "platform/text_format.h"
#include "simulation/detected_fields.h"
#include "simulation/error_measures.h"
#include "simulation/restore_error.h"
#include "simulation/simulation_grid.h"

namespace simulation {
namespace {

constexpr const char* kSimulationCaption = "statCutoffQuarnel";

// The task's search over the series, with the run's own candidates: the required list, its copy of the
// pattern tuple or its copies of the stored tuples. Returns the recognised tuple number for tuple recognition
// (0 for the other tasks).
std::int32_t search(const RunInputs& run, const RunMemory& work, engine::ChainsHeader* chains,
                    engine::DebugRepeat& debugRepeat, engine::SeriesHeader* series) {
  if (run.task == engine::TASK_JOINT_ESTIMATION_8) return 0;
  const engine::CandidateTuples stored{work.storedLengths(), work.storedRows, work.storedCount};
  const engine::Candidates candidates = engine::candidatesOfForm(
      run.search, {run.n, run.list}, {work.savedSize, work.savedTuple()}, stored, run.proceeding);
  const engine::SearchInputs inputs{run.owner,        run.etalons, run.Tmin, run.Tmax,
                                    run.processLevel, chains,      series};
  return engine::runSearch(run.search, candidates, inputs, debugRepeat);
}

// A search's own message, when it gives one, names only its work array; without this the user would not learn
// that the whole run ended, nor where, and a search that keeps its lack of memory to itself would leave only
// an incomplete record behind.
void reportSearchFailure(const RunInputs& run, const RepeatPlace& place) {
  const std::string text = platform::formatted<255>(
      "Нет памяти для %s!\nмоделирование прервано: повтор %u из %u, импульсов %u, уровень шума %d\n",
      engine::searchName(run.search), static_cast<unsigned>(place.l + 1),
      static_cast<unsigned>(run.record.repeats), static_cast<unsigned>(place.C), place.D);
  platform::messageBox(run.owner, text, kSimulationCaption, platform::kMessageOk);
}

}  // namespace

void RunMemory::release(platform::Window* owner) {
  engine::freeChainsHeader(owner, chains);
  platform::release(etalonNumbers);
  platform::release(storedRows);
  platform::release(tupleCopies);
  *this = {};
}

void useStoredTuple(const RunInputs& run, const RunMemory& work, engine::SeriesHeader& series,
                    std::uint16_t e) {
  engine::addSelectedSubsetToSeriesHeader(run.owner, work.storedRows[e - 1],
                                          static_cast<std::uint16_t>(work.storedLengths()[e - 1]),
                                          series.wSubsetEmployment, series.wSubsetInitPosition, &series);
}

bool makeRepeat(const RunInputs& run, const RunMemory& work, GridPoint& point, std::uint32_t l,
                engine::SeriesHeader*& series) {
  if (point.rotation.advance(l)) useStoredTuple(run, work, *series, point.rotation.tuple());
  std::uint16_t* sequence = work.digits(run.pulses).sequence;
  const platform::ThreadAllocationFailure failing(
      run.failing.fails(FailingRepeat::Step::making, point.C, point.D, l));
  if (!engine::getCutOffSeries(run.owner, run.a, run.etalons, run.L, run.Tmin, run.Tmax, run.N, point.C,
                               sequence, run.amplitude, run.createLevel, series)) {
    return false;
  }
  engine::addNoiseToSeries(run.owner, point.D, run.amplitude, series, *run.noise);
  return true;
}

bool searchRepeat(const RunInputs& run, const RunMemory& work, engine::ChainsHeader& chains,
                  engine::DebugRepeat& debugRepeat, engine::SeriesHeader& series, const RepeatPlace& place,
                  SearchOutcome& outcome) {
  // A search reports a lack of work memory at most in its message and a result that can also mean "nothing
  // found", so the allocation helper's failure count tells the two apart; the counts of this thread, as
  // other threads may be searching meanwhile.
  const std::uint64_t failures = platform::failedAllocationsOnThisThread();
  {
    const platform::ThreadAllocationFailure failing(
        run.failing.fails(FailingRepeat::Step::search, place.C, place.D, place.l));
    outcome.recognised = search(run, work, &chains, debugRepeat, &series);
  }
  outcome.seeking = chains.wSeekingPulsesQuantity;
  if (platform::failedAllocationsOnThisThread() == failures) return true;
  reportSearchFailure(run, place);
  return false;
}

RepeatMeasures measureRepeat(const RunInputs& run, const engine::SeriesHeader& series,
                             const SearchOutcome& outcome, std::uint16_t C, std::uint16_t tuple) {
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

bool searchAndMeasure(const RunInputs& run, const RunMemory& work, engine::ChainsHeader& chains,
                      engine::DebugRepeat& debugRepeat, engine::SeriesHeader& series,
                      const RepeatPlace& place, RepeatMeasures& measures) {
  SearchOutcome outcome;
  if (!searchRepeat(run, work, chains, debugRepeat, series, place, outcome)) return false;
  measures = measureRepeat(run, series, outcome, place.C, place.tuple);
  return true;
}

}  // namespace simulation
