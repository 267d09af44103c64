#include "app/commands/statistical_simulation.h"

#include <algorithm>
#include <vector>

#include "app/commands/busy_window.h"
#include "app/dialogs/dialogs.h"
#include "app/model/command_ids.h"
#include "app/pipeline/chain_record_width.h"
#include "app/pipeline/repaint_commands.h"
#include "app/pipeline/sequence_growth.h"
#include "app/pipeline/shown_detection.h"
#include "app/readings/record_bounds.h"
#include "app/readings/text_format.h"
#include "app/settings/value_picks.h"
#include "app/views/statistics/statistics_texts.h"
#include "engine/chains_header.h"
#include "engine/series_limits.h"
#include "platform/message_box.h"
#include "platform/text_format.h"
#include "resources/dialog_templates.h"
#include "simulation/simulation_driver.h"
#include "simulation/simulation_grid.h"

namespace app {
namespace {

constexpr const char* kErrorRecordCaption = " About RestoreErrorHeader ";
constexpr const char* kSummaryCaption = "getPulseEstAsRepeats";
// A grid of more searches than this runs for hours, and the window takes nothing meanwhile.
constexpr std::uint64_t kSearchesWithoutQuestion = 1000000;

// The first simulation of a program run makes every pulse of the sequence the pending etalon.
void fillSequenceOnce(Shell& shell, platform::Window& window) {
  SimulationGrid& grid = shell.settings.grid;
  if (grid.firstStatSimulation == 0) return;
  EtalonSequences& q = shell.document.sequences;
  const std::int32_t etalon = shell.settings.series.pendingEtalonNumber;
  const std::uint16_t count = shell.settings.pulses.maxPulses;
  if (growEtalonSequence(&window, q, count, etalon)) {
    std::fill_n(q.etalonSequence, count, static_cast<std::uint16_t>(etalon));
  }
  grid.firstStatSimulation = 0;
}

void commitGrid(Settings& s) {
  SeriesParameters& p = s.series;
  PulseCounts& c = s.pulses;
  p.seriesLength = p.pendingSeriesLength;
  applyPendingLimits(p, c);
  SimulationGrid& g = s.grid;
  if (g.pulsesIncrement == 0) g.pulsesIncrement = 1;
  g.pulseValuesCount = static_cast<std::uint16_t>(
      (std::int32_t{c.maxPulses} - std::int32_t{c.minPulses}) / g.pulsesIncrement + 1);
}

// The grid as the run will size the records, checked before anything is sized: the error record's axes and
// the series record as it will be, with the current pattern tuples.
struct GridProbe {
  simulation::RestoreErrorHeader record;
  std::vector<std::int16_t> pulseValues;
  engine::SeriesHeader series;
};

GridProbe gridProbe(const Settings& s, const engine::SeriesHeader* current) {
  GridProbe probe;
  const SimulationGrid& g = s.grid;
  for (std::uint32_t j = 0; j < g.pulseValuesCount; ++j) {
    probe.pulseValues.push_back(static_cast<std::int16_t>(s.pulses.minPulses + j * g.pulsesIncrement));
  }
  probe.record.wVariousPulses = g.pulseValuesCount;
  probe.record.wNoiseLevels = g.noiseSteps;
  probe.record.repeats = g.repeatsNumber;
  probe.record.wPulseValues = probe.pulseValues.data();
  // Only read: the copy shares the current record's tuple arrays.
  if (current != nullptr) probe.series = *current;
  probe.series.dwSeriesSize = s.series.seriesLength;
  probe.series.wMinInterval = s.series.wTmin;
  probe.series.wMaxInterval = s.series.wTmax;
  return probe;
}

// A refused run leaves no earlier run on show: the record takes the refused run's description and stays
// incomplete, as a run that stops before its grid leaves it.
void markRunRefused(Shell& shell, platform::Window& window) {
  simulation::RestoreErrorHeader* record = shell.lpRestErrorHeader;
  if (record == nullptr) return;
  const Settings& s = shell.settings;
  simulation::addInitRestErrHeader(&window, s.task.seriesType, s.task.taskType, s.series.savedEnergyCreate,
                                   s.series.savedEnergyProcess, record);
  record->ifComplete = 0;
  if (s.view.viewMode == VIEW_RESULTS && s.view.resultsView == RESULTS_STATISTICS) {
    redrawGraph(shell.frame, window, true);
  }
}

bool gridRefused(Shell& shell, platform::Window& window) {
  const Settings& s = shell.settings;
  const Document& doc = shell.document;
  const GridProbe probe = gridProbe(s, doc.lpSeriesHeader);
  const std::uint16_t n = doc.required.requiredList != nullptr
                              ? std::min(doc.required.requiredCount, doc.required.requiredCapacity)
                              : 0;
  const simulation::GridRefusal refusal = simulation::simulationGridFault(
      probe.record, etalonsCount, doc.etalons.data(), n, doc.required.requiredList, s.task.seriesType,
      s.task.taskType, &probe.series);
  if (refusal.text.empty()) return false;
  platform::messageBox(&window, refusal.text, refusal.caption, platform::kMessageOk);
  markRunRefused(shell, window);
  return true;
}

// From here on the series record holds the run's series, searched with chain records of the run's own: the
// window's chain record keeps no chains of another series, and describes the run, so that the results view,
// between batches, shows the simulated series with its own detected pulses and no chain rows of an earlier
// processing. It is made wide enough for the chains of the run's last search, which it takes at the end:
// as many pulses as the series the run is about to size its record for can hold.
void markChainsOfAnotherSeriesGone(Shell& shell, platform::Window& window) {
  engine::ChainsHeader*& chains = shell.document.lpChainsHeader;
  Settings& s = shell.settings;
  const std::uint16_t width = possiblePulseCounts(s.series.seriesLength, s.series.wTmin, s.series.wTmax,
                                                  engine::SmallestPulseCount::kAtLeastOne)
                                  .wMaxPulses;
  if (!widenChainRecordToHold(window, s.task, chains, width)) return;
  engine::clearPretenders(*chains);
  engine::addToChainsHeader(&window, s.task.seriesType, s.task.taskType, s.series.savedEnergyCreate,
                            s.series.savedEnergyProcess, chains);
}

// Sized for the run, the record describes a series of the run's length; until the run makes one there, it
// holds an empty series of that length, not the pulses, samples, noise and detection of the series made
// before in a record of another length. So a command that ends before the run made a series leaves none of
// another series on show, and one that ends after leaves the run's own.
void emptySeries(engine::SeriesHeader& series, engine::ChainsHeader* chains) {
  const std::int32_t samples = readableSamples(series);
  if (samples > 0) {
    std::fill_n(series.lpPureData, samples, std::int16_t{0});
    std::fill_n(series.lpNoisyData, samples, std::int16_t{0});
  }
  series.wImpulseQuantity = 0;
  series.wNoiseLevel = 0;
  forgetDetection(series, chains);
}

// Once the grid is accepted: the series record sized, the error record sized and its grid filled.
bool sizeRecords(Shell& shell, platform::Window& window) {
  const Settings& s = shell.settings;
  Document& doc = shell.document;
  doc.lpSeriesHeader =
      engine::getCutOffSeriesHeader(&window, etalonsCount, etalonLength, s.series.wTmin, s.series.wTmax,
                                    s.series.seriesLength, doc.lpSeriesHeader);
  if (doc.lpSeriesHeader == nullptr) {
    platform::messageBox(&window, "Не могу выделить память для lpCutOffSeriesHeader!",
                         " About getCutOffSeriesHeader ",
                         platform::kMessageOk | platform::kMessageIconWarning);
    return false;
  }
  emptySeries(*doc.lpSeriesHeader, doc.lpChainsHeader);
  const SimulationGrid& g = s.grid;
  shell.lpRestErrorHeader = simulation::getRestErrHeader(&window, g.pulseValuesCount, g.noiseSteps,
                                                         g.repeatsNumber, shell.lpRestErrorHeader);
  if (shell.lpRestErrorHeader == nullptr) {
    platform::messageBox(&window, "Нет RestoreErrorHeader!", kErrorRecordCaption, platform::kMessageOk);
    return false;
  }
  if (simulation::initRestErrHeader(&window, g.pulseValuesCount, s.pulses.minPulses, g.pulsesIncrement,
                                    g.noiseSteps, g.noiseInitialLevel, g.noiseIncrement, g.repeatsNumber,
                                    shell.lpRestErrorHeader) == 0) {
    platform::messageBox(&window, "Ошибка initRestErrHeader!", kErrorRecordCaption, platform::kMessageOk);
    return false;
  }
  return true;
}

// The summary before the run; a long run waits for its OK.
bool summaryAccepted(const Settings& s, platform::Window& window) {
  const std::string question = longRunQuestion(s.grid);
  const unsigned buttons = question.empty() ? platform::kMessageOk : platform::kMessageOkCancel;
  const int answer = platform::messageBox(&window, simulationSummary(s) + question, kSummaryCaption, buttons);
  return question.empty() || answer == platform::kAnswerOk;
}

// The run shows the view it ends in from its start: the statistics view, whose graph area stays empty while
// the record is incomplete. No busy paint then draws anything of a repeat, so none sets a part of one series
// beside a part of another, or the previous run's curves beside the times of this one.
void showRunUnderWay(Shell& shell, platform::Window& window) {
  ViewSettings& v = shell.settings.view;
  v.viewMode = VIEW_RESULTS;
  v.resultsView = RESULTS_STATISTICS;
  redrawStatistics(shell.frame, window);
  repaintChangesSoFar(shell, window);
}

// Afterwards the series and the window's chain record show one search: the last repeat's, or none when the
// run ended before its grid did.
void runGrid(Shell& shell, platform::Window& window) {
  Settings& s = shell.settings;
  Document& doc = shell.document;
  const std::uint16_t n = std::min(doc.required.requiredCount, doc.required.requiredCapacity);
  BusyWindow busy(shell.simulation.busy, window);
  showRunUnderWay(shell, window);
  busy.paint();
  // The paints between batches read the records the run writes, on this thread, while no search runs.
  const simulation::SimulationInputs inputs{.etalonAmplitude = etalonAmplitude,
                                            .subsetProceeding = s.patternTuple.subsetProceeding,
                                            .noiseState = &shell.generatorStates.seedNoise,
                                            .times = &doc.simulationTimes,
                                            .clock = shell.simulation.clock,
                                            .debugRepeat = &s.view.debugRepeat,
                                            .threads = shell.simulation.threads,
                                            .afterBatch = [&busy] { busy.paint(); },
                                            .lastChains = doc.lpChainsHeader,
                                            .failing = {}};
  const int complete = simulation::statCutoffQuarnel(
      &window, shell.lpRestErrorHeader, etalonsCount, doc.etalons.data(), n, doc.required.requiredList,
      s.task.seriesType, s.task.taskType, s.series.savedEnergyCreate, s.series.savedEnergyProcess,
      doc.lpSeriesHeader, inputs);
  // The complete record's curves take the empty graph area at the run's last paint.
  if (complete != 0) redrawGraph(shell.frame, window, true);
  if (doc.lpSeriesHeader == nullptr) return;
  if (complete == 0) {
    forgetDetection(*doc.lpSeriesHeader, doc.lpChainsHeader);
  } else {
    keepChainsOnlyWithDetection(*doc.lpSeriesHeader, doc.lpChainsHeader);
  }
}

}  // namespace

std::string simulationSummary(const Settings& s) {
  const SimulationGrid& g = s.grid;
  const PulseCounts& c = s.pulses;
  const std::int32_t lastLevel = g.noiseInitialLevel + (std::int32_t{g.noiseSteps} - 1) * g.noiseIncrement;
  std::string text = "Create series parameters:\n";
  platform::appendFormatted(text, "длина серии: %u\n", static_cast<unsigned>(s.series.seriesLength));
  platform::appendFormatted(text, "wTmin: %d\n", s.series.wTmin);
  platform::appendFormatted(text, "wTmax: %d\n", s.series.wTmax);
  platform::appendFormatted(text, "длина эталона: %d\n", etalonLength);
  platform::appendFormatted(text, "MinPulses: %d -> %d\n", c.pendingMinPulses, c.minPulses);
  platform::appendFormatted(text, "MaxPulses: %d -> %d\n", c.pendingMaxPulses, c.maxPulses);
  text += "\n";
  platform::appendFormatted(text, "pulses: %d, from %d to %d incr %d \n", g.pulseValuesCount, c.minPulses,
                            c.maxPulses, g.pulsesIncrement);
  platform::appendFormatted(text, "noise level: from %d to %d incr %d\n", g.noiseInitialLevel, lastLevel,
                            g.noiseIncrement);
  platform::appendFormatted(text, "number of repeats: %d\n", g.repeatsNumber);
  return text;
}

std::uint64_t simulationSearches(const SimulationGrid& g) {
  return std::uint64_t{g.pulseValuesCount} * g.noiseSteps * g.repeatsNumber;
}

std::string longRunQuestion(const SimulationGrid& g) {
  const std::uint64_t searches = simulationSearches(g);
  if (searches <= kSearchesWithoutQuestion) return {};
  std::string text = "\nДолгое моделирование!\n";
  platform::appendFormatted(text, "число поисков: %llu (%d x %d x %d), больше %llu\n",
                            static_cast<unsigned long long>(searches), g.pulseValuesCount, g.noiseSteps,
                            g.repeatsNumber, static_cast<unsigned long long>(kSearchesWithoutQuestion));
  text += "OK - запустить, Cancel - отменить";
  return text;
}

std::int32_t statViewModeFor(std::int32_t handlingCase, std::int32_t viewCase, bool boundsIncluded) {
  const bool componentwise = viewCase == VIEWCASE_COMPONENTWISE;
  if (handlingCase == HANDLING_DETECTION_ERROR)
    return componentwise ? STATVIEW_DETECTION_COMPONENTWISE : STATVIEW_DETECTION_AGGREGATE;
  if (handlingCase == HANDLING_RECOGNITION_ERROR) {
    if (componentwise)
      return boundsIncluded ? STATVIEW_RECOGNITION_COMPONENTWISE_BOUNDS : STATVIEW_RECOGNITION_COMPONENTWISE;
    return boundsIncluded ? STATVIEW_RECOGNITION_AGGREGATE_BOUNDS : STATVIEW_RECOGNITION_AGGREGATE;
  }
  return componentwise ? STATVIEW_RESTORED_COMPONENTWISE : STATVIEW_RESTORED_AGGREGATE;
}

void statParameters(Shell& shell, platform::Window& window) {
  Settings& s = shell.settings;
  window.sendCommand(CM_SERIES_PARAMETERS);
  if (s.view.dialogAccepted == 0) return;
  // The smallest count as divided; the location dialog offers the counts a series can have.
  const engine::PulseCountLimits counts =
      possiblePulseCounts(s.series.pendingSeriesLength, s.series.pendingTmin, s.series.pendingTmax,
                          engine::SmallestPulseCount::kAsDivided);
  s.pulses.pendingMinPulses = counts.wMinPulses;
  s.pulses.pendingMaxPulses = counts.wMaxPulses;
  fillSequenceOnce(shell, window);
  repaintChangesSoFar(shell, window);
  window.runDialog(resources::dialogTemplate(resources::IDD_LOCATION_PARAMETERS),
                   locationParamsDlgProc(&window, s));
  if (s.view.dialogAccepted == 0) return;
  commitGrid(s);
}

void statisticalSimulation(Shell& shell, platform::Window& window) {
  Settings& s = shell.settings;
  s.series.lostDataLevel = s.series.requestedLostDataLevel;
  s.series.savedEnergyCreate = s.series.requestedSavedEnergyCreate;
  s.series.savedEnergyProcess = s.series.requestedSavedEnergyProcess;
  // Each dialog and box shows the window as the state stands when it opens.
  repaintChangesSoFar(shell, window);
  window.sendCommand(CM_STAT_PARAMETERS);
  if (s.view.dialogAccepted == 0) return;
  repaintChangesSoFar(shell, window);
  if (!summaryAccepted(s, window)) return;
  // A grid the run would refuse is refused before a record is resized for it.
  if (gridRefused(shell, window)) return;
  // The records the view on show reads change from here on, and a failure box may follow.
  redrawGraph(shell.frame, window, true);
  markChainsOfAnotherSeriesGone(shell, window);
  if (!sizeRecords(shell, window)) return;
  runGrid(shell, window);
  showStatisticalSimulation(shell, window);
}

void showStatisticalSimulation(Shell& shell, platform::Window& window) {
  const simulation::RestoreErrorHeader* record = shell.lpRestErrorHeader;
  if (record == nullptr || record->ifComplete == 0) return;
  Settings& s = shell.settings;
  s.view.resultsView = RESULTS_STATISTICS;
  // The results view on show gives way to the statistics before the dialog's loop paints.
  repaintChangesSoFar(shell, window);
  if (s.task.selectedTask == TASK_RECOGNITION) {
    window.runDialog(resources::dialogTemplate(resources::IDD_STAT_SIM_RECOGNITION),
                     showStatSimDlgProc(&window, s));
  } else {
    window.runDialog(resources::dialogTemplate(resources::IDD_STAT_SIM_PARAMETERS),
                     showStatSimParamsDlgProc(&window, s));
  }
  StatisticsViewSettings& st = s.statistics;
  st.statViewMode = statViewModeFor(st.handlingCase, st.viewCase, st.boundsIncluded != 0);
  redrawStatistics(shell.frame, window);
  s.view.viewMode = VIEW_RESULTS;
}

}  // namespace app
