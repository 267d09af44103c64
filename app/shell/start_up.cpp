// Window creation with every start-up default.
#include <algorithm>

#include "app/commands/menu_checks.h"
#include "app/pipeline/sequence_growth.h"
#include "app/pipeline/series_making.h"
#include "app/settings/value_picks.h"
#include "app/shell/button_bitmaps.h"
#include "app/shell/main_window.h"
#include "engine/etalons.h"
#include "platform/allocation.h"
#include "platform/message_box.h"
#include "resources/main_menu.h"

namespace app {
namespace {

bool loadBitmaps(platform::Window& window, MainWindow& mw) {
  for (const BitmapLoad& load : bitmapLoads) {
    mw.*load.handle = window.loadBitmap(load.id);
    if (!(mw.*load.handle)) {
      platform::messageBox(&window, load.missingText, "Fatal Error", platform::kMessageOk);
      return false;
    }
  }
  return true;
}

void makeEtalonTable(platform::Window& window, Document& doc) {
  for (engine::PulseHeader& etalon : doc.etalons) etalon.lpData = nullptr;
  // A table that cannot be made has shown its message; start-up goes on and the cells stay empty.
  engine::makeEtalons(&window, etalonAmplitude, etalonsCount, etalonLength, doc.etalons.data());
}

void setStartTaskAndSeriesType(platform::Window& window, Settings& s) {
  setCheckGroup(window, resources::seriesTypeMenuGroup(), resources::IDM_SERIES_UNFIXED_TUPLES);
  s.task.seriesType = SERIES_UNFIXED_TUPLES;
  setCheckGroup(window, resources::taskMenuGroup(), resources::IDM_TASK_RECOGNITION);
  s.task.selectedTask = TASK_RECOGNITION;
  s.task.taskType = effectiveTask(s.task.selectedTask, s.task.seriesType);
  s.view.resultsView = RESULTS_PROCESSING;
}

void setStartRequiredEtalons(platform::Window& window, Settings& s, RequiredEtalons& r) {
  r.requiredCount = etalonsCount;
  r.requiredList = engine::getRequiredList(&window, r.requiredCount, r.requiredList);
  r.requiredCapacity = r.requiredList != nullptr ? etalonsCount : 0;
  const bool detection = s.task.taskType == TASK_DETECTION;
  if (detection) s.series.etalonNumber = s.series.pendingEtalonNumber;
  for (std::uint16_t i = 0; i < etalonsCount; ++i) {
    r.requiredFlags[i] = detection ? (s.series.etalonNumber == i + 1 ? 1 : 0) : 1;
  }
}

// The value lists pick the longest series, the lowest noise and, for the cut-off types only, the middle
// lost-data level; their picks become the requested and the applied parameters.
void setStartSeriesParameters(Settings& s) {
  s.lists.seriesLengthIndex = static_cast<std::int32_t>(seriesLengthValues.dwCount);
  s.lists.noiseLevelIndex = 1;
  s.lists.lostDataIndex = seriesTypeHasLostData(s.task.seriesType) ? 2 : 1;
  SeriesParameters& p = s.series;
  takeListPicks(s.lists, p);
  applyRequestedParameters(p);
  p.pendingSavedEnergyCreate = p.requestedSavedEnergyCreate;
  p.pendingSavedEnergyProcess = p.requestedSavedEnergyProcess;
}

void setStartPulseCounts(platform::Window& window, Settings& s, EtalonSequences& q) {
  const SeriesParameters& p = s.series;
  PulseCounts& c = s.pulses;
  // From the applied length, which setStartSeriesParameters has just set.
  takePulseLimitsAndMiddle(p.seriesLength, p, c);
  c.seriesPulses = c.requestedPulses;
  // A sequence that cannot be made is named in a message and stays missing, size 0; the commands that need
  // it grow it again.
  growEtalonSequence(&window, q, c.maxPulses, p.pendingEtalonNumber);
  growPendingSequence(&window, q, c.maxPulses, p.pendingEtalonNumber);
}

// The first series, made without noise and without processing. Without a sequence there is nothing to make
// it from; the pipeline makes a series later.
void makeFirstSeries(platform::Window& window, Settings& s, Document& doc) {
  if (doc.sequences.etalonSequence == nullptr) return;
  makeCurrentSeries(window, s, doc);
}

}  // namespace

int onCreate(Shell& shell, platform::Window& window) {
  Settings& s = shell.settings;
  Document& doc = shell.document;
  MainWindow& mw = shell.window;
  mw.hMainWnd = &window;
  if (!loadBitmaps(window, mw)) return 0;
  mw.hFont = platform::windowFont();
  makeEtalonTable(window, doc);
  setStartTaskAndSeriesType(window, s);
  setStartRequiredEtalons(window, s, doc.required);
  s.view.viewMode = isTupleTask(s.task.taskType) ? VIEW_SUBSETS : VIEW_ETALONS;
  rebuildRequiredList(doc.required);
  setStartSeriesParameters(s);
  setStartPulseCounts(window, s, doc.sequences);
  s.task.chainsMaxSize = 10;
  s.task.chainsMaxPulses = s.pulses.maxPulses;
  doc.lpChainsHeader =
      engine::getChainsHeader(&window, s.task.chainsMaxSize, s.task.chainsMaxPulses, doc.lpChainsHeader);
  makeFirstSeries(window, s, doc);
  mw.hTminEdit = window.createEdit(IDC_TMIN_EDIT, "Tmin Text", platform::Rect{0, 0, 0, 0});
  return 1;
}

}  // namespace app
