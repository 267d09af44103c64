/*
 * Builds, runs and tears down the main window's state. onCreate fills the single MainWindow record
 * from mainWindow() and the shared settings() in a fixed order: the pictures, the etalon table,
 * the task and series-type defaults, the required etalons that depend on the task type, the series
 * parameters and sequences sized from the pulse limits, the chain record, lost data and energies,
 * and a first series when a sequence could be allocated. onDestroy releases the same resources and
 * ends the message loop. mainWindowProc routes messages to these handlers and to onPaint, and
 * resetShellState puts all shared state back to its start values.
 */
#include "app/main_window.h"

#include <algorithm>

#include "app/main_paint.h"
#include "app/paint_layout.h"
#include "app/subset_panel.h"
#include "engine/etalons.h"
#include "engine/series_generation.h"
#include "platform/allocation.h"
#include "platform/message_box.h"
#include "resources/button_pictures.h"
#include "resources/main_menu.h"

namespace app {
namespace {

// Ties a picture's resource id to the MainWindow member that holds it through a pointer to member,
// so creation and destruction walk the same table; missingText is the message shown when that load
// fails.
struct BitmapLoad {
  int id;
  std::optional<platform::Surface> MainWindow::*handle;
  const char* missingText;
};

// The order in which creation loads the pictures.
constexpr std::array<BitmapLoad, 5> bitmapLoads{{
    {resources::ButtonStart, &MainWindow::hRestartBitmap, "No Bitmap <ButtonStart>"},
    {resources::ButtonExit, &MainWindow::hExitBitmap, "No Bitmap <ButtonExit>"},
    {resources::IDB_BITMAP1, &MainWindow::hNextBitmap, "No Bitmap <IDB_BITMAP1>"},
    {resources::IDB_BITMAP5, &MainWindow::hSelectAllBitmap, "No Bitmap <IDB_BITMAP5>"},
    {resources::IDB_BITMAP4, &MainWindow::hUnselectAllBitmap, "No Bitmap <IDB_BITMAP4>"},
}};

// Loads in table order and stops at the first missing picture after its message; pictures loaded
// before it stay in their members.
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

void makeEtalonTable(platform::Window& window, MainWindow& mw) {
  // Every sample pointer is set to null before the table is made, so a cell the maker leaves alone
  // holds null rather than an earlier pointer.
  for (engine::PulseHeader& etalon : mw.etalons) etalon.lpData = nullptr;
  // A table that cannot be made has shown its message; start-up goes on and the cells stay empty.
  engine::makeEtalons(&window, etalonAmplitude, etalonsCount, etalonLength, mw.etalons.data());
}

// All ids of the group are unchecked first and the chosen one is checked last, so when checked
// belongs to the group it is the only item marked.
void setCheckGroup(platform::Window& window, std::span<const std::uint16_t> group, std::uint16_t checked) {
  for (std::uint16_t id : group) window.checkMenuItem(id, false);
  window.checkMenuItem(checked, true);
}

void setStartTaskAndSeriesType(platform::Window& window, Settings& s) {
  setCheckGroup(window, resources::seriesTypeMenuGroup(), resources::IDM_SERIES_UNFIXED_TUPLES);
  s.task.seriesType = 40;
  setCheckGroup(window, resources::taskMenuGroup(), resources::IDM_TASK_RECOGNITION);
  s.task.selectedTask = 2;
  // taskType is derived from both the selected task and the series type, so it must follow both
  // assignments above.
  s.task.taskType = effectiveTask(s.task.selectedTask, s.task.seriesType);
  s.view.resultsView = RESULTS_PROCESSING;
}

void setStartRequiredEtalons(platform::Window& window, Settings& s) {
  RequiredEtalons& r = s.required;
  r.requiredCount = etalonsCount;
  r.requiredList = engine::getRequiredList(&window, r.requiredCount, r.requiredList);
  // Capacity is recorded only for a list that exists; writeRequiredList never writes past it.
  r.requiredCapacity = r.requiredList != nullptr ? etalonsCount : 0;
  // With task type 1 only the pending etalon is required: pendingEtalonNumber 3 gives flags
  // 0,0,1,0,… Any other task type flags every etalon.
  const bool detection = s.task.taskType == 1;
  if (detection) s.series.etalonNumber = s.series.pendingEtalonNumber;
  for (std::uint16_t i = 0; i < etalonsCount; ++i) {
    r.requiredFlags[i] = detection ? (s.series.etalonNumber == i + 1 ? 1 : 0) : 1;
  }
}

// A sequence of count entries, each the etalon number; none when it cannot be allocated.
std::uint16_t* makeSequence(std::uint16_t count, std::int32_t etalonNumber) {
  // Every entry is set to the same etalon number; a null result is passed on to the caller, which
  // records size 0.
  std::uint16_t* sequence = platform::allocateArray<std::uint16_t>(count);
  if (sequence != nullptr) std::fill_n(sequence, count, static_cast<std::uint16_t>(etalonNumber));
  return sequence;
}

void setStartSeriesParameters(Settings& s) {
  SeriesParameters& p = s.series;
  PulseCounts& c = s.pulses;
  s.lists.seriesLengthIndex = static_cast<std::int32_t>(seriesLengthValues.dwCount);
  p.requestedSeriesLength = seriesLengthValues.valueAt(s.lists.seriesLengthIndex);
  p.seriesLength = p.requestedSeriesLength;
  // The smallest count uses the largest interval wTmax and the largest count the smallest interval
  // wTmin; the requested count lies between them through middlePulseCount.
  c.minPulses = smallestPulseCount(p.seriesLength, p.wTmax);
  c.maxPulses = largestPulseCount(p.seriesLength, p.wTmin);
  c.requestedPulses = middlePulseCount(c.minPulses, c.maxPulses);
  c.seriesPulses = c.requestedPulses;
  // Both sequences hold maxPulses entries, so any pulse count up to the limit fits; each size is 0
  // when its allocation failed.
  c.etalonSequence = makeSequence(c.maxPulses, p.pendingEtalonNumber);
  c.etalonSequenceSize = c.etalonSequence != nullptr ? c.maxPulses : 0;
  c.pendingSequence = makeSequence(c.maxPulses, p.pendingEtalonNumber);
  c.pendingSequenceSize = c.pendingSequence != nullptr ? c.maxPulses : 0;
  s.lists.noiseLevelIndex = 1;
  p.requestedNoiseLevel = static_cast<std::int16_t>(noiseLevelValues.valueAt(s.lists.noiseLevelIndex));
  p.noiseLevel = p.requestedNoiseLevel;
}

void setStartLostDataAndEnergies(Settings& s) {
  SeriesParameters& p = s.series;
  s.lists.lostDataIndex = 2;
  p.requestedLostDataLevel = static_cast<std::int16_t>(lostDataValues.valueAt(s.lists.lostDataIndex));
  // Series types other than 2 and 8 override the index-2 value just read with index 1 and a level
  // of 0.
  if (s.task.seriesType != 2 && s.task.seriesType != 8) {
    s.lists.lostDataIndex = 1;
    p.requestedLostDataLevel = 0;
  }
  p.lostDataLevel = p.requestedLostDataLevel;
  // Both saved energies, for creation and for processing, come from the final lost-data level, and
  // each is copied into its requested, pending and current fields so the three agree at start.
  p.requestedSavedEnergyCreate = savedEnergyFor(p.lostDataLevel);
  p.pendingSavedEnergyCreate = p.requestedSavedEnergyCreate;
  p.savedEnergyCreate = p.requestedSavedEnergyCreate;
  p.requestedSavedEnergyProcess = savedEnergyFor(p.lostDataLevel);
  p.pendingSavedEnergyProcess = p.requestedSavedEnergyProcess;
  p.savedEnergyProcess = p.requestedSavedEnergyProcess;
}

// The series types whose pulse count is drawn by the maker rather than taken from seriesPulses.
bool drawsPulseCount(std::uint16_t seriesType) {
  return seriesType == 4 || seriesType == 8 || seriesType == 40;
}

// The first series, made without noise and without processing. Without a sequence there is nothing to make
// it from; the pipeline makes a series later.
void makeFirstSeries(platform::Window& window, Settings& s, MainWindow& mw) {
  if (s.pulses.etalonSequence == nullptr) return;
  const SeriesParameters& p = s.series;
  const bool randomCount = drawsPulseCount(s.task.seriesType);
  // Both makers take the same arguments, so the choice is only which function is called.
  const auto maker = randomCount ? engine::getRandomNumberCutOffSeries : engine::getCutOffSeries;
  const bool made = maker(&window, etalonsCount, mw.etalons.data(), etalonLength, p.wTmin, p.wTmax,
                          p.seriesLength, s.pulses.seriesPulses, s.pulses.etalonSequence, etalonAmplitude,
                          p.savedEnergyCreate, mw.lpSeriesHeader);
  // With a drawn count the header holds the count actually made and seriesPulses takes it; a
  // failed make leaves seriesPulses as it was.
  if (made && randomCount && mw.lpSeriesHeader != nullptr) {
    s.pulses.seriesPulses = mw.lpSeriesHeader->wImpulseQuantity;
  }
}

}  // namespace

// A function-local static: one MainWindow for the whole program, built on the first call.
MainWindow& mainWindow() {
  static MainWindow value;
  return value;
}

int onCreate(platform::Window& window) {
  MainWindow& mw = mainWindow();
  Settings& s = settings();
  mw.hMainWnd = &window;
  // A missing picture ends creation at once; nothing after it, including the etalon table and the
  // edit control, is made.
  if (!loadBitmaps(window, mw)) return 0;
  mw.hFont = platform::windowFont();
  makeEtalonTable(window, mw);
  setStartTaskAndSeriesType(window, s);
  setStartRequiredEtalons(window, s);
  // The view mode depends on taskType, so it must follow setStartTaskAndSeriesType.
  s.view.viewMode = s.task.taskType == 36 || s.task.taskType == 40 ? VIEW_SUBSETS : VIEW_ETALONS;
  // setStartRequiredEtalons left requiredCount at etalonsCount; the rebuild replaces it with the
  // number of flagged etalons that fit the capacity, e.g. 1 for task type 1.
  rebuildRequiredList(s.required);
  setStartSeriesParameters(s);
  s.task.chainsMaxSize = 10;
  // The chain record is sized from maxPulses, so it must follow setStartSeriesParameters.
  s.task.chainsMaxPulses = s.pulses.maxPulses;
  mw.lpChainsHeader =
      engine::getChainsHeader(&window, s.task.chainsMaxSize, s.task.chainsMaxPulses, mw.lpChainsHeader);
  // Must come before makeFirstSeries, which reads savedEnergyCreate.
  setStartLostDataAndEnergies(s);
  makeFirstSeries(window, s, mw);
  mw.hTminEdit = window.createEdit(IDC_TMIN_EDIT, "Tmin Text", platform::Rect{0, 0, 0, 0});
  return 1;
}

void onDestroy(platform::Window& window) {
  MainWindow& mw = mainWindow();
  Settings& s = settings();
  // Releases through the table creation used, so every picture member is covered.
  for (const BitmapLoad& load : bitmapLoads) (mw.*load.handle).reset();
  mw.hFont.reset();
  for (engine::PulseHeader& etalon : mw.etalons) platform::releaseAndClear(etalon.lpData);
  platform::releaseAndClear(s.required.requiredList);
  s.required.requiredCount = 0;
  platform::releaseAndClear(s.pulses.etalonSequence);
  s.pulses.etalonSequenceSize = 0;
  platform::releaseAndClear(s.pulses.pendingSequence);
  s.pulses.pendingSequenceSize = 0;
  // Each record pointer is cleared after its release so the window state never keeps a released
  // record.
  if (mw.lpSeriesHeader != nullptr) engine::freeSeriesHeader(&window, mw.lpSeriesHeader);
  mw.lpSeriesHeader = nullptr;
  if (mw.lpChainsHeader != nullptr) engine::freeChainsHeader(&window, mw.lpChainsHeader);
  mw.lpChainsHeader = nullptr;
  releaseSubsetPanel(subsetPanel());
  mw.hTminEdit = nullptr;  // destroyed with the window
  window.quit(0);
}

void onCommand(platform::Window& window, int id, std::intptr_t /*lParam*/, int /*notification*/) {
  // The commands of the menu and of the pipeline arrive here; those not listed do nothing yet.
  switch (id) {
    case resources::IDM_EXIT:
    case CM_EXIT:
      window.send(platform::Message::close());
      break;
    default:
      break;
  }
}

std::intptr_t mainWindowProc(platform::Window& window, const platform::Message& message) {
  using Type = platform::Message::Type;
  switch (message.type) {
    case Type::kCreate:
      // onCreate answers 1 on success; any other answer makes creation fail.
      return onCreate(window) == 1 ? 0 : platform::kCreateFailed;
    case Type::kDestroy:
      onDestroy(window);
      return 0;
    case Type::kPaint:
      onPaint(window);
      return 0;
    case Type::kCommand:
      // Only the low 16 bits select the handler: a command of 0x000100CE reaches onCommand as 206.
      onCommand(window, message.command & 0xFFFF, message.param, message.notification);
      return 0;
    case Type::kKeyDown:
    case Type::kMouseMove:
    case Type::kMouseDown:
    case Type::kMouseUp:
      // Keys and clicks have no handler yet: the views only draw.
      return 0;
    default:
      return window.defaultProcedure(message);
  }
}

// Each piece of shared state is replaced in turn by its initial or default-constructed value.
void resetShellState() {
  settings() = initialSettings();
  paintLayout() = PaintLayout{};
  subsetPanel() = SubsetPanel{};
  mainWindow() = MainWindow{};
}

}  // namespace app
