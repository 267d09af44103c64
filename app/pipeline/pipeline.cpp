#include "app/pipeline/pipeline.h"

#include <algorithm>

#include "app/model/shell.h"
#include "app/pipeline/chain_record_width.h"
#include "app/pipeline/repaint_commands.h"
#include "app/pipeline/search_choice.h"
#include "app/pipeline/sequence_growth.h"
#include "app/pipeline/series_making.h"
#include "app/pipeline/shown_detection.h"
#include "app/settings/value_picks.h"
#include "engine/search_table.h"
#include "engine/series_generation.h"
#include "platform/message_box.h"
#include "resources/main_menu.h"

namespace app {
namespace {

bool growSequenceFor(PipelineContext& run, std::uint16_t count) {
  return growEtalonSequence(&run.window, run.document.sequences, count,
                            run.settings.series.pendingEtalonNumber);
}

// Each entry a required etalon; the generator's three low bits are dropped.
void drawEtalonSequence(SequenceRandom& random, const RequiredEtalons& required, std::uint16_t* sequence,
                        std::uint16_t count) {
  for (std::uint16_t i = 0; i < count; ++i) {
    sequence[i] = required.requiredList[(random.next() >> 3) % required.requiredCount];
  }
}

// The record is made as wide as the series just made can hold pulses. With no record afterwards no search
// runs.
bool chainRecordFits(PipelineContext& run) {
  return widenChainRecordToHold(run.window, run.settings.task, run.document.lpChainsHeader,
                                run.document.lpSeriesHeader->wMaxPulses);
}

// The tuple tasks need a selected pattern tuple (tuple recognition also reserved ones); without it the subset
// panel is shown. Returns whether the search runs; stop is set when the stage ends here.
bool tupleGuardPasses(PipelineContext& run, bool& stop) {
  const PatternTuples& tuples = run.document.patternTuples;
  const std::uint16_t task = run.settings.task.taskType;
  if (task == TASK_TUPLE_DETECTION && tuples.selectedSubsetCount == 0) {
    run.window.sendCommand(resources::IDM_SELECT_PULSES);
    stop = true;
    return false;
  }
  if (task == TASK_TUPLE_RECOGNITION) {
    if (tuples.selectedSubsetCount == 0 || tuples.reservedSubsetsCount == 0) {
      run.window.sendCommand(resources::IDM_SELECT_PULSES);
    }
    return tuples.selectedSubsetCount != 0;
  }
  return true;
}

// A box's loop paints: what the command and the stages so far changed is repainted before one opens.
void repaintChangesSoFar(PipelineContext& run) {
  app::repaintChangesSoFar(run.repaintChanges, run.window);
}

// The same, and the graph area whole: the records the view on show reads have changed, or a failure may
// have changed them.
void repaintRecordsAndChanges(PipelineContext& run) {
  redrawGraph(run.frame, run.window, true);
  repaintChangesSoFar(run);
}

void runCurrentSearch(PipelineContext& run) {
  Settings& s = run.settings;
  Document& doc = run.document;
  const engine::Search search = engine::chooseSearch(s.task.taskType, s.task.seriesType);
  const engine::Candidates candidates =
      candidatesFor(search, doc.required, doc.patternTuples, s.patternTuple.subsetProceeding);
  const engine::SearchInputs inputs{&run.window,       doc.etalons.data(),          s.series.wTmin,
                                    s.series.wTmax,    s.series.savedEnergyProcess, doc.lpChainsHeader,
                                    doc.lpSeriesHeader};
  engine::runSearch(search, candidates, inputs, s.view.debugRepeat);
}

}  // namespace

void processNext(PipelineContext& run) {
  Settings& s = run.settings;
  const RequiredEtalons& required = run.document.required;
  if (required.requiredList == nullptr || required.requiredCount == 0) {
    repaintChangesSoFar(run);
    platform::messageBox(&run.window, kNoRequiredEtalons, kInfoCaption, platform::kMessageOk);
    return;
  }
  s.task.taskType = effectiveTask(s.task.selectedTask, s.task.seriesType);
  s.pulses.seriesPulses = s.pulses.requestedPulses;
  s.pulses.maxPulses = possiblePulseCounts(s.series.requestedSeriesLength, s.series.wTmin, s.series.wTmax,
                                           engine::SmallestPulseCount::kAsDivided)
                           .wMaxPulses;
  if (!growSequenceFor(run, s.pulses.maxPulses)) return;
  drawEtalonSequence(s.sequenceRandom, required, run.document.sequences.etalonSequence, s.pulses.maxPulses);
  recompute(run);
}

void recompute(PipelineContext& run) {
  Settings& s = run.settings;
  PulseCounts& c = s.pulses;
  takePulseLimits(s.series, c);
  c.seriesPulses = pulseCountInLimits(c.requestedPulses, c.minPulses, c.maxPulses);
  applyRequestedParameters(s.series);
  if (s.task.taskType == TASK_DETECTION || s.task.taskType == TASK_RECOGNITION) {
    if (!growSequenceFor(run, c.maxPulses)) return;
    std::uint16_t* sequence = run.document.sequences.etalonSequence;
    std::fill(sequence, sequence + c.maxPulses, sequence[0]);
  }
  makeSeries(run);
}

void makeSeries(PipelineContext& run) {
  Settings& s = run.settings;
  SeriesParameters& p = s.series;
  PulseCounts& c = s.pulses;
  p.seriesLength = p.requestedSeriesLength;
  // The makers take no count of 0; the engine's own smallest count is 1.
  c.seriesPulses =
      std::max<std::uint16_t>(pulseCountInLimits(c.requestedPulses, c.minPulses, c.maxPulses), 1);
  p.noiseLevel = p.requestedNoiseLevel;
  // The values lists mark the applied values, and the makers may refuse with a box.
  repaintChangesSoFar(run);
  // The makers read one sequence entry for every pulse the series can hold.
  const std::uint16_t entries =
      possiblePulseCounts(p.seriesLength, p.wTmin, p.wTmax, engine::SmallestPulseCount::kAtLeastOne)
          .wMaxPulses;
  if (!growSequenceFor(run, entries)) return;
  if (!makeCurrentSeries(run.window, s, run.document)) {
    repaintRecordsAndChanges(run);
    platform::messageBox(&run.window, kCannotMakeSeries, kInfoCaption, platform::kMessageOk);
    return;
  }
  addNoise(run);
}

void addNoise(PipelineContext& run) {
  engine::addNoiseToSeries(&run.window, run.settings.series.noiseLevel, etalonAmplitude,
                           run.document.lpSeriesHeader, run.generatorStates.seedNoise);
  process(run);
}

void process(PipelineContext& run) {
  Settings& s = run.settings;
  Document& doc = run.document;
  if (doc.lpSeriesHeader == nullptr) return;
  // What the records hold from an earlier search may be of another series, or of the same series under
  // another task: a search that is skipped, refused or runs out of memory must not leave it on show.
  forgetDetection(*doc.lpSeriesHeader, doc.lpChainsHeader);
  bool stop = false;
  const bool searches = tupleGuardPasses(run, stop) && chainRecordFits(run);
  if (searches) {
    // A search may show boxes (its traces, a lack of memory) whose loops paint: what the stages before it
    // changed, the series they made included, is repainted whole there, with what the search has written.
    repaintRecordsAndChanges(run);
    runCurrentSearch(run);
  }
  if (stop) return;
  keepChainsOnlyWithDetection(*doc.lpSeriesHeader, doc.lpChainsHeader);
  if (engine::addToChainsHeader(&run.window, s.task.seriesType, s.task.taskType, s.series.savedEnergyCreate,
                                s.series.savedEnergyProcess, doc.lpChainsHeader) == 0) {
    repaintRecordsAndChanges(run);
    platform::messageBox(&run.window, kAddToChainsFailed, kAboutChainsCaption, platform::kMessageOk);
    return;
  }
  s.view.viewMode = VIEW_RESULTS;
  s.view.resultsView = RESULTS_PROCESSING;
  redrawResults(s, run.frame, run.window);
}

void applyValueLists(Settings& settings, platform::Window& window) {
  takeListPicks(settings.lists, settings.series);
  takePulseLimitsAndMiddle(settings.series, settings.pulses);
  window.invalidateAll(true);
}

}  // namespace app
